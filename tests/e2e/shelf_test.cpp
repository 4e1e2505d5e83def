// The shelf road of the runner on the demo content: from the main menu the train slides in, a
// drag centres book 01, it downloads, plays in the container scene, its back button reopens the
// shelf at book 01, and the trash and delete buttons remove it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "runner.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace fs = std::filesystem;

namespace {

class ShelfRoadTest : public ::testing::Test {
 protected:
  void Play() {
    RunnerOptions options = testing_support::ScenarioOptions("shelf.txt", dir_.path());
    options.log = true;  // the tests read the debug log
    auto run = testing_support::PlayScript(options, testing_support::ScenarioText("shelf.txt"));
    ASSERT_NE(run.code, -1) << run.trace;
    code_ = run.code;
    trace_ = run.trace;
    events_ = testing_support::WithoutTimes(trace_);
  }
  // The index of the first event from `from` on that matches, or the end.
  size_t Find(const std::string& pattern, size_t from = 0) const {
    std::regex re(pattern, std::regex::extended);
    for (size_t i = from; i < events_.size(); ++i)
      if (std::regex_search(events_[i], re)) return i;
    return events_.size();
  }
  int Count(const std::string& pattern) const {
    std::regex re(pattern, std::regex::extended);
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [&](const std::string& e) { return std::regex_search(e, re); }));
  }
  // The `show` trees printed, in order.
  std::vector<std::string> Shows() const {
    std::vector<std::string> out;
    for (size_t at = trace_.find("# qv_b_eng_sub1_Menu\n"); at != std::string::npos;
         at = trace_.find("# qv_b_eng_sub1_Menu\n", at + 1))
      out.push_back(trace_.substr(at, trace_.find("# DontDestroyOnLoad", at) - at));
    return out;
  }
  std::string SavedOnDisk(const std::string& key) const {
    std::ifstream in(dir_.path() + "/prefs.json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains(key) ? doc[key].get<std::string>() : "";
  }

  testing_support::TempDir dir_;
  int code_ = -1;
  std::string trace_;
  std::vector<std::string> events_;
};

TEST_F(ShelfRoadTest, SlideInDownloadPlayBackAndDelete) {
  Play();
  ASSERT_EQ(code_, 0) << trace_;
  EXPECT_EQ(Count(" error "), 0) << trace_;

  std::vector<std::string> scenes;
  for (auto& e : events_)
    if (e.rfind("scene ", 0) == 0) scenes.push_back(e);
  const std::vector<std::string> tail = {"scene qv_b_eng_Main",      "scene qv_b_eng_Loading",
                                         "scene qv_b_eng_sub1_Menu", "scene qv_b_eng_Contaner",
                                         "scene qv_b_eng_Loading",   "scene qv_b_eng_sub1_Menu"};
  ASSERT_GE(scenes.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(scenes.end() - 6, scenes.end()), tail);

  // First visit: the slide-in, then the drag that centres book 01.
  const size_t shelf = Find("^scene qv_b_eng_sub1_Menu$");
  const size_t slid = Find("^log Complete Move scrollView$", shelf);
  const size_t drag = Find("^log OnBeginDrag$", slid);
  const size_t select = Find("^sound.play Select ", drag);
  ASSERT_LT(select, events_.size());
  EXPECT_LT(Find("^sound.play bgm ", shelf), drag);
  EXPECT_LT(Find("^sound.play Drag ", drag), select);
  EXPECT_LT(Find("^log Comp$", drag), select);

  // The download: the info file, the bundle with the bar's progress, the files, the flags; the
  // trash button is back afterwards.
  const size_t bundle = Find("^file.write Data/01/qv_b_eng_sub1_book01.bundle$", select);
  ASSERT_LT(bundle, events_.size());
  EXPECT_LT(Find("^http GET .*/books/qv_b_eng_sub1_book01/AssetBundleInfo.txt\\?requestTime=", select),
            bundle);
  EXPECT_LT(Find("^log 0, [0-9.]+$", select), bundle);
  EXPECT_LT(Find("^log 모든 에셋번들 다운로드 완료$", bundle), Find("^scene qv_b_eng_Contaner$"));
  auto shows = Shows();
  ASSERT_EQ(shows.size(), 3u) << trace_;
  EXPECT_NE(shows[0].find("\n  Trash_Button [tap]\n"), std::string::npos) << shows[0];
  EXPECT_NE(shows[0].find("PlayIcon [tap]"), std::string::npos) << shows[0];

  // Played, then back: the shelf reopens at book 01 without the slide-in.
  const size_t back = Find("^scene qv_b_eng_sub1_Menu$", Find("^scene qv_b_eng_Contaner$"));
  ASSERT_LT(back, events_.size());
  EXPECT_EQ(Count("^log Complete Move scrollView$"), 1);
  EXPECT_LT(Find("^log Comp$", back), Find("^sound.play Select ", back));

  // Delete mode on book 01, then its delete button.
  EXPECT_NE(shows[1].find("X_Button [tap]"), std::string::npos) << shows[1];
  const size_t trash = Find("^log isX_ButtonActive : False$", back);
  const size_t gone = Find("^file.delete Data/01$", trash);
  ASSERT_LT(gone, events_.size());
  // The flags reach the disk before the first file goes.
  const size_t saved = Find("^prefs.save$", trash);
  EXPECT_LT(saved, Find("^file.delete ", trash));
  EXPECT_LT(saved, Find("^file.delete Data/01/qv_b_eng_sub1_book01.bundle$", trash));
  EXPECT_LT(Find("^file.delete Data/01/qv_b_eng_sub1_book01.bundle$", trash), gone);
  EXPECT_LT(Find("^file.delete Data/01/AssetBundleInfo.txt$", trash), gone);
  EXPECT_LT(gone, Find("^sound.play sub1_recycle 1.00 once$", gone));
  EXPECT_FALSE(fs::exists(dir_.path() + "/Data/01"));
  EXPECT_EQ(SavedOnDisk("bookDownLoad"), "[0,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(SavedOnDisk("bookVersion"), "[0,0,0,0,0,0,0,0,0,0]");
  // NoDownLoad: the download button is back, the play button and the trash button are gone.
  const size_t book01 = shows[2].find("\n        Book_01\n");
  const std::string item = shows[2].substr(book01, shows[2].find("\n        Book_02\n") - book01);
  EXPECT_NE(item.find("DownIcon [tap]"), std::string::npos) << item;
  EXPECT_EQ(item.find("PlayIcon"), std::string::npos) << item;
  EXPECT_EQ(shows[2].find("Trash_Button"), std::string::npos) << shows[2];
  EXPECT_EQ(shows[2].find("X_Button"), std::string::npos) << shows[2];
}

}  // namespace

namespace {

// The trash button, shown by a book downloaded off the centre, pressed while book 02 (not
// downloaded) is centred: no delete mode, and the click all the same.
TEST(ShelfRefusalTest, TheTrashButtonOnABookWithNothingToDeleteStillClicks) {
  testing_support::TempDir dir;
  RunnerOptions options = testing_support::DemoOptions(dir.path());
  options.log = true;
  const std::string oneWagon =
      "press ScrollView\ndrag 600 360\ndrag 400 360\ndrag 200 360\ndrag 70 360\nframes 30\nrelease\n"
      "until \"sound.play Select\" 3\n";
  auto run = testing_support::PlayScript(
      options, "until \"scene qv_b_eng_Intro\" 30\ngoto qv_b_eng_sub1_Menu\nuntil \"scene qv_b_eng_sub1_Menu\" 10\n"
               "until \"Complete Move scrollView\" 5\n" +
                   oneWagon + oneWagon +
                   "tap Canvas/ScrollView/ContentAnchor/Train/Book_01/Book_Front/Button/DownIcon\n"
                   "until \"file.write Data/01/qv_b_eng_sub1_book01.bundle\" 30\nframes 2\n"
                   "tap Trash_Button\nframes 30\nshow\n");
  ASSERT_EQ(run.code, 0) << run.trace;
  auto events = testing_support::WithoutTimes(run.trace);
  auto pressed = std::find(events.begin(), events.end(), "log isX_ButtonActive : False");
  ASSERT_NE(pressed, events.end()) << run.trace;
  ASSERT_NE(pressed + 1, events.end());
  EXPECT_EQ(*(pressed + 1), "sound.play BtnSnd 1.00 once");
  EXPECT_EQ(run.trace.find(" X_Button"), std::string::npos) << run.trace;  // no delete button shown
}

}  // namespace
