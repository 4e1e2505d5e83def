// The runner on the demo content with its own local service, driven by scenarios.
#include "runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/fixture.h"
#include "support/scenario.h"

namespace {

class RunnerTest : public ::testing::Test {
 protected:
  struct Result {
    int code;
    std::string trace;
  };
  Result Play(const std::string& script, RunnerOptions options = {}) {
    RunnerOptions demo = testing_support::DemoOptions(dir_.path());
    options.contentRoot = demo.contentRoot;
    options.dataDir = demo.dataDir;
    auto run = testing_support::PlayScript(options, script);
    return {run.code, run.trace};
  }
  static bool Has(const std::string& trace, const std::string& text) {
    return trace.find(text) != std::string::npos;
  }
  testing_support::TempDir dir_;
};

TEST_F(RunnerTest, StartUpRoadReachesTheIntroThroughTheLocalService) {
  auto r = Play("until \"scene qv_b_eng_Intro\" 30\n");
  ASSERT_EQ(r.code, 0) << r.trace;
  EXPECT_TRUE(Has(r.trace, "scene qv_b_eng_Splash\n"));
  EXPECT_TRUE(Has(r.trace, " http GET http://127.0.0.1:"));
  EXPECT_TRUE(Has(r.trace, "/service/version.aspx?appid=1017 ok "));
  EXPECT_TRUE(Has(r.trace, "/service/list.aspx?appid=1017 ok "));
  EXPECT_TRUE(Has(r.trace, "scene qv_b_eng_Intro\n"));
}

TEST_F(RunnerTest, ExitPopupOpensClosesAndQuits) {
  auto r = Play(testing_support::ScenarioText("startup.txt"));
  ASSERT_EQ(r.code, 0) << r.trace;
  EXPECT_TRUE(Has(r.trace, "BackCanvas\n"));  // shown by `show` while the popup is open
  EXPECT_TRUE(Has(r.trace, "YesBtn [tap]"));
  EXPECT_TRUE(Has(r.trace, " quit\n"));
}

// Lines of a trace as time and event, "<time> <kind> <details>".
std::vector<std::pair<double, std::string>> Lines(const std::string& trace) {
  std::vector<std::pair<double, std::string>> out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    size_t sp = line.find(' ');
    if (sp == std::string::npos) continue;
    try {
      out.emplace_back(std::stod(line.substr(0, sp)), line.substr(sp + 1));
    } catch (const std::exception&) {
      // `show` output and other lines without a time
    }
  }
  return out;
}

TEST_F(RunnerTest, HomeButtonClicksThenChangesSceneAfterTheClick) {
  auto r = Play(testing_support::ScenarioText("home_back.txt"));
  ASSERT_EQ(r.code, 0) << r.trace;
  // The clicks and scenes after the intro, in order, with the click's length (0.4 s) between
  // the home button's click and the scene change it starts.
  const std::string click = "sound.play BtnSnd 1.00 once";
  std::vector<std::pair<double, std::string>> road;
  bool afterIntro = false;
  for (auto& [t, e] : Lines(r.trace)) {
    if (e == "scene qv_b_eng_Intro") afterIntro = true;
    if (afterIntro && (e.rfind("scene ", 0) == 0 || e == click)) road.emplace_back(t, e);
  }
  std::vector<std::string> events;
  for (auto& [t, e] : road) events.push_back(e);
  ASSERT_EQ(events, (std::vector<std::string>{"scene qv_b_eng_Intro", "scene qv_b_eng_Main",
                                              click,  // sound on again; turning it off played nothing
                                              click, "scene qv_b_eng_Loading", "scene qv_b_eng_sub2_Menu",
                                              click, "scene qv_b_eng_Loading", "scene qv_b_eng_Main"}))
      << r.trace;
  EXPECT_GE(road[7].first - road[6].first, 0.4 - 1e-9);
  EXPECT_LT(road[7].first - road[6].first, 0.6);
}

TEST_F(RunnerTest, OfflineStartMakesNoRequest) {
  RunnerOptions o;
  o.offline = true;
  auto r = Play("until \"scene qv_b_eng_Intro\" 1\n", o);
  ASSERT_EQ(r.code, 0) << r.trace;
  EXPECT_FALSE(Has(r.trace, " http "));
}

TEST_F(RunnerTest, BadCommandsFailWithAReason) {
  for (const char* script :
       {"jump\n", "tap Nowhere/At/All\n", "until \"never happens\" 0.5\n", "wait soon\n"}) {
    auto r = Play(script);
    EXPECT_EQ(r.code, 1) << script;
  }
}

TEST_F(RunnerTest, UntilLooksAtEachLineAfterTheLastMatch) {
  // The first frame writes the splash scene's line, then the saved preferences'.
  struct Case {
    const char* script;
    int code;
  };
  for (const Case& c : {
           Case{"until \"scene qv_b_eng_Splash\" 1\nuntil \"prefs.save\" 0\n", 0},  // later in the same frame
           Case{"until \"prefs.save\" 1\nuntil \"scene qv_b_eng_Splash\" 0.2\n", 1},  // earlier: not new
           Case{"until \"scene qv_b_eng_Splash\" 1\nuntil \"scene qv_b_eng_Splash\" 0.2\n", 1},  // matched once
       }) {
    auto r = Play(c.script);
    EXPECT_EQ(r.code, c.code) << c.script << r.trace;
  }
}

TEST_F(RunnerTest, HelpListsTheCommands) {
  auto r = Play("help\n");
  ASSERT_EQ(r.code, 0) << r.trace;
  for (const char* command : {"wait SECONDS", "tap PATH", "until PATTERN [SECONDS]", "goto SCENE", "quit"})
    EXPECT_TRUE(Has(r.trace, command)) << command;
}

}  // namespace
