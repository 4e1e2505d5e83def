// The file system for app code: changes only below the persistent folder, traced; whole-file
// writes through a temporary file; listings that never follow links.
#include "platform/services/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/fixture.h"

using testing_support::EngineTest;
namespace fs = std::filesystem;

namespace {

class FilesTest : public EngineTest {
 protected:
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
  // The file size limit makes the write fail after its first bytes, as a full disk would.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  bool ok = eng::File::WriteAllBytes(P("Data/a.bundle"), std::vector<uint8_t>(5000, 'x'), &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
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

}  // namespace
