/*
 * Checks how JSON text is read and how the preference store copes with what it finds on disk. The
 * first tests hand documents straight to the parser and look at its conversions and lookups. The
 * others run an engine through the fixture, save or plant a file, restart, and compare the values,
 * the trace events and the files left in the folder. A planted file counts only when it is written
 * before the engine that should read it is made, so those tests drop or restart the engine around
 * the write.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/services/json.h"
#include "support/fixture.h"

using eng::JsonNode;
namespace fs = std::filesystem;

namespace {

// One document and the three readings expected of the same node. They are kept apart because they
// can disagree: a node may read as 0 and still be true, or be false and still carry text.
struct ReadCase {
  const char* doc;
  int asInt;
  bool asBool;
  const char* value;
};
// gtest finds this overload through the type's namespace and names a failing case by its document;
// without it the struct would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.doc; }

class JsonReads : public ::testing::TestWithParam<ReadCase> {};

// The reader reads the "v" key of each document.
TEST_P(JsonReads, LenientConversions) {
  JsonNode n = JsonNode::Parse(GetParam().doc)["v"];
  EXPECT_EQ(n.AsInt(), GetParam().asInt);
  EXPECT_EQ(n.AsBool(), GetParam().asBool);
  EXPECT_EQ(n.Value(), GetParam().value);
}

// A fraction or a number past the range of an int reads as 0 but stays true, and its text keeps
// every digit: 99999999999 gives 0, true, "99999999999". Among the texts only "False" and the
// empty one are false, so "yes" is true. A missing key, a null and a list asked for a key give the
// same result: 0, false and empty text.
INSTANTIATE_TEST_SUITE_P(Cases, JsonReads,
                         ::testing::Values(ReadCase{R"({"v": 18})", 18, true, "18"},
                                           ReadCase{R"({"v": 18.5})", 0, true, "18.5"},
                                           ReadCase{R"({"v": "17"})", 17, true, "17"},
                                           ReadCase{R"({"v": "TRUE"})", 0, true, "TRUE"},
                                           ReadCase{R"({"v": "False"})", 0, false, "False"},
                                           ReadCase{R"({"v": "yes"})", 0, true, "yes"},
                                           ReadCase{R"({"v": ""})", 0, false, ""},
                                           ReadCase{R"({"w": 1})", 0, false, ""},
                                           ReadCase{R"({"v": null})", 0, false, ""},
                                           ReadCase{R"({"v": 99999999999})", 0, true, "99999999999"},
                                           ReadCase{R"([1, 2])", 0, false, ""}));

// A failed parse gives a node that tests false, and each lookup through it gives another such
// node, so a chain of keys and indexes needs no check between its steps. An index past the end of
// a real list, 5 in a list of three, behaves the same way.
TEST(JsonReader, UnreadableTextIsNoValueAndLookupsThroughItAreSafe) {
  JsonNode n = JsonNode::Parse("<html>");
  EXPECT_FALSE(n);
  EXPECT_FALSE(n["a"][3]["b"]);
  EXPECT_EQ(n.Count(), 0);
  EXPECT_EQ(JsonNode::Parse("[1,2,3]")[5].Value(), "");
}

class SaveHelperTest : public testing_support::EngineTest {};

// The stored form has no spaces, which is why the text is compared exactly. A missing key gives
// the fallback without an error event, while a key that exists with unusable text gives the
// fallback and one error.
TEST_F(SaveHelperTest, IntArraysAreCompactTextAndDamageGivesTheFallback) {
  eng::SaveHelper::SaveIntArray("k", {1, 0, 2});
  EXPECT_EQ(eng::PlayerPrefs::GetString("k"), "[1,0,2]");
  EXPECT_EQ(eng::SaveHelper::LoadIntArray("k", {}), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(eng::SaveHelper::LoadIntArray("missing", {9}), (std::vector<int>{9}));
  EXPECT_TRUE(EventsOf({"error"}).empty());
  // The reasons fall into three groups: the text is no array, an entry is no integer, or an entry
  // is an integer outside the range of an int. 2147483648 and -2147483649 lie one step past either
  // end, and 18446744073709551615 is the largest unsigned 64-bit value, which would turn into -1
  // if it were simply cut down to an int.
  const std::pair<const char*, const char*> bad[] = {
      {"", "not a JSON array"},
      {"nope", "not a JSON array"},
      {"{\"a\":1}", "not a JSON array"},
      {"[1,\"x\"]", "an entry that is not an integer"},
      {"[1.5]", "an entry that is not an integer"},
      {"[2147483648]", "an entry beyond the range of an int"},
      {"[-2147483649]", "an entry beyond the range of an int"},
      {"[18446744073709551615]", "an entry beyond the range of an int"},
  };
  for (const auto& [text, why] : bad) {
    SCOPED_TRACE(text);
    // Each text gets a key of its own because damage is reported once per key. The empty text
    // gives plain "k", so it replaces the good array saved above.
    const std::string key = std::string("k") + text;
    eng::PlayerPrefs::SetString(key, text);
    // Marked after the write, so only what the load itself records is compared.
    size_t mark = Mark();
    EXPECT_EQ(eng::SaveHelper::LoadIntArray(key, {9}), (std::vector<int>{9}));
    EXPECT_EQ(EventsOf({"error"}, mark),
              std::vector<std::string>{"error PlayerPrefs: the saved value of \"" + key + "\" is damaged (" + why + ")"});
    // Reported once.
    mark = Mark();
    eng::SaveHelper::LoadIntArray(key, {9});
    EXPECT_TRUE(EventsOf({"error"}, mark).empty());
  }
  EXPECT_EQ(eng::SaveHelper::LoadIntArray("limits", {}), std::vector<int>{});
  eng::PlayerPrefs::SetString("limits", "[2147483647,-2147483648]");
  // Both ends of the range load unchanged. The digits 2147483648 do not fit an int, so the literal
  // has a wider type before the minus is applied; the braces accept it because the constant result
  // does fit.
  EXPECT_EQ(eng::SaveHelper::LoadIntArray("limits", {}), (std::vector<int>{2147483647, -2147483648}));
}

TEST_F(SaveHelperTest, PreferencesSurviveARestartAndADamagedFileStartsEmpty) {
  eng::PlayerPrefs::SetString("a", "1");
  eng::PlayerPrefs::Save();
  EXPECT_TRUE(HasEvent("^prefs.save$"));
  Restart();
  EXPECT_EQ(eng::PlayerPrefs::GetString("a"), "1");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the restart reads the file.
  std::ofstream(services().prefsFile()) << "{broken";
  Restart();
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(HasEvent("^error PlayerPrefs: the preference file .* is damaged"));
}

// Puts nine kinds of unusable store in the place of the preference file, one after another in the
// same folder. Each must be reported, moved aside as it is and replaced by an empty store that can
// be saved again. The copies pile up, which lets the end of the test check that no later one
// overwrote an earlier one.
TEST_F(SaveHelperTest, ADamagedStoreIsReportedToTheTraceAndKeptAside) {
  const std::string file = dir_.path() + "/prefs.json";
  testing_support::TempDir outside;
  const std::string elsewhere = outside.path() + "/store.json";
  std::ofstream(elsewhere) << R"({"a": "1"})";
  // Returns a writer to be run later. The bytes are captured by copy because the parameter is gone
  // by then; the path is captured by reference and outlives every writer.
  auto text = [&](std::string bytes) {
    return [&file, bytes] { std::ofstream(file, std::ios::binary) << bytes; };
  };
  struct Damage {
    const char* name;
    std::function<void()> make;
    // The tail of the reason as it stands just before the closing bracket of the message. Some
    // begin with a colon because the trace puts more text in front of them, and the check looks
    // only for this part.
    const char* why;
    fs::file_type kept;
  };
  const Damage damages[] = {
      {"not JSON", text("{broken"), "not a JSON object", fs::file_type::regular},
      {"a list", text("[1, 2]"), "not a JSON object", fs::file_type::regular},
      {"empty", text(""), "not a JSON object", fs::file_type::regular},
      {"trailing text", text("{\"a\": \"1\"} trailing"), "not a JSON object", fs::file_type::regular},
      {"past its cap",
       [&] {
         std::ofstream(file) << R"({"a": "1"})";
         // 128 MiB against a cap of 1 MiB. The file begins with a well-formed store, so being able
         // to read its start is not enough to have it accepted.
         fs::resize_file(file, uint64_t{128} << 20);  // sparse
       },
       ": larger than 1048576 bytes", fs::file_type::regular},
      {"a link to a store elsewhere", [&] { fs::create_symlink(elsewhere, file); }, ": a symbolic link",
       fs::file_type::symlink},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, ": a symbolic link",
       fs::file_type::symlink},
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, ": a named pipe", fs::file_type::fifo},
      {"a folder", [&] { fs::create_directory(file); }, ": a folder", fs::file_type::directory},
  };
  std::vector<std::string> kept;
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // The engine goes first, then whatever the round before saved under this name. The links, the
    // pipe and the folder can only be created where nothing exists yet, and removing a link leaves
    // its target alone.
    engine_.reset();
    fs::remove(file);
    d.make();
    Restart();
    // As the runner attaches its output: after the engine is made.
    std::ostringstream out;
    engine().trace().AddSink(&out);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("a"));
    // The first copy has no number and the later ones count from 2: with one copy kept the size is
    // 1 and the name ends in ".damaged.2", and the ninth case ends in ".damaged.9".
    const std::string aside = file + (kept.empty() ? ".damaged" : ".damaged." + std::to_string(kept.size() + 1));
    EXPECT_NE(out.str().find(" error PlayerPrefs: the preference file " + file + " is damaged ("), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(std::string(d.why) + "); kept as " + aside + "; starting empty"), std::string::npos)
        << out.str();
    // Reads the type of the entry itself without following a link, so a link must still be a link
    // after the move and a pipe still a pipe.
    EXPECT_EQ(fs::symlink_status(aside).type(), d.kept);
    // Saving works again: a store of its own takes the place.
    eng::PlayerPrefs::SetString("IsInit", "True");
    eng::PlayerPrefs::Save();
    // Had the save written through a link, the link would still be here; asking for the entry's
    // own type shows that a plain file took its place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(EventsOf({"prefs.save", "error"}).back(), "prefs.save");
    kept.push_back(aside);
  }
  // Every damaged copy is still there under its own name; a link was moved, never followed.
  EXPECT_EQ(testing_support::ReadFileBytes(file + ".damaged"), "{broken");
  // The numbers follow the order of the table: the fourth case is the trailing text and the sixth
  // is the link to the other store, whose contents must not have changed.
  EXPECT_EQ(testing_support::ReadFileBytes(file + ".damaged.4"), "{\"a\": \"1\"} trailing");
  EXPECT_EQ(fs::read_symlink(file + ".damaged.6"), elsewhere);
  EXPECT_EQ(testing_support::ReadFileBytes(elsewhere), R"({"a": "1"})");
  Restart();
  EXPECT_EQ(eng::PlayerPrefs::GetString("IsInit"), "True") << "the defaults written after the damage";
}

// A store that parses but holds values other than text loses only those values. "bookDownLoad"
// stays because its list is written as a text, while "list" holds a real list and is dropped.
TEST_F(SaveHelperTest, ValuesOfTheWrongTypeAreReportedAndSetAsideTheOthersKept) {
  const std::string file = dir_.path() + "/prefs.json";
  const std::string stored = R"({"IsInit": true, "IsMute": "False", "n": 5, "list": ["1"], "bookDownLoad": "[1,0]"})";
  engine_.reset();
  std::ofstream(file) << stored;
  Restart();
  std::ostringstream out;
  engine().trace().AddSink(&out);
  EXPECT_EQ(eng::PlayerPrefs::GetString("IsMute"), "False");
  EXPECT_EQ(eng::PlayerPrefs::GetString("bookDownLoad"), "[1,0]");
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("IsInit"));
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("n"));
  // The names come in sorted order, not in the order of the file, where "n" stands before "list".
  EXPECT_NE(out.str().find(" error PlayerPrefs: the preference file " + file +
                           " holds values that are not text (IsInit, list, n); they are left out, a copy kept as " +
                           file + ".damaged; the other values are kept\n"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(testing_support::ReadFileBytes(file + ".damaged"), stored);
  // A later damage of a value read from the same file keeps no second copy.
  eng::PlayerPrefs::SetString("IsMute", "x");
  // For a value that never came from a set-aside file the report ends after the reason, as in the
  // array test above. Here a copy was already made when the file was read, so the report points to
  // it and no second one appears.
  eng::PlayerPrefs::ReportDamaged("IsMute", "not a flag");
  EXPECT_NE(out.str().find(" error PlayerPrefs: the saved value of \"IsMute\" is damaged (not a flag); a copy of "
                           "the preference file is kept as " + file + ".damaged\n"),
            std::string::npos)
      << out.str();
  EXPECT_FALSE(fs::exists(file + ".damaged.2"));
}

// Leftovers of interrupted saves are deleted by the first save, and only those that belong to this
// store.
TEST_F(SaveHelperTest, WhatKilledSavesLeftIsRemovedBeforeTheFirstSave) {
  engine_.reset();
  const std::vector<std::string> stale = {".prefs.json..tmp-77-0", ".prefs.json.tmp-77-1", ".prefs.json.tmp3",
                                          ".prefs.json.tmp"};
  // Near misses that must survive: a temporary of another file, a name without the leading dot,
  // and a name that merely begins like the store's.
  const std::vector<std::string> others = {".other.json..tmp-1-1", "prefs.json.tmp", ".prefs.jsonx.tmp1"};
  for (auto& name : stale) std::ofstream(dir_.path() + "/" + name) << "half";
  for (auto& name : others) std::ofstream(dir_.path() + "/" + name) << "mine";
  Restart();
  eng::PlayerPrefs::SetString("a", "1");
  eng::PlayerPrefs::Save();
  auto events = EventsOf({"file.delete", "prefs.save"});
  // One delete for each stale name plus the save itself, five events in all; the save comes last,
  // so the cleaning is done before the new file is in place.
  ASSERT_EQ(events.size(), stale.size() + 1);
  EXPECT_EQ(events.back(), "prefs.save");
  for (auto& name : stale) EXPECT_FALSE(fs::exists(dir_.path() + "/" + name)) << name;
  for (auto& name : others) EXPECT_TRUE(fs::exists(dir_.path() + "/" + name)) << name;
}

// Nothing calls Save here, so the value can only reach the disk through Quit, which has to write
// before it records the quit.
TEST_F(SaveHelperTest, QuittingWritesTheStoreToDisk) {
  eng::PlayerPrefs::SetString("late", "x");
  eng::Application::Quit();
  EXPECT_EQ(EventsOf({"prefs.save", "quit"}), (std::vector<std::string>{"prefs.save", "quit"}));
  Restart();
  EXPECT_EQ(eng::PlayerPrefs::GetString("late"), "x");
}

}  // namespace
