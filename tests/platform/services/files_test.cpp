// The file system for app code: changes only below the persistent folder, traced; whole-file
// writes through a temporary file; listings that never follow links.
#include "platform/services/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/fixture.h"

using testing_support::EngineTest;
namespace fs = std::filesystem;

namespace {

class FilesTest : public EngineTest {
 protected:
  FilesTest() { engine().trace().SetLogEnabled(true); }
  std::string P(const std::string& rel) const { return dir_.path() + "/" + rel; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
  std::vector<std::string> Names(const std::string& folder) const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> FileEvents(size_t from = 0) const {
    return EventsOf({"file.write", "file.delete"}, from);
  }
};

TEST_F(FilesTest, ChangesAreTracedWithTheirPathBelowThePersistentFolder) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data/01")));
  EXPECT_TRUE(eng::Directory::CreateDirectory(P("Data/01")));  // already there: nothing more
  ASSERT_TRUE(eng::File::WriteAllBytes(dir_.path() + "//Data/01/a.bundle", Bytes("abc")));
  EXPECT_TRUE(eng::Directory::Exists(P("Data/01")));
  EXPECT_TRUE(eng::File::Exists(P("Data/01/a.bundle")));
  EXPECT_FALSE(eng::File::Exists(P("Data/01")));
  EXPECT_FALSE(eng::Directory::Exists(P("Data/01/a.bundle")));
  ASSERT_TRUE(eng::File::Delete(P("Data/01/a.bundle")));
  EXPECT_TRUE(eng::File::Delete(P("Data/01/a.bundle")));  // gone already: not an error, not traced
  ASSERT_TRUE(eng::Directory::Delete(P("Data/01")));
  EXPECT_EQ(FileEvents(),
            (std::vector<std::string>{"file.write Data", "file.write Data/01", "file.write Data/01/a.bundle",
                                      "file.delete Data/01/a.bundle", "file.delete Data/01"}));
}

TEST_F(FilesTest, NothingOutsideThePersistentFolderIsChanged) {
  testing_support::TempDir outside;
  std::ofstream(outside.path() + "/keep.txt") << "keep";
  const std::string climbing = P("Data/../../" + fs::path(outside.path()).filename().string());
  std::string error;
  EXPECT_FALSE(eng::File::WriteAllBytes(outside.path() + "/new.txt", Bytes("x"), &error));
  EXPECT_NE(error.find("not below the persistent data folder"), std::string::npos) << error;
  EXPECT_FALSE(eng::File::WriteAllBytes(climbing + "/keep.txt", Bytes("x")));
  EXPECT_FALSE(eng::File::Delete(climbing + "/keep.txt"));
  EXPECT_FALSE(eng::Directory::CreateDirectory(climbing + "/sub"));
  EXPECT_FALSE(eng::Directory::Delete(outside.path()));
  EXPECT_FALSE(eng::File::WriteAllBytes(dir_.path(), Bytes("x")));  // the folder itself
  EXPECT_EQ(Names(outside.path()), (std::vector<std::string>{"keep.txt"}));
  EXPECT_EQ(Read(outside.path() + "/keep.txt"), "keep");
  EXPECT_TRUE(FileEvents().empty());
}

TEST_F(FilesTest, WritingReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  std::ofstream(P("Data/a.bundle")) << "old content, longer than the new";
  ASSERT_TRUE(eng::File::WriteAllBytes(P("Data/a.bundle"), Bytes("new")));
  EXPECT_EQ(Read(P("Data/a.bundle")), "new");
  ASSERT_TRUE(eng::File::WriteAllBytes(P("Data/empty"), {}));
  EXPECT_EQ(Read(P("Data/empty")), "");
  EXPECT_EQ(Names(P("Data")), (std::vector<std::string>{"a.bundle", "empty"}));
}

TEST_F(FilesTest, AWriteThatFailsHalfwayLeavesTheOldFileAsItWas) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  std::ofstream(P("Data/a.bundle")) << "old";
  size_t mark = Mark();
  std::string error;
  bool ok = false;
  {
    testing_support::FileSizeLimit limit(100);
    ok = eng::File::WriteAllBytes(P("Data/a.bundle"), std::vector<uint8_t>(5000, 'x'), &error);
  }
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(Read(P("Data/a.bundle")), "old");
  EXPECT_EQ(Names(P("Data")), (std::vector<std::string>{"a.bundle"}));
  EXPECT_TRUE(FileEvents(mark).empty());
}

TEST_F(FilesTest, WritesThatCannotBeMadeFailCleanly) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data/sub")));
  size_t mark = Mark();
  EXPECT_FALSE(eng::File::WriteAllBytes(P("Missing/a.bundle"), Bytes("x")));  // no folder
  EXPECT_FALSE(eng::File::WriteAllBytes(P("Data/sub"), Bytes("x")));          // a folder stands there
  EXPECT_FALSE(eng::Directory::Delete(P("Data")));                            // not empty
  EXPECT_FALSE(eng::File::Delete(P("Data/sub")));                             // not a file
  EXPECT_EQ(Names(P("Data")), (std::vector<std::string>{"sub"}));
  EXPECT_FALSE(fs::exists(P("Missing")));
  EXPECT_TRUE(FileEvents(mark).empty());
}

TEST_F(FilesTest, ListingsAndDeletionsNeverFollowLinks) {
  testing_support::TempDir outside;
  std::ofstream(outside.path() + "/target.txt") << "target";
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Book/inner")));
  std::ofstream(P("Book/page.bundle")) << "p";
  fs::create_symlink(outside.path() + "/target.txt", P("Book/file_link"));
  fs::create_directory_symlink(outside.path(), P("Book/folder_link"));

  auto names = [](const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (auto& p : paths) out.push_back(fs::path(p).filename().string());
    return out;
  };
  EXPECT_EQ(names(eng::Directory::GetFiles(P("Book"))),
            (std::vector<std::string>{"file_link", "folder_link", "page.bundle"}));
  EXPECT_EQ(names(eng::Directory::GetDirectories(P("Book"))), (std::vector<std::string>{"inner"}));
  EXPECT_TRUE(eng::Directory::GetFiles(P("Nowhere")).empty());

  for (auto& f : eng::Directory::GetFiles(P("Book"))) EXPECT_TRUE(eng::File::Delete(f)) << f;
  EXPECT_TRUE(eng::Directory::Delete(P("Book/inner")));
  EXPECT_TRUE(eng::Directory::Delete(P("Book")));
  EXPECT_EQ(Read(outside.path() + "/target.txt"), "target");
  EXPECT_EQ(Names(outside.path()), (std::vector<std::string>{"target.txt"}));
}

TEST_F(FilesTest, NothingIsChangedThroughALinkBelowThePersistentFolder) {
  // A folder on the way that is a link leads outside: every change through it is refused.
  for (std::string link : {"Data", "Data/01", "Data/01/deep"}) {
    SCOPED_TRACE(link);
    testing_support::TempDir outside;
    fs::create_directory(outside.path() + "/inner");
    std::ofstream(outside.path() + "/keep.txt") << "keep";
    fs::remove_all(P("Data"));
    fs::create_directories(fs::path(P(link)).parent_path());
    fs::create_directory_symlink(outside.path(), P(link));
    size_t mark = Mark();
    std::string error;
    EXPECT_FALSE(eng::File::WriteAllBytes(P(link + "/new.bundle"), Bytes("x"), &error));
    EXPECT_NE(error.find(link + " below the persistent data folder is a symbolic link"), std::string::npos)
        << error;
    EXPECT_FALSE(eng::File::WriteAllBytes(P(link + "/keep.txt"), Bytes("x")));
    EXPECT_FALSE(eng::File::Delete(P(link + "/keep.txt")));
    EXPECT_FALSE(eng::Directory::CreateDirectory(P(link + "/sub/more")));
    EXPECT_FALSE(eng::Directory::Delete(P(link + "/inner")));
    eng::FileWriter writer;
    EXPECT_FALSE(writer.Open(P(link + "/streamed.bundle")));
    EXPECT_EQ(eng::Directory::DeleteTemporaryFiles(P(link)), 0);

    EXPECT_EQ(Names(outside.path()), (std::vector<std::string>{"inner", "keep.txt"}));
    EXPECT_EQ(Read(outside.path() + "/keep.txt"), "keep");
    EXPECT_TRUE(FileEvents(mark).empty());
    EXPECT_TRUE(HasEvent(
        "^log error: refused: " + link + " below the persistent data folder is a symbolic link$", mark));
  }
}

TEST_F(FilesTest, AFileThatIsALinkIsNeverWrittenThrough) {
  testing_support::TempDir outside;
  std::ofstream(outside.path() + "/target.txt") << "target";
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  fs::create_symlink(outside.path() + "/target.txt", P("Data/a.bundle"));
  // The preference store: a link at its file is refused, one at the old fixed temporary name
  // is passed by.
  fs::create_symlink(outside.path() + "/target.txt", P("prefs.json.tmp"));
  size_t mark = Mark();
  std::string error;
  EXPECT_FALSE(eng::File::WriteAllBytes(P("Data/a.bundle"), Bytes("x"), &error));
  EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
  services().PrefSet("k", "v");
  services().PrefSave();
  EXPECT_EQ(EventsOf({"prefs.save", "error"}, mark), (std::vector<std::string>{"prefs.save"}));
  EXPECT_NE(Read(P("prefs.json")).find("\"k\": \"v\""), std::string::npos);
  fs::remove(P("prefs.json"));
  fs::create_symlink(outside.path() + "/target.txt", P("prefs.json"));
  services().PrefSave();
  auto errors = EventsOf({"error"}, mark);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("PlayerPrefs.Save: refused: prefs.json below the persistent data folder"),
            std::string::npos)
      << errors[0];
  EXPECT_EQ(Read(outside.path() + "/target.txt"), "target");
  EXPECT_TRUE(fs::is_symlink(P("Data/a.bundle")));
  EXPECT_TRUE(fs::is_symlink(P("prefs.json.tmp")));
  EXPECT_TRUE(FileEvents(mark).empty());
}

TEST_F(FilesTest, EveryWriteHasATemporaryFileOfItsOwn) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  // What killed writes left behind, of this version and of earlier ones.
  std::vector<std::string> stale;
  for (int n = 0; n < 100; ++n) stale.push_back(".a.bundle.tmp" + std::to_string(n));
  stale.push_back(".a.bundle.tmp-1-0");
  stale.push_back(".a.bundle.tmp");
  for (auto& name : stale) std::ofstream(P("Data/" + name)) << "half";
  // Not left by a write: kept.
  const std::vector<std::string> others = {".hidden", "a.tmp1", ".b.tmpx", ".tmp1", "keep.bundle"};
  for (auto& name : others) std::ofstream(P("Data/" + name)) << "mine";
  fs::create_directory(P("Data/.folder.tmp1"));

  std::string error;
  ASSERT_TRUE(eng::File::WriteAllBytes(P("Data/a.bundle"), Bytes("new"), &error)) << error;
  EXPECT_EQ(Read(P("Data/a.bundle")), "new");
  EXPECT_EQ(Names(P("Data")).size(), stale.size() + others.size() + 2);

  size_t mark = Mark();
  EXPECT_EQ(eng::Directory::DeleteTemporaryFiles(P("Data")), static_cast<int>(stale.size()));
  std::vector<std::string> kept = others;
  kept.push_back(".folder.tmp1");
  kept.push_back("a.bundle");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(P("Data")), kept);
  auto deletes = FileEvents(mark);
  EXPECT_EQ(deletes.size(), stale.size());
  for (auto& line : deletes) EXPECT_TRUE(line.starts_with("file.delete Data/.a.bundle.tmp")) << line;
  EXPECT_EQ(eng::Directory::DeleteTemporaryFiles(P("Nowhere")), 0);
}

TEST_F(FilesTest, AWriterPutsItsPartsInPlaceOnlyWhenCommitted) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  std::ofstream(P("Data/a.bundle")) << "old";
  // Parts fill the buffer, whole buffers go straight to the file, in order.
  const std::vector<size_t> parts = {
      1, 10, eng::FileWriter::kBufferSize - 5, 7, 3 * eng::FileWriter::kBufferSize, 0, 100};
  std::string expected;
  for (size_t i = 0; i < parts.size(); ++i) expected += std::string(parts[i], static_cast<char>('a' + i));
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "dropped");
    size_t mark = Mark();
    {
      eng::FileWriter writer;
      ASSERT_TRUE(writer.Open(P("Data/a.bundle"))) << writer.error();
      size_t at = 0;
      for (size_t n : parts) {
        ASSERT_TRUE(writer.Write(expected.data() + at, n));
        at += n;
      }
      EXPECT_EQ(writer.size(), expected.size());
      EXPECT_EQ(Read(P("Data/a.bundle")), "old");
      EXPECT_EQ(Names(P("Data")).size(), 2u);
      if (commit) {
        ASSERT_TRUE(writer.Commit()) << writer.error();
      }
    }
    EXPECT_EQ(Names(P("Data")), std::vector<std::string>{"a.bundle"});
    EXPECT_EQ(Read(P("Data/a.bundle")), commit ? expected : "old");
    EXPECT_EQ(FileEvents(mark),
              commit ? std::vector<std::string>{"file.write Data/a.bundle"} : std::vector<std::string>{});
  }
}

}  // namespace
