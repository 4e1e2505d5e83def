// Book 01 read end to end in the runner (--open-book 1), driven by its scenario.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "reader/BookTables.h"
#include "runner.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

class Book01RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunnerOptions options = testing_support::DemoOptions(dir_.path());
    options.openBook = 1;
    options.log = true;
    std::string script = testing_support::ScenarioText("read_book01.txt");
    ASSERT_FALSE(script.empty());
    auto run = testing_support::PlayScript(options, script);
    ASSERT_NE(run.code, -1) << run.trace;
    code_ = run.code;
    trace_ = run.trace;
    events_ = testing_support::WithoutTimes(trace_);
  }
  std::vector<std::string> Matching(const std::string& pattern) const {
    std::regex re(pattern, std::regex::extended);
    std::vector<std::string> out;
    for (auto& e : events_)
      if (std::regex_search(e, re)) out.push_back(e);
    return out;
  }
  // The first of `wanted` that does not follow the ones before it in the trace; empty if all do.
  std::string FirstOutOfOrder(const std::vector<std::string>& wanted) const {
    size_t at = 0;
    for (auto& w : wanted) {
      while (at < events_.size() && events_[at] != w) ++at;
      if (at == events_.size()) return w;
      ++at;
    }
    return "";
  }

  testing_support::TempDir dir_;
  int code_ = -1;
  std::vector<std::string> events_;
  std::string trace_;
};

TEST_F(Book01RunnerTest, ReadsFromTheFirstPageToTheLast) {
  ASSERT_EQ(code_, 0) << trace_;
  EXPECT_EQ(Matching("^error"), std::vector<std::string>{}) << trace_;
  const std::string star = "highlight.on Book/qv_b_eng_sub1_book01/UI/";
  const BookTables& t = BookTablesOf(1);
  // Each page's lines with their captions, the touch, the after-state word, the last line and
  // the go-on signal, pages in order.
  std::vector<std::string> story;
  for (int i = 0; i < 5; ++i) {
    std::string n = std::to_string(i + 2);
    story.insert(
        story.end(),
        {"log currentPageNum: " + std::to_string(i), "caption " + t.captions.at(PageSoundKey(i, "_na01")),
         "sound.play " + n + "_1 1.00 once", "sound.play " + PageSoundKey(i, "_fx") + " 1.00 once",
         "caption " + t.captions.at(PageSoundKey(i, "_na03")), "sound.play " + n + "_3 1.00 once",
         "caption.off", "sound.play PopupWord 1.00 once", "sound.play " + n + "_4 1.00 once"});
    if (i < 4) story.push_back(star + "RightBtn/Star");
  }
  story.insert(story.end(),
               {"sound.play End 1.00 once", star + "BackBtn/Star", "sound.play BtnSnd 1.00 once"});
  EXPECT_EQ(FirstOutOfOrder(story), "") << trace_;

  // Forward, back one page during page 4's opening, and on.
  std::vector<std::string> turns;
  for (auto& e : Matching("^log currentPageNum: ")) turns.push_back(e.substr(e.rfind(' ') + 1));
  EXPECT_EQ(turns, (std::vector<std::string>{"0", "1", "2", "3", "2", "3", "4"}));
  // Page 1 heard both opening lines; page 2 was touched during its first.
  EXPECT_EQ(Matching("^caption Which fork do you want[?]$").size(), 1u);
  EXPECT_EQ(Matching("^sound.play 3_2 ").size(), 0u);
  // Page 3: its first visit, the replay after the touch, the return from page 4.
  EXPECT_EQ(Matching("^sound.play 4_1 ").size(), 3u);
  // The music plays once, looped, through every turn and replay.
  EXPECT_EQ(Matching("^sound.play bgm_01 ").size(), 1u);
  EXPECT_EQ(Matching("^sound.stop bgm_01").size(), 0u);
  // Without the app around it the back button only clicks.
  EXPECT_EQ(Matching("^scene "), std::vector<std::string>{"scene open_qv_b_eng_sub1_book01"});
}

TEST(OpenBookOptionTest, AnUnknownBookFailsToStartWithAReason) {
  testing_support::TempDir dir;
  for (int book : {-1, 2, 11}) {
    RunnerOptions options = testing_support::DemoOptions(dir.path());
    options.openBook = book;
    std::ostringstream out;
    AppRunner runner(options, out);
    std::string error;
    EXPECT_FALSE(runner.Start(error)) << book;
    EXPECT_FALSE(error.empty()) << book;
  }
}

}  // namespace
