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
    read_ = testing_support::ReadBook(1, dir_.path());
    ASSERT_NE(read_.code, -1) << read_.trace;
    code_ = read_.code;
    trace_ = read_.trace;
  }
  std::vector<std::string> Matching(const std::string& pattern) const {
    return testing_support::Matching(read_.events, pattern);
  }
  std::string FirstOutOfOrder(const std::vector<std::string>& wanted) const {
    return testing_support::FirstOutOfOrder(read_.events, wanted);
  }

  testing_support::TempDir dir_;
  testing_support::BookRead read_;
  int code_ = -1;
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
  EXPECT_EQ(testing_support::PageTurns(read_.events),
            (std::vector<std::string>{"0", "1", "2", "3", "2", "3", "4"}));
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

TEST(Book01FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      1, {"scene qv_b_eng_sub1_Menu", "file.write Data/01/qv_b_eng_sub1_book01.bundle", "scene qv_b_eng_Contaner",
          "sound.play 2_1 1.00 once", "sound.play 6_4 1.00 once", "sound.play End 1.00 once",
          "highlight.on Scene_Controll/qv_b_eng_sub1_book01/UI/BackBtn/Star"}));
}

TEST(OpenBookOptionTest, AnUnknownBookOrOneWithoutContentFailsToStartWithAReason) {
  testing_support::TempDir dir, empty;
  for (int book : {-1, 11, 1}) {
    RunnerOptions options = testing_support::DemoOptions(dir.path());
    options.openBook = book;
    if (book == 1) options.contentRoot = empty.path();  // no books there
    std::ostringstream out;
    AppRunner runner(options, out);
    std::string error;
    EXPECT_FALSE(runner.Start(error)) << book;
    EXPECT_FALSE(error.empty()) << book;
  }
}

}  // namespace
