#include "content/BookInfoFile.h"

int BookInfoFile::ReadVersion(IniFile& ini) {
  ini.BeginGroup("VerSion");
  int version = ini.GetInt("Ver", 0);
  ini.EndGroup();
  return version;
}

std::vector<std::string> BookInfoFile::ReadBundleNames(IniFile& ini) {
  ini.BeginGroup("AssetBundleInfo");
  size_t n = ini.count();
  std::vector<std::string> names;
  names.reserve(n);
  for (size_t i = 0; i < n; ++i) names.push_back(ini.GetString("Bundle" + std::to_string(i), ""));
  ini.EndGroup();
  return names;
}
