// IniFile against the persistent data folder: loading, encodings, saving and its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/IniFile.h"
#include "platform/services/files.h"
#include "support/fixture.h"

using testing_support::EngineTest;
namespace fs = std::filesystem;

namespace {

class IniFileIoTest : public EngineTest {
 protected:
  // The tests compare log lines read back from the trace, so logging is switched on before each
  // test body runs.
  IniFileIoTest() { engine().trace().SetLogEnabled(true); }

  std::string PathOf(const std::string& relative) const { return dir_.path() + "/" + relative; }
  // Writes past the files layer, so set-up leaves no file.write event and can put down bytes in
  // any encoding. Missing parent folders are created on the way.
  void WriteBytes(const std::string& relative, const std::string& bytes) const {
    fs::create_directories(fs::path(PathOf(relative)).parent_path());
    std::ofstream(PathOf(relative), std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& relative) const {
    std::ifstream in(PathOf(relative), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Pass a Mark() as the start to see only what happened after it; the default takes the events
  // from the beginning of the run.
  std::vector<std::string> FileEvents(size_t from = 0) const {
    return EventsOf({"file.write", "file.delete"}, from);
  }
  std::vector<std::string> Logs(size_t from = 0) const { return EventsOf({"log"}, from); }
};

TEST_F(IniFileIoTest, SaveAddsTxtAndLoadTakesTheNameAsItIs) {
  IniFile ini;
  // The parser drops spaces after the "=", so this leading space comes back only if the saved text
  // protects it.
  ini.Set("top", " padded");
  ini.BeginGroup("G");
  ini.Set("k", 5, "five");
  ini.EndGroup();
  ini.Save("settings");
  EXPECT_EQ(ReadBytes("settings.txt"), ini.ToString());
  EXPECT_EQ(FileEvents(), (std::vector<std::string>{"file.write settings.txt"}));
  EXPECT_FALSE(fs::exists(PathOf("settings.txt.tmp")));

  IniFile back("settings.txt");
  EXPECT_TRUE(back == ini);
  IniFile none("settings");  // no extension is added on reading
  EXPECT_EQ(none.count(), 0u);
}

TEST_F(IniFileIoTest, SaveReplacesAnOlderFile) {
  WriteBytes("cfg.txt", "old = 1\n");
  IniFile ini;
  ini.Set("new", "2");
  ini.Save("cfg");
  EXPECT_EQ(ReadBytes("cfg.txt"), "new = 2\n");
}

TEST_F(IniFileIoTest, LoadOfAMissingFileKeepsWhatTheObjectHad) {
  IniFile ini;
  ini.Parse("k = v");
  size_t mark = Mark();
  // A missing file counts as success and logs nothing, unlike a file that is there but cannot be
  // read, for which Load returns false.
  EXPECT_TRUE(ini.Load("nothing/here.txt"));
  EXPECT_EQ(ini.Get("k"), "v");
  EXPECT_TRUE(Events(mark).empty());
}

TEST_F(IniFileIoTest, AFileThatCannotBeReadWholeIsLoggedAndKeepsWhatTheObjectHad) {
  testing_support::TempDir outside;
  std::ofstream(outside.path() + "/elsewhere.txt") << "k = elsewhere\n";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  // Each entry puts something at the path that Load must turn down. Opening a pipe for reading
  // normally blocks until a writer comes, so a Load that simply opened it would hang the test.
  const Case cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directories(p); }},
      {"past the cap",
       [](const std::string& p) {
         std::ofstream(p) << "k = new\n";
         // Growing the file this way fills it with zero bytes up to one byte past the cap, after a
         // valid first line that must not be taken.
         fs::resize_file(p, IniFile::kMaxFileBytes + 1);
       }},
      {"a link to a file outside", [&](const std::string& p) { fs::create_symlink(outside.path() + "/elsewhere.txt", p); }},
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("Data/") + c.name + ".txt";
    fs::create_directories(PathOf("Data"));
    c.make(PathOf(name));
    IniFile ini;
    // The old value lets the test see a Load that clears the object before it knows that the new
    // text can be read.
    ini.Parse("k = v");
    size_t mark = Mark();
    EXPECT_FALSE(ini.Load(name));
    EXPECT_EQ(ini.Get("k"), "v");
    auto logs = Logs(mark);
    ASSERT_EQ(logs.size(), 2u);
    // The message adds ".txt" to the name as given, so "Data/a folder.txt" is logged as "Data/a
    // folder.txt.txt". The second log line carries the reason.
    EXPECT_EQ(logs[0], "log Impossible to open file: " + name + ".txt");
    EXPECT_TRUE(logs[1].starts_with("log warning: ")) << logs[1];
  }
  // Exactly at the cap is read.
  std::ofstream(PathOf("Data/full.txt")) << "k = full\n" << std::string(IniFile::kMaxFileBytes - 9, ' ');
  // The first line above is 9 bytes, and kMaxFileBytes - 9 spaces bring the file to exactly the
  // cap.
  IniFile ini;
  EXPECT_TRUE(ini.Load("Data/full.txt"));
  EXPECT_EQ(ini.Get("k"), "full");
}

TEST_F(IniFileIoTest, LoadOfAFileReplacesWhatTheObjectHad) {
  WriteBytes("Data/01/a.txt", "k = new\n");
  IniFile ini;
  ini.Parse("k = old\nextra = 1");
  ini.Load("/Data/01/a.txt");  // a doubled "/" reads as one
  // A load that merged the file into the object would leave "extra" among the keys.
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"k"}));
  EXPECT_EQ(ini.Get("k"), "new");
}

struct EncodingCase {
  const char* name;
  std::string bytes;
  std::string value;  // as UTF-8
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class IniEncodingTest : public IniFileIoTest, public ::testing::WithParamInterface<EncodingCase> {};

// A byte order mark left in the text would stand before the "[" and spoil the group line, so the
// check for the key "G/k" also shows that the mark was removed.
TEST_P(IniEncodingTest, ReadsTheEncodingTheByteOrderMarkNames) {
  WriteBytes("enc.txt", GetParam().bytes);
  IniFile ini("enc.txt");
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"G/k"}));
  EXPECT_EQ(ini.Get("G/k"), GetParam().value);
}

// "[G]\nk = 책A" in each encoding (책 is U+CC45, A is U+0041), and one beyond the BMP (U+1F600).
const std::string kUtf8 =
    "[G]\nk = \xEC\xB1\x85"
    "A";
// The length is given because the text is full of zero bytes, at the first of which a plain C
// string would end. Ten characters of two bytes make 20. The literal is split before "A" because a
// hex escape takes in all hex digits that follow it.
const std::string kUtf16Le = std::string(
    "[\0G\0]\0\n\0k\0 \0=\0 \0\x45\xCC"
    "A\0",
    20);
// The same ten characters with the high byte first, so U+CC45 is CC 45 here and 45 CC above.
const std::string kUtf16Be = std::string("\0[\0G\0]\0\n\0k\0 \0=\0 \xCC\x45\0A", 20);
// Writes four bytes for each character, lowest first or highest first: U+CC45 gives 45 CC 00 00 in
// little endian and 00 00 CC 45 in big endian.
std::string Utf32(const std::u32string& s, bool bigEndian) {
  std::string out;
  for (char32_t c : s)
    for (int k = 0; k < 4; ++k) out += static_cast<char>((c >> (8 * (bigEndian ? 3 - k : k))) & 0xFF);
  return out;
}

// The UTF-32 little endian mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one
// has to be tried first. The pair D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, while
// D83D alone becomes one U+FFFD and the "x" after it is kept. In UTF-8 the cut-off sequence EC B1
// becomes a single U+FFFD, but ED A0 80 becomes three, as A0 may not follow ED and each byte is
// then invalid by itself.
const EncodingCase kEncodingCases[] = {
    {"Utf8WithoutMark", kUtf8,
     "\xEC\xB1\x85"
     "A"},
    {"Utf8Mark", "\xEF\xBB\xBF" + kUtf8,
     "\xEC\xB1\x85"
     "A"},
    {"Utf16LittleEndian", std::string("\xFF\xFE", 2) + kUtf16Le,
     "\xEC\xB1\x85"
     "A"},
    {"Utf16BigEndian", std::string("\xFE\xFF", 2) + kUtf16Be,
     "\xEC\xB1\x85"
     "A"},
    {"Utf16SurrogatePair",
     std::string("\xFF\xFE", 2) + std::string("[\0G\0]\0\n\0k\0=\0\x3D\xD8\x00\xDE", 16), "\xF0\x9F\x98\x80"},
    {"Utf16LoneSurrogate", std::string("\xFF\xFE", 2) + std::string("[\0G\0]\0\n\0k\0=\0\x3D\xD8x\0", 16),
     "\xEF\xBF\xBDx"},
    {"Utf32LittleEndian", std::string("\xFF\xFE\0\0", 4) + Utf32(U"[G]\nk = \U0001F600", false),
     "\xF0\x9F\x98\x80"},
    {"Utf32BigEndian", std::string("\0\0\xFE\xFF", 4) + Utf32(U"[G]\nk = \U0000CC45", true), "\xEC\xB1\x85"},
    {"InvalidUtf8BecomesReplacementCharacters",
     "[G]\nk = a\xFF"
     "b\xEC\xB1"
     "c",
     "a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD"
     "c"},
    {"EncodedSurrogateIsInvalidUtf8", "[G]\nk = \xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniEncodingTest, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileIoTest, AReadErrorIsLoggedAndKeepsWhatTheObjectHad) {
  // A regular file whose first byte cannot be read.
  fs::create_symlink("/proc/self/mem", PathOf("broken.ini"));
  IniFile ini;
  ini.Parse("k = v");
  size_t mark = Mark();
  ini.Load("broken.ini");
  EXPECT_EQ(ini.Get("k"), "v");
  auto logs = Logs(mark);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0], "log Impossible to open file: broken.ini.txt");
  EXPECT_TRUE(logs[1].starts_with("log warning: ")) << logs[1];
}

TEST_F(IniFileIoTest, ASaveThatCannotOpenItsFileIsLogged) {
  IniFile ini;
  ini.Set("k", "v");
  size_t mark = Mark();
  ini.Save("no/such/folder/cfg");
  // Save does not create missing folders, so not even the first part of the path may appear.
  EXPECT_FALSE(fs::exists(PathOf("no")));
  EXPECT_TRUE(FileEvents(mark).empty());
  auto logs = Logs(mark);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0], "log Impossible to save file: no/such/folder/cfg.txt");
  EXPECT_TRUE(logs[1].starts_with("log warning: ")) << logs[1];
}

TEST_F(IniFileIoTest, AFailedWriteLeavesTheOldFileWhole) {
  WriteBytes("cfg.txt", "old = kept\n");
  IniFile ini;
  // Far more than the 1000 bytes allowed below, so the write must fail part of the way through.
  ini.Set("new", std::string(100000, 'x'));
  size_t mark = Mark();
  {
    // The inner block ends the limit's lifetime before the checks, so it covers the save alone.
    testing_support::FileSizeLimit limit(1000);
    ini.Save("cfg");
  }
  EXPECT_EQ(ReadBytes("cfg.txt"), "old = kept\n");
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // Listing the whole folder shows that no partly written file is left, whatever its temporary
  // name was.
  EXPECT_EQ(names, (std::vector<std::string>{eng::FolderLock::kFileName, "cfg.txt"}));
  EXPECT_TRUE(FileEvents(mark).empty());
  auto logs = Logs(mark);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0], "log Impossible to save file: cfg.txt");
  EXPECT_TRUE(logs[1].starts_with("log warning: cannot write ")) << logs[1];
}

TEST_F(IniFileIoTest, SaveNeverWritesThroughALink) {
  testing_support::TempDir outside;
  std::ofstream(outside.path() + "/target.txt") << "target";
  // A link at the name an earlier version wrote to first is passed by; one at the file itself
  // is refused.
  fs::create_symlink(outside.path() + "/target.txt", PathOf("cfg.txt.tmp"));
  fs::create_symlink(outside.path() + "/target.txt", PathOf("linked.txt"));
  IniFile ini;
  ini.Set("k", "v");
  size_t mark = Mark();
  ini.Save("cfg");
  EXPECT_EQ(ReadBytes("cfg.txt"), "k = v\n");
  EXPECT_EQ(FileEvents(mark), (std::vector<std::string>{"file.write cfg.txt"}));
  ini.Save("linked");
  // The mark was taken before both saves, so finding the refusal at index 0 also shows that saving
  // "cfg" logged nothing.
  EXPECT_EQ(Logs(mark).at(0),
            "log error: refused: linked.txt below the persistent data folder is a symbolic link");
  EXPECT_EQ(Logs(mark).at(1), "log Impossible to save file: linked.txt");
  // Read through its real path: a save that followed either link would have changed this text, and
  // one that replaced a link would fail the two checks after it.
  std::ifstream target(outside.path() + "/target.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "target");
  EXPECT_TRUE(fs::is_symlink(PathOf("cfg.txt.tmp")));
  EXPECT_TRUE(fs::is_symlink(PathOf("linked.txt")));
}

TEST_F(IniFileIoTest, AFailedReplaceKeepsWhatWasThereAndDropsTheTemporaryFile) {
  // WriteBytes creates the parent folders of "inside", which is what makes "cfg.txt" a folder that
  // is not empty.
  WriteBytes("cfg.txt/inside", "precious");  // "cfg.txt" is a folder that cannot be replaced
  IniFile ini;
  ini.Set("k", "v");
  size_t mark = Mark();
  ini.Save("cfg");
  EXPECT_EQ(ReadBytes("cfg.txt/inside"), "precious");
  EXPECT_FALSE(fs::exists(PathOf("cfg.txt.tmp")));
  EXPECT_TRUE(FileEvents(mark).empty());
  EXPECT_EQ(Logs(mark).at(0), "log Impossible to save file: cfg.txt");
}

}  // namespace
