#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/services/json.h"
#include "support/fixture.h"

using eng::JsonNode;

namespace {

struct ReadCase {
  const char* doc;
  int asInt;
  bool asBool;
  const char* value;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.doc; }

class JsonReads : public ::testing::TestWithParam<ReadCase> {};

// The reader reads the "v" key of each document.
TEST_P(JsonReads, LenientConversions) {
  JsonNode n = JsonNode::Parse(GetParam().doc)["v"];
  EXPECT_EQ(n.AsInt(), GetParam().asInt);
  EXPECT_EQ(n.AsBool(), GetParam().asBool);
  EXPECT_EQ(n.Value(), GetParam().value);
}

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

TEST(JsonReader, UnreadableTextIsNoValueAndLookupsThroughItAreSafe) {
  JsonNode n = JsonNode::Parse("<html>");
  EXPECT_FALSE(n);
  EXPECT_FALSE(n["a"][3]["b"]);
  EXPECT_EQ(n.Count(), 0);
  EXPECT_EQ(JsonNode::Parse("[1,2,3]")[5].Value(), "");
}

class SaveHelperTest : public testing_support::EngineTest {};

TEST_F(SaveHelperTest, IntArraysAreCompactTextAndDamageGivesTheFallback) {
  eng::SaveHelper::SaveIntArray("k", {1, 0, 2});
  EXPECT_EQ(eng::PlayerPrefs::GetString("k"), "[1,0,2]");
  EXPECT_EQ(eng::SaveHelper::LoadIntArray("k", {}), (std::vector<int>{1, 0, 2}));
  for (const char* bad : {"", "nope", "{\"a\":1}", "[1,\"x\"]", "[1.5]"}) {
    eng::PlayerPrefs::SetString("k", bad);
    EXPECT_EQ(eng::SaveHelper::LoadIntArray("k", {9}), (std::vector<int>{9})) << bad;
  }
}

TEST_F(SaveHelperTest, PreferencesSurviveARestartAndADamagedFileStartsEmpty) {
  eng::PlayerPrefs::SetString("a", "1");
  eng::PlayerPrefs::Save();
  EXPECT_TRUE(HasEvent("^prefs.save$"));
  Restart();
  EXPECT_EQ(eng::PlayerPrefs::GetString("a"), "1");
  std::ofstream(services().prefsFile()) << "{broken";
  Restart();
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(HasEvent("^error PlayerPrefs: the preference file .* is damaged"));
}

TEST_F(SaveHelperTest, ADamagedStoreIsReportedToTheTraceAndKeptAside) {
  const std::string file = dir_.path() + "/prefs.json";
  const char* damages[] = {"{broken", "[1, 2]", "", "{\"a\": \"1\"} trailing"};
  std::vector<std::string> kept;
  for (const char* damage : damages) {
    SCOPED_TRACE(damage);
    std::ofstream(file, std::ios::binary) << damage;
    Restart();
    // As the runner attaches its output: after the engine is made.
    std::ostringstream out;
    engine().trace().AddSink(&out);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("a"));
    EXPECT_NE(out.str().find(" error PlayerPrefs: the preference file " + file + " is damaged; kept as "),
              std::string::npos)
        << out.str();
    eng::PlayerPrefs::SetString("IsInit", "True");
    eng::PlayerPrefs::Save();
    kept.push_back(damage);
    // Every damaged copy so far is still there, each under its own name.
    std::vector<std::string> names = {file + ".damaged"};
    for (size_t n = 2; n <= kept.size(); ++n) names.push_back(file + ".damaged." + std::to_string(n));
    for (size_t i = 0; i < kept.size(); ++i) {
      std::ifstream in(names[i], std::ios::binary);
      ASSERT_TRUE(in) << names[i];
      std::stringstream bytes;
      bytes << in.rdbuf();
      EXPECT_EQ(bytes.str(), kept[i]);
    }
  }
  Restart();
  EXPECT_EQ(eng::PlayerPrefs::GetString("IsInit"), "True") << "the defaults written after the damage";
}

TEST_F(SaveHelperTest, QuittingWritesTheStoreToDisk) {
  eng::PlayerPrefs::SetString("late", "x");
  eng::Application::Quit();
  EXPECT_EQ(EventsOf({"prefs.save", "quit"}), (std::vector<std::string>{"prefs.save", "quit"}));
  Restart();
  EXPECT_EQ(eng::PlayerPrefs::GetString("late"), "x");
}

}  // namespace
