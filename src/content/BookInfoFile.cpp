#include "content/BookInfoFile.h"

std::optional<int> BookInfoFile::ReadVersion(IniFile& ini) {
  ini.BeginGroup("VerSion");
  // Two defaults: only a text that reads as an integer gives the same value for both.
  int version = ini.GetInt("Ver", 0);
  bool read = version == ini.GetInt("Ver", 1);
  ini.EndGroup();
  if (!read || version == 0) return std::nullopt;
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
