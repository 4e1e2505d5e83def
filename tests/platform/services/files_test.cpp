// The file system for app code: changes only below the persistent folder, traced; whole-file
// writes through a temporary file; listings that never follow links.
#include "platform/services/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/fixture.h"

using testing_support::EngineTest;
namespace fs = std::filesystem;

namespace {

class FilesTest : public EngineTest {
 protected:
  // The log lines must be in the trace, because the test on linked folders looks there for the
  // refusals.
  FilesTest() { engine().trace().SetLogEnabled(true); }
  // Turns a path relative to the persistent folder into a full one.
  std::string P(const std::string& rel) const { return dir_.path() + "/" + rel; }
  // A missing file also reads as an empty string, so a test that expects "" needs Names as well to
  // show that the file exists.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
  // Lists every entry, hidden ones included, which is how leftover temporary files are noticed.
  // Sorted, because the order of a directory iterator is not specified.
  std::vector<std::string> Names(const std::string& folder) const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Gives only the writes and deletions traced since a mark. An empty result therefore means that
  // no change was reported, even if errors were logged.
  std::vector<std::string> FileEvents(size_t from = 0) const {
    return EventsOf({"file.write", "file.delete"}, from);
  }
};

// Creating "Data/01" traces one line per folder made, parent first. The doubled slash in the path
// given to the write does not appear in the trace.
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
  // Climbs out of the persistent folder and down into the other one. It gets there only if both
  // temporary folders have the same parent, and it shows that the prefix of a path alone does not
  // decide.
  const std::string climbing = P("Data/../../" + fs::path(outside.path()).filename().string());
  std::string error;
  EXPECT_FALSE(eng::File::WriteAllBytes(outside.path() + "/new.txt", Bytes("x"), &error));
  EXPECT_NE(error.find("not below the persistent data folder"), std::string::npos) << error;
  EXPECT_FALSE(eng::File::WriteAllBytes(climbing + "/keep.txt", Bytes("x")));
  EXPECT_FALSE(eng::File::Delete(climbing + "/keep.txt"));
  EXPECT_FALSE(eng::Directory::CreateDirectory(climbing + "/sub"));
  EXPECT_FALSE(eng::Directory::Delete(outside.path()));
  // The persistent folder does not count as being below itself.
  EXPECT_FALSE(eng::File::WriteAllBytes(dir_.path(), Bytes("x")));  // the folder itself
  EXPECT_EQ(Names(outside.path()), (std::vector<std::string>{"keep.txt"}));
  EXPECT_EQ(Read(outside.path() + "/keep.txt"), "keep");
  EXPECT_TRUE(FileEvents().empty());
}

TEST_F(FilesTest, WritingReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  // Longer than the new content on purpose: writing over it in place without cutting it would
  // leave a tail behind.
  std::ofstream(P("Data/a.bundle")) << "old content, longer than the new";
  ASSERT_TRUE(eng::File::WriteAllBytes(P("Data/a.bundle"), Bytes("new")));
  EXPECT_EQ(Read(P("Data/a.bundle")), "new");
  ASSERT_TRUE(eng::File::WriteAllBytes(P("Data/empty"), {}));
  EXPECT_EQ(Read(P("Data/empty")), "");
  // Two names and no more: no temporary file is left next to the finished ones, and a write of
  // zero bytes still makes a file.
  EXPECT_EQ(Names(P("Data")), (std::vector<std::string>{"a.bundle", "empty"}));
}

TEST_F(FilesTest, AWriteThatFailsHalfwayLeavesTheOldFileAsItWas) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  std::ofstream(P("Data/a.bundle")) << "old";
  size_t mark = Mark();
  std::string error;
  bool ok = false;
  {
    // 5000 bytes against a limit of 100 make the write fail after it has begun. The block confines
    // the limit to this one call, so the checks run without it.
    testing_support::FileSizeLimit limit(100);
    ok = eng::File::WriteAllBytes(P("Data/a.bundle"), std::vector<uint8_t>(5000, 'x'), &error);
  }
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(Read(P("Data/a.bundle")), "old");
  // The half-written temporary file has been removed as well.
  EXPECT_EQ(Names(P("Data")), (std::vector<std::string>{"a.bundle"}));
  EXPECT_TRUE(FileEvents(mark).empty());
}

// Each refusal leaves the folder as it was: no missing parent is created, no folder is replaced or
// emptied, and nothing is traced.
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

// A link counts as a file whatever it points to, so "folder_link" is listed among the files and
// not among the folders. Deleting it removes the link alone and leaves its target.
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
  // Directory::Delete takes only empty folders, so the files and the inner folder have to go
  // before "Book" itself.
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
    // Clears the round before. Where "Data" or something in it is a link, remove_all removes the
    // link and does not enter its target.
    fs::remove_all(P("Data"));
    // Makes real folders down to the link's parent, so the link is the first, second or third step
    // of the path in turn. For "Data" the parent is the persistent folder itself.
    fs::create_directories(fs::path(P(link)).parent_path());
    fs::create_directory_symlink(outside.path(), P(link));
    size_t mark = Mark();
    std::string error;
    EXPECT_FALSE(eng::File::WriteAllBytes(P(link + "/new.bundle"), Bytes("x"), &error));
    EXPECT_NE(error.find(link + " below the persistent data folder is a symbolic link"), std::string::npos)
        << error;
    EXPECT_FALSE(eng::File::WriteAllBytes(P(link + "/keep.txt"), Bytes("x")));
    EXPECT_FALSE(eng::File::Delete(P(link + "/keep.txt")));
    // Two missing levels: not even the first may be made on the far side of the link.
    EXPECT_FALSE(eng::Directory::CreateDirectory(P(link + "/sub/more")));
    EXPECT_FALSE(eng::Directory::Delete(P(link + "/inner")));
    eng::FileWriter writer;
    EXPECT_FALSE(writer.Open(P(link + "/streamed.bundle")));
    // Clean-up is refused as well and reports 0 files removed.
    EXPECT_EQ(eng::Directory::DeleteTemporaryFiles(P(link)), 0);

    EXPECT_EQ(Names(outside.path()), (std::vector<std::string>{"inner", "keep.txt"}));
    EXPECT_EQ(Read(outside.path() + "/keep.txt"), "keep");
    EXPECT_TRUE(FileEvents(mark).empty());
    // The refusal names the part of the path that is the link, not the file that was asked for.
    EXPECT_TRUE(HasEvent(
        "^log error: refused: " + link + " below the persistent data folder is a symbolic link$", mark));
  }
}

// Both ways of writing are tried, File and the preference store. The links and their target must
// all be unchanged at the end.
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
  // The save succeeds although a link stands at "prefs.json.tmp", so that name is not the one
  // written to. The refused write just before it adds no "error" event.
  EXPECT_EQ(EventsOf({"prefs.save", "error"}, mark), (std::vector<std::string>{"prefs.save"}));
  EXPECT_NE(Read(P("prefs.json")).find("\"k\": \"v\""), std::string::npos);
  // Now the preference file itself is the link, and the same save is refused with one error.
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
  // Saving preferences is traced as "prefs.save" and not as a file write, so this stays empty.
  EXPECT_TRUE(FileEvents(mark).empty());
}

TEST_F(FilesTest, EveryWriteHasATemporaryFileOfItsOwn) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  // What killed writes left behind.
  std::vector<std::string> stale;
  // The pattern is a dot, the file's name, "..tmp-", a number, a dash and another number. With the
  // line below that makes 101 leftovers.
  for (int n = 0; n < 100; ++n) stale.push_back(".a.bundle..tmp-1-" + std::to_string(n));
  stale.push_back(".AssetBundleInfo.txt..tmp-42-0");
  for (auto& name : stale) std::ofstream(P("Data/" + name)) << "half";
  // Not left by a write of this version: kept. The names earlier versions gave temporary files
  // may be names the service lists; they go only as the leftovers of a file named by the caller.
  const std::vector<std::string> earlier = {".a.bundle.tmp0", ".a.bundle.tmp-1-0", ".a.bundle.tmp"};
  // Near misses of the pattern, such as ".a..tmp-x-1" with a letter where a number belongs.
  // Clean-up must not touch them.
  const std::vector<std::string> others = {".hidden", "a.tmp1", ".b.tmpx", ".tmp1", "keep.bundle", ".a..tmp-x-1"};
  for (auto& name : earlier) std::ofstream(P("Data/" + name)) << "half";
  for (auto& name : others) std::ofstream(P("Data/" + name)) << "mine";
  // A folder whose name fits the pattern is kept, since only files are removed.
  fs::create_directory(P("Data/.folder..tmp-1-1"));

  std::string error;
  ASSERT_TRUE(eng::File::WriteAllBytes(P("Data/a.bundle"), Bytes("new"), &error)) << error;
  EXPECT_EQ(Read(P("Data/a.bundle")), "new");
  // The write removes no leftovers and adds none: 101 + 3 + 6 entries, plus the folder and
  // a.bundle itself, make 112.
  EXPECT_EQ(Names(P("Data")).size(), stale.size() + earlier.size() + others.size() + 2);

  size_t mark = Mark();
  EXPECT_EQ(eng::Directory::DeleteTemporaryFiles(P("Data")), static_cast<int>(stale.size()));
  std::vector<std::string> kept = others;
  kept.insert(kept.end(), earlier.begin(), earlier.end());
  kept.push_back(".folder..tmp-1-1");
  kept.push_back("a.bundle");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(P("Data")), kept);
  auto deletes = FileEvents(mark);
  EXPECT_EQ(deletes.size(), stale.size());
  for (auto& line : deletes) EXPECT_TRUE(line.starts_with("file.delete Data/.")) << line;
  // With a file name given, the older forms for that file go too: the three in earlier. The call
  // above, without a name, left them alone.
  EXPECT_EQ(eng::Directory::DeleteTemporaryFiles(P("Data"), "a.bundle"), static_cast<int>(earlier.size()));
  EXPECT_EQ(eng::Directory::DeleteTemporaryFiles(P("Nowhere")), 0);
  for (auto& name : earlier) EXPECT_FALSE(fs::exists(P("Data/" + name))) << name;
}

// A read reports why it failed as a kind, with a text beside it that is empty only on success. The
// cap is inclusive: 5 bytes pass a cap of 5 and fail a cap of 4.
TEST_F(FilesTest, AReadChecksKindAndSizeFirstAndNeverReadsPastItsCap) {
  testing_support::TempDir outside;
  std::ofstream(outside.path() + "/target.txt") << "outside";
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data/sub")));
  std::ofstream(P("Data/small")) << "12345";
  std::ofstream(P("Data/huge")) << "x";
  // Written as a 64-bit number because 2 << 30 does not fit in an int. The size alone must be
  // enough to refuse the file, without reading it.
  fs::resize_file(P("Data/huge"), uint64_t{2} << 30);  // sparse: 2 GiB that take no room
  fs::create_symlink(outside.path() + "/target.txt", P("Data/link"));
  fs::create_symlink("/dev/zero", P("Data/zero"));
  fs::create_directory_symlink(outside.path(), P("Linked"));
  // A pipe with no writer would hold up an ordinary open for reading, so its kind has to be found
  // out beforehand.
  ASSERT_EQ(::mkfifo(P("Data/pipe").c_str(), 0644), 0);
  struct Case {
    std::string path;
    uint64_t cap;
    eng::FileRead result;
    std::string bytes;
  };
  const Case cases[] = {
      {P("Data/small"), 5, eng::FileRead::Ok, "12345"},
      {P("Data/small"), 4, eng::FileRead::TooLarge, ""},
      {P("Data/huge"), 1024, eng::FileRead::TooLarge, ""},
      {P("Data/none"), 5, eng::FileRead::Missing, ""},
      {P("None/none"), 5, eng::FileRead::Missing, ""},
      {P("Data/sub"), 5, eng::FileRead::NotAFile, ""},
      {P("Data/link"), 100, eng::FileRead::NotAFile, ""},
      {P("Data/zero"), 100, eng::FileRead::NotAFile, ""},
      {P("Linked/target.txt"), 100, eng::FileRead::NotAFile, ""},
      {P("Data/pipe"), 100, eng::FileRead::NotAFile, ""},  // never opened: it would block
      // Outside the persistent folder links are followed; kinds and caps hold all the same.
      {outside.path() + "/target.txt", 100, eng::FileRead::Ok, "outside"},
      {"/dev/zero", 100, eng::FileRead::NotAFile, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts filled, so that the check below shows a failed read empties the output instead of
    // leaving old bytes in it.
    std::string out = "before", why;
    EXPECT_EQ(eng::File::ReadAllBytes(c.path, c.cap, out, &why), c.result) << why;
    EXPECT_EQ(out, c.bytes);
    EXPECT_EQ(why.empty(), c.result == eng::FileRead::Ok) << why;
  }
}

// Each file is first written under its staged name, then Commit moves the set into place in the
// order given. "b" has no old version, so the set both replaces and adds.
TEST_F(FilesTest, AStagedSetIsMovedInWholeTheLastFileLast) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  std::ofstream(P("Data/a")) << "old a";
  std::ofstream(P("Data/info")) << "old info";
  for (const char* name : {"a", "b", "info"})
    ASSERT_TRUE(eng::File::WriteAllBytes(P("Data/" + eng::StagedFiles::StagedName(name)), Bytes(std::string("new ") + name)));
  // Staged files are not in place yet: nothing is traced, nothing old has changed.
  EXPECT_EQ(FileEvents(), std::vector<std::string>{"file.write Data"});
  EXPECT_EQ(Read(P("Data/a")), "old a");
  size_t mark = Mark();
  std::string why;
  // Nothing was staged for "c", so the whole set is refused before any move, although "a" comes
  // first and is ready.
  EXPECT_FALSE(eng::StagedFiles::Commit(P("Data"), {"a", "c", "info"}, &why));
  EXPECT_NE(why.find("nothing staged for"), std::string::npos) << why;
  EXPECT_EQ(Read(P("Data/a")), "old a");
  // "a" is named twice but moved and traced once, and the last name in the list is the last to
  // appear.
  ASSERT_TRUE(eng::StagedFiles::Commit(P("Data"), {"a", "b", "a", "info"}, &why)) << why;
  EXPECT_EQ(FileEvents(mark),
            (std::vector<std::string>{"file.write Data/a", "file.write Data/b", "file.write Data/info"}));
  EXPECT_EQ(Names(P("Data")), (std::vector<std::string>{"a", "b", "info"}));
  for (const char* name : {"a", "b", "info"}) EXPECT_EQ(Read(P("Data/") + name), std::string("new ") + name);
}

namespace cut {
// How many more moves may pass before one is cut; -1 lets all through. With 2, two calls pass and
// the third throws, which also brings the counter back to -1.
int left = -1;
void Before(const std::string&) {
  if (left >= 0 && left-- == 0) throw std::runtime_error("killed");
}
}  // namespace cut

TEST_F(FilesTest, AMoveInCutShortIsFinishedOrUndoneByTheNextRecover) {
  // The hook is static and so outlives this test; it is cleared again at the end so that later
  // commits are not cut.
  eng::StagedFiles::beforeMoveForTesting = &cut::Before;
  // The moves: the last file's mark that the set is decided, then a, b, and info itself.
  for (int at = 0; at <= 4; ++at) {
    SCOPED_TRACE(at);
    fs::remove_all(P("Data"));
    ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
    std::ofstream(P("Data/a")) << "old a";
    std::ofstream(P("Data/info")) << "old info";
    for (const char* name : {"a", "b", "info"})
      ASSERT_TRUE(eng::File::WriteAllBytes(P("Data/" + eng::StagedFiles::StagedName(name)), Bytes(std::string("new ") + name)));
    cut::left = at;
    bool finished = false;
    try {
      // When the hook throws, the assignment does not happen and finished stays false, which
      // stands for a process that died in the middle.
      finished = eng::StagedFiles::Commit(P("Data"), {"a", "b", "info"});
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(finished, at == 4);
    // After the round without a cut the counter is 0, so the next move would throw; this switches
    // the cutting off before Recover runs.
    cut::left = -1;
    // Recover reports whether it found anything to settle, by finishing or by undoing; after a
    // complete commit there is nothing.
    EXPECT_EQ(eng::StagedFiles::Recover(P("Data")), at != 4);
    // Cut before the mark, the set was not yet decided, so its staged files are dropped and the
    // old ones stay. From the mark on, Recover completes it: with at = 2, "a" is in place already
    // and "b" and "info" are moved now.
    if (at == 0) {
      EXPECT_EQ(Names(P("Data")), (std::vector<std::string>{"a", "info"}));
      EXPECT_EQ(Read(P("Data/a")), "old a");
      EXPECT_EQ(Read(P("Data/info")), "old info");
    } else {
      EXPECT_EQ(Names(P("Data")), (std::vector<std::string>{"a", "b", "info"}));
      for (const char* name : {"a", "b", "info"}) EXPECT_EQ(Read(P("Data/") + name), std::string("new ") + name);
    }
  }
  eng::StagedFiles::beforeMoveForTesting = nullptr;
}

// Leftovers may belong to a write that another process still has under way, so only the holder of
// the folder's lock may remove them.
TEST_F(FilesTest, OnlyTheInstanceThatHoldsTheFolderRemovesLeftovers) {
  ASSERT_TRUE(services().holdsDataFolder());
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  std::ofstream(P("Data/.a..tmp-1-1")) << "half";
  std::ofstream(P("Data/.a..staged")) << "staged";
  {
    // A second instance on the same folder is refused it, and its clean-up does nothing.
    eng::Engine second(settings_);
    EXPECT_FALSE(second.services().holdsDataFolder());
    EXPECT_NE(second.services().dataFolderError().find("the data folder " + dir_.path() +
                                                       " is in use by another instance of the app (process "),
              std::string::npos)
        << second.services().dataFolderError();
    EXPECT_EQ(eng::Directory::DeleteTemporaryFiles(P("Data")), 0);
    EXPECT_FALSE(eng::StagedFiles::Recover(P("Data")));
    // Both leftovers are still there after the refused instance has tried.
    EXPECT_EQ(Names(P("Data")), (std::vector<std::string>{".a..staged", ".a..tmp-1-1"}));
  }
  // With the second engine gone, the calls answer for the fixture's engine again, which still
  // holds the folder.
  EXPECT_EQ(eng::Directory::DeleteTemporaryFiles(P("Data")), 1);
  // Nothing marked the staged file's set as decided, so it is thrown away and the folder ends up
  // empty.
  EXPECT_TRUE(eng::StagedFiles::Recover(P("Data")));
  EXPECT_TRUE(Names(P("Data")).empty());
  // The lock goes with its holder.
  engine_.reset();
  // The same folder can be taken only because the first engine was released just before.
  eng::Engine next(settings_);
  EXPECT_TRUE(next.services().holdsDataFolder());
}

// Data goes to a temporary file beside the target until Commit. A writer that ends without a
// commit removes that file and leaves the old content and the trace untouched.
TEST_F(FilesTest, AWriterPutsItsPartsInPlaceOnlyWhenCommitted) {
  ASSERT_TRUE(eng::Directory::CreateDirectory(P("Data")));
  std::ofstream(P("Data/a.bundle")) << "old";
  // Parts fill the buffer, whole buffers go straight to the file, in order.
  const std::vector<size_t> parts = {
      1, 10, eng::FileWriter::kBufferSize - 5, 7, 3 * eng::FileWriter::kBufferSize, 0, 100};
  std::string expected;
  // Each part is filled with its own letter, 'a' for the first, 'b' for the second, so a part out
  // of order or lost at the edge of the buffer changes the result. The first three parts add up to
  // 6 bytes more than one buffer, so the third crosses its end.
  for (size_t i = 0; i < parts.size(); ++i) expected += std::string(parts[i], static_cast<char>('a' + i));
  // Dropping comes first, while the old content is still there to be kept.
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
      // The size counts all bytes handed over, including those still waiting in the buffer.
      EXPECT_EQ(writer.size(), expected.size());
      EXPECT_EQ(Read(P("Data/a.bundle")), "old");
      // The old file and the temporary one next to it.
      EXPECT_EQ(Names(P("Data")).size(), 2u);
      if (commit) {
        ASSERT_TRUE(writer.Commit()) << writer.error();
      }
    }
    // Checked after the block, because the writer clears up only when it is destroyed.
    EXPECT_EQ(Names(P("Data")), std::vector<std::string>{"a.bundle"});
    EXPECT_EQ(Read(P("Data/a.bundle")), commit ? expected : "old");
    EXPECT_EQ(FileEvents(mark),
              commit ? std::vector<std::string>{"file.write Data/a.bundle"} : std::vector<std::string>{});
  }
}

}  // namespace
