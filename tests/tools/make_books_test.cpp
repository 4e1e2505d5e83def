// The demo books' build step: the committed service files are what it makes, and what it makes
// is what the app can read, download and open.
#include "books/make_books.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/BookInfoFile.h"
#include "content/IniFile.h"
#include "platform/assets/bundle.h"
#include "platform/services/json.h"
#include "support/fixture.h"

using testing_support::EngineTest;
namespace fs = std::filesystem;

namespace {

const std::string kAssets = std::string(QV_SOURCE_DIR) + "/assets";

// Gives an empty string for a file that cannot be opened, so callers that need to tell the two
// apart check for existence first.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Compares in both directions: everything MakeServiceFiles returns must be on disk with the same
// bytes, and every file below service/books must be among its results.
TEST(MakeBooksTest, TheCommittedServiceFilesAreUpToDate) {
  auto files = books::MakeServiceFiles(kAssets);
  ASSERT_EQ(files.size(), 21u);  // ten bundles, ten info files, the book list
  for (auto& [path, text] : files) {
    fs::path committed = fs::path(kAssets) / "service" / path;
    ASSERT_TRUE(fs::exists(committed)) << path << ": run `ninja books`";
    EXPECT_EQ(Read(committed), text) << path << ": run `ninja books`";
  }
  // Nothing stale beside them.
  for (auto& e : fs::recursive_directory_iterator(fs::path(kAssets) / "service" / "books")) {
    if (e.is_directory()) continue;
    // Relative to the service folder and with forward slashes, the form of the keys in the map.
    std::string rel = fs::relative(e.path(), fs::path(kAssets) / "service").generic_string();
    EXPECT_TRUE(files.count(rel)) << rel << " is not made from assets/books";
  }
}

// Each case breaks one thing and expects a part of the message, so an error raised for some other
// reason does not pass.
TEST(MakeBooksTest, BadSourcesAreRejectedWithTheirPlace) {
  struct Case {
    const char* name;
    std::string table;
    std::string source;
    std::string expected;  // a part of the error
  };
  // A sound table and a sound source: cases about the source use the first, cases about the table
  // the second, which leaves only the intended fault.
  const std::string one = R"({"books": [{"number": 1, "use": true, "version": 1, "sources": ["s.json"]}]})";
  const std::string object = R"({"format": 1, "objects": [{"name": "qv_b_eng_sub1_book{NN}"}]})";
  const Case cases[] = {
      {"gap in the numbers",
       R"({"books": [{"number": 2, "use": true, "version": 1, "sources": ["s.json"]}]})", object,
       "numbered from 1"},
      {"unknown key",
       R"({"books": [{"number": 1, "use": true, "version": 1, "sources": ["s.json"], "x": 1}]})", object,
       "'x'"},
      {"no object of the book's name", one, R"({"format": 1, "objects": [{"name": "book"}]})",
       "no object named qv_b_eng_sub1_book01"},
      {"objects not a list", one, R"({"format": 1, "objects": 3})", "'objects' must be a list"},
      {"an asset the loader rejects", one,
       R"({"format": 1, "sprites": [{"width": 3}], "objects": [{"name": "qv_b_eng_sub1_book01"}]})",
       "book 01"},
      {"a source that is not JSON", one, "{", "s.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no source is left over from the case before.
    testing_support::TempDir assets;
    fs::create_directories(assets.path() + "/books");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // MakeServiceFiles reads it.
    std::ofstream(assets.path() + "/books/books.json") << c.table;
    std::ofstream(assets.path() + "/books/s.json") << c.source;
    try {
      books::MakeServiceFiles(assets.path());
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// Runs the engine on the repository's own assets. The content root is set before Restart(), and
// the build list is loaded into the engine that is there afterwards.
class DemoServiceTest : public EngineTest {
 protected:
  // The project's layers, which book content names, as the app has them.
  DemoServiceTest() {
    settings_.contentRoot = kAssets;
    Restart();
    engine().LoadBuildList();
  }
};

// Follows the chain from the book list to the folder it names, the info file there, the bundle
// that file names and the object inside. Steps that later ones depend on use ASSERT, as a wrong
// count or a null bundle would make the next access invalid.
TEST_F(DemoServiceTest, EveryListedBookHasItsInfoFileAndAnOpenableBundle) {
  eng::JsonNode list = eng::JsonNode::Parse(Read(fs::path(kAssets) / "service/service/list.aspx"));
  eng::JsonNode table = eng::JsonNode::Parse(Read(fs::path(kAssets) / "books/books.json"))["books"];
  ASSERT_TRUE(list.IsArray());
  ASSERT_EQ(list.Count(), 10);
  for (int i = 0; i < 10; ++i) {
    // Two digits: index 0 gives "01" and index 9 gives "10".
    std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
    std::string contentName = "qv_b_eng_sub1_book" + number;
    SCOPED_TRACE(contentName);
    // Enabled exactly when the book has content of its own.
    bool hasContent = fs::exists(fs::path(kAssets) / "books" / contentName / (contentName + ".json"));
    // A book's own source file decides here, and the next check compares the same flag with the
    // table, so list, table and sources must agree.
    EXPECT_EQ(list[i]["use"].AsBool(), hasContent);
    EXPECT_EQ(list[i]["use"].AsBool(), table[i]["use"].AsBool());  // as the book table enables it
    std::string path = list[i]["Path"].Value();
    ASSERT_EQ(path, "/books/" + contentName + "/");
    // The leading slash is dropped because joining an absolute path would discard the assets
    // folder before it.
    fs::path folder = fs::path(kAssets) / "service" / path.substr(1);
    IniFile ini;
    ini.Parse(Read(folder / BookInfoFile::kFileName));
    EXPECT_EQ(BookInfoFile::ReadVersion(ini), 1);
    auto names = BookInfoFile::ReadBundleNames(ini);
    ASSERT_EQ(names, (std::vector<std::string>{contentName + ".bundle"}));
    auto bundle = eng::AssetBundle::LoadFromFile((folder / names[0]).string());
    ASSERT_NE(bundle, nullptr);
    auto book = bundle->LoadAsset(contentName);
    ASSERT_NE(book, nullptr);
    LoadSceneText("[]");
    // The instance must carry exactly the content name, with nothing added to it.
    EXPECT_EQ(eng::Instantiate(*book)->name, contentName);
  }
}

}  // namespace
