#pragma once
// The book info file "AssetBundleInfo.txt": group "VerSion" key "Ver" holds the book's content
// version; group "AssetBundleInfo" keys "Bundle0".."Bundle<n-1>" hold its bundle file names,
// relative to the book's folder.
#include <optional>
#include <string>
#include <vector>

#include "content/IniFile.h"

struct BookInfoFile {
  static constexpr const char* kFileName = "AssetBundleInfo.txt";

  // The content version; none when it is missing, not an integer, or 0 (the version of a book
  // never downloaded, which no content can have).
  static std::optional<int> ReadVersion(IniFile& ini);
  // As many names as the group has keys, asked for as Bundle0, Bundle1, ...; a missing one is "".
  static std::vector<std::string> ReadBundleNames(IniFile& ini);
};
