// The runner on the demo content with its own local service, driven by scenarios.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runner.h"
#include "support/fixture.h"

namespace {

class RunnerTest : public ::testing::Test {
 protected:
  struct Result {
    int code;
    std::string trace;
  };
  Result Play(const std::string& script, RunnerOptions options = {}) {
    options.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
    options.dataDir = dir_.path();
    std::ostringstream out;
    AppRunner runner(options, out);
    std::string error;
    if (!runner.Start(error)) return {-1, error};
    std::istringstream in(script);
    int code = runner.RunScript(in, false);
    return {code, out.str()};
  }
  static bool Has(const std::string& trace, const std::string& text) { return trace.find(text) != std::string::npos; }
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
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/assets/scenarios/startup.txt");
  std::stringstream script;
  script << in.rdbuf();
  auto r = Play(script.str());
  ASSERT_EQ(r.code, 0) << r.trace;
  EXPECT_TRUE(Has(r.trace, "BackCanvas\n"));  // shown by `show` while the popup is open
  EXPECT_TRUE(Has(r.trace, "YesBtn [tap]"));
  EXPECT_TRUE(Has(r.trace, " quit\n"));
}

TEST_F(RunnerTest, OfflineStartMakesNoRequest) {
  RunnerOptions o;
  o.offline = true;
  auto r = Play("until \"scene qv_b_eng_Intro\" 1\n", o);
  ASSERT_EQ(r.code, 0) << r.trace;
  EXPECT_FALSE(Has(r.trace, " http "));
}

TEST_F(RunnerTest, BadCommandsFailWithAReason) {
  for (const char* script : {"jump\n", "tap Nowhere/At/All\n", "until \"never happens\" 0.5\n", "wait soon\n"}) {
    auto r = Play(script);
    EXPECT_EQ(r.code, 1) << script;
  }
}

}  // namespace
