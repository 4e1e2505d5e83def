// The menu roads of the runner on the demo content: from the splash through the intro to the
// main menu, its four buttons, the song menu's video, return and play-all, the title song, the
// shelf.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runner.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

class MenuRoadTest : public ::testing::Test {
 protected:
  // The trace lines of the given kinds, without their times.
  std::vector<std::string> Play(const std::string& scenarioFile, const std::vector<std::string>& kinds) {
    RunnerOptions options = testing_support::ScenarioOptions(scenarioFile, dir_.path());
    options.log = true;  // the tests read the debug log
    auto run = testing_support::PlayScript(options, testing_support::ScenarioText(scenarioFile));
    EXPECT_NE(run.code, -1) << run.trace;
    code_ = run.code;
    trace_ = run.trace;
    return testing_support::OfKinds(trace_, kinds);
  }
  bool Has(const std::string& text) const { return trace_.find(text) != std::string::npos; }

  testing_support::TempDir dir_;
  int code_ = -1;
  std::string trace_;
};

TEST_F(MenuRoadTest, SplashToEveryMenuAndBack) {
  auto road = Play("menus.txt", {"scene", "video.open", "video.end"});
  ASSERT_EQ(code_, 0) << trace_;
  const std::string L = "scene qv_b_eng_Loading";
  auto open = [](const std::string& f) { return "video.open " + f; };
  auto song = [](int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "qv_b_eng_mg_song%02d_1M.mp4", n);
    return std::string(buf);
  };
  std::vector<std::string> expected = {"scene qv_b_eng_Permission",
                                       "scene qv_b_eng_Splash",
                                       "scene qv_b_eng_Intro",
                                       open("qv_b_eng_intro.mp4"),
                                       "video.end",
                                       "scene qv_b_eng_Main",  // the intro's end, directly
                                       L,
                                       "scene qv_b_eng_sub3_Menu",
                                       L,
                                       "scene qv_b_eng_Main",  // chants, home
                                       L,
                                       "scene qv_b_eng_sub2_Menu",  // songs
                                       L,
                                       "scene qv_b_eng_Video",
                                       open(song(4)),
                                       "video.end",  // song 4 to its end popup
                                       L,
                                       "scene qv_b_eng_sub2_Menu",  // back: reopened at song 4...
                                       L,
                                       "scene qv_b_eng_Video",
                                       open(song(4)),  // ...whose item answers at once
                                       L,
                                       "scene qv_b_eng_sub2_Menu",
                                       L,
                                       "scene qv_b_eng_Video"};  // back, play-all
  for (int n = 1; n <= 10; ++n) {
    expected.push_back(open(song(n)));
    expected.push_back("video.end");
  }
  for (const std::string& e :
       {open(song(1)), L, std::string("scene qv_b_eng_sub2_Menu"), L, std::string("scene qv_b_eng_Main"), L,
        std::string("scene qv_b_eng_Video"), open("qv_b_eng_titleSong.mp4"), std::string("video.end"), L,
        std::string("scene qv_b_eng_Main"), L, std::string("scene qv_b_eng_sub1_Menu")})
    expected.push_back(e);
  EXPECT_EQ(road, expected) << trace_;
  // The menu reopened at song 4; no step failed on the way.
  EXPECT_TRUE(Has(" log SetIsSecondVisit: True, 3, -1304\n"));
  EXPECT_FALSE(Has(" error "));
}

TEST_F(MenuRoadTest, ChantMenuPlaysAChant) {
  auto road = Play("chants.txt", {"scene", "video.open", "video.end", "sound.play"});
  ASSERT_EQ(code_, 0) << trace_;
  auto from = std::find(road.begin(), road.end(), "scene qv_b_eng_sub3_Menu");
  ASSERT_NE(from, road.end());
  std::vector<std::string> rest(from, road.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"scene qv_b_eng_sub3_Menu", "sound.play sub3_bgm 1.00 loop",
                                            "sound.play sub3_drag 1.00 once", "sound.play BtnSnd 1.00 once",
                                            "scene qv_b_eng_Loading", "scene qv_b_eng_Video",
                                            "video.open qv_b_eng_chant02_1M.mp4", "video.end"}))
      << trace_;
}

}  // namespace
