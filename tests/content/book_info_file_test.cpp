/*
 * Feeds info file texts to an IniFile and checks what BookInfoFile reads from it: an optional
 * version and a list of bundle names. The table-driven suite parses strings from memory, so a case
 * is just a text and its expected result. The second suite writes a real file, or leaves it
 * missing, and lets the IniFile constructor load it by path. A version that cannot be used shows
 * up as nullopt and a lack of bundles as an empty list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/BookInfoFile.h"
#include "support/fixture.h"

using testing_support::EngineTest;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

struct InfoCase {
  const char* name;
  std::string text;
  std::optional<int> version;  // none: no usable version
  Names bundles;
};
// GoogleTest finds this through argument-dependent lookup and prints the case's name in place of
// the struct's raw bytes.
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

class BookInfoFileTest : public EngineTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(BookInfoFileTest, ReadsVersionAndBundleNames) {
  const InfoCase& c = GetParam();
  IniFile ini;
  ini.Parse(c.text);
  EXPECT_EQ(BookInfoFile::ReadVersion(ini), c.version);
  EXPECT_EQ(BookInfoFile::ReadBundleNames(ini), c.bundles);
  EXPECT_EQ(ini.currentGroup(), "");  // each read closes the group it opened
}

// The list is as long as the bundle group has keys, and entry i is the value of "Bundle" plus i,
// empty where that key is absent. Bundle0 and Bundle2 make a count of 2: index 0 gives "a", index
// 1 finds no Bundle1 and gives "", and "c" is not reached. A version must be an integer that fits
// an int and is not 0: 2147483648 is one past the largest, while -2 comes through.
const InfoCase kInfoCases[] = {
    {"PlainAndQuotedNames",
     "[VerSion]\nVer = 3\n\n[AssetBundleInfo]\nBundle0 = qv_b_eng_sub1_book01.bundle\nBundle1 = \"shared "
     "sounds.bundle\"\n",
     3,
     {"qv_b_eng_sub1_book01.bundle", "shared sounds.bundle"}},
    {"GroupsInAnyOrderWithComments",
     "; bundles first\n[AssetBundleInfo]\nBundle1 = b\nBundle0 = a\n# then the version\n[VerSion]\nVer=12",
     12,
     {"a", "b"}},
    {"SpacesInsideTheBracketsNameAnotherGroup",
     "[ VerSion ]\nVer = 3\n[AssetBundleInfo]\nBundle0 = a",
     std::nullopt,
     {"a"}},
    {"VersionThatIsNoInteger", "[VerSion]\nVer = 3.0\n[AssetBundleInfo]\nBundle0 = a", std::nullopt, {"a"}},
    {"VersionThatIsNoNumber", "[VerSion]\nVer = abc\n[AssetBundleInfo]\nBundle0 = a", std::nullopt, {"a"}},
    {"VersionPastTheRangeOfAnInt", "[VerSion]\nVer = 2147483648\n[AssetBundleInfo]\nBundle0 = a", std::nullopt,
     {"a"}},
    {"VersionZeroIsThatOfABookNeverDownloaded", "[VerSion]\nVer = 0\n[AssetBundleInfo]\nBundle0 = a",
     std::nullopt, {"a"}},
    {"NegativeVersion", "[VerSion]\nVer = -2\n[AssetBundleInfo]\nBundle0 = a", -2, {"a"}},
    {"VersionOutsideItsGroup", "Ver = 3\n[AssetBundleInfo]\nBundle0 = a", std::nullopt, {"a"}},
    {"AGapInTheNumbersReadsEmpty",
     "[VerSion]\nVer=1\n[AssetBundleInfo]\nBundle0 = a\nBundle2 = c",
     1,
     {"a", ""}},
    {"OtherKeysCountButAreNotRead",
     "[VerSion]\nVer=2\n[AssetBundleInfo]\nName = x\nBundle0 = a",
     2,
     {"a", ""}},
    {"NoBundleGroup", "[VerSion]\nVer = 5", 5, {}},
    {"EmptyText", "", std::nullopt, {}},
};

// The returned name becomes part of the test's name, so case names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BookInfoFileTest, ::testing::ValuesIn(kInfoCases),
                         [](const auto& info) { return std::string(info.param.name); });

class BookInfoFileOnDiskTest : public EngineTest {};

TEST_F(BookInfoFileOnDiskTest, ReadsTheBookFolderCopyByEitherPathForm) {
  fs::create_directories(dir_.path() + "/Data/01");
  // The unnamed stream is closed at the end of this statement, so the file is complete before it
  // is loaded. Binary mode keeps the byte order mark and the "\r\n" line ends; a "\r" left by the
  // parser would show up in the bundle name.
  std::ofstream(dir_.path() + "/Data/01/AssetBundleInfo.txt", std::ios::binary)
      << "\xEF\xBB\xBF[VerSion]\r\nVer = 4\r\n\r\n[AssetBundleInfo]\r\nBundle0 = "
         "qv_b_eng_sub1_book01.bundle\r\n";
  // The content check's form (with a leading "/") and the container scene's form.
  for (std::string path : {std::string("/Data/") + "01" + "/" + BookInfoFile::kFileName,
                           std::string("Data") + "/" + "01" + "/" + BookInfoFile::kFileName}) {
    IniFile ini(path);
    EXPECT_EQ(BookInfoFile::ReadVersion(ini), 4) << path;
    EXPECT_EQ(BookInfoFile::ReadBundleNames(ini), (Names{"qv_b_eng_sub1_book01.bundle"})) << path;
  }
}

TEST_F(BookInfoFileOnDiskTest, AMissingFileGivesNoVersionAndNoNames) {
  IniFile ini(std::string("/Data/02/") + BookInfoFile::kFileName);
  EXPECT_EQ(BookInfoFile::ReadVersion(ini), std::nullopt);
  EXPECT_TRUE(BookInfoFile::ReadBundleNames(ini).empty());
}

}  // namespace
