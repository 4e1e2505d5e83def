// Book 07 read end to end in the runner (--open-book 7) and from the shelf of a fresh data
// folder, driven by its scenario: every egg tapped through its touch helper, a turn before a
// count, a hatching voice inside a count, a replay, and the counting page's finale.
#include <gtest/gtest.h>

#include "reader/BookTables.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

using testing_support::FirstOutOfOrder;
using testing_support::Matching;

TEST(Book07RunnerTest, ReadsFromTheFirstPageToTheLast) {
  testing_support::TempDir dir;
  auto read = testing_support::ReadBook(7, dir.path());
  ASSERT_EQ(read.code, 0) << read.trace;
  EXPECT_EQ(Matching(read.events, "^error"), std::vector<std::string>{}) << read.trace;
  const std::string ui = "Book/qv_b_eng_sub1_book07/UI/";
  // Page 4 twice: left during the second before its count.
  EXPECT_EQ(testing_support::PageTurns(read.events),
            (std::vector<std::string>{"0", "1", "2", "3", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  const BookTables& t = BookTablesOf(7);
  std::vector<std::string> story{"caption " + t.captions.at("p01_na01"),
                                 "caption " + t.captions.at("p01_na02"),
                                 "highlight.on " + ui + "RightBtn/Star"};
  // Each egg page: every number of its count in order, the baby, "end", the go-on signal.
  const char* babies[] = {"Child_Penguin", "Child_Duck", "Child_Chickin", "Child_Croc", "Child_Turtle"};
  for (int m = 1; m <= 5; ++m) {
    std::string n = std::to_string(m + 1);
    story.push_back("log currentPageNum: " + std::to_string(2 * m - 1));
    if (m == 1) story.push_back("sound.play 2_4 1.00 once");
    for (int k = 1; m > 1 && k <= m; ++k)
      story.push_back("sound.play " + n + "_4_" + std::to_string(k) + " 1.00 once");
    story.insert(story.end(), {std::string("sound.play ") + babies[m - 1] + " 1.00 once",
                               "sound.play End 1.00 once", "highlight.on " + ui + "RightBtn/Star"});
  }
  story.insert(story.end(),
               {"log currentPageNum: 10", "caption Let's count!", "sound.play 7_3_1 1.00 once",
                "sound.play 7_3_10 1.00 once", "sound.play 6_3_5 1.00 once", "sound.play duck_cry 1.00 once",
                "highlight.on " + ui + "BackBtn/Star", "sound.play BtnSnd 1.00 once"});
  EXPECT_EQ(FirstOutOfOrder(read.events, story), "") << read.trace;
  // One count per egg page: the one left before its count never counted.
  EXPECT_EQ(Matching(read.events, "^sound.play 3_4_1 ").size(), 1u);
  // Page 6: the third egg's voice came inside the count, which went on to "three".
  EXPECT_EQ(FirstOutOfOrder(read.events, {"sound.play 4_4_1 1.00 once", "sound.play 4_3_3 1.00 once",
                                          "sound.play 4_4_2 1.00 once", "sound.play 4_4_3 1.00 once",
                                          "sound.play Child_Chickin 1.00 once"}),
            "");
  // Eggs broken: 1, 2 + 2, 3, 4, 2 before the replay + 5, then ten and one in the finale.
  EXPECT_EQ(Matching(read.events, "^sound.play EggBreak ").size(), 1u + 4 + 3 + 4 + 7 + 11);
  // The egg tapped out of turn on the last page spoke nothing: each number once.
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(Matching(read.events, "^sound.play 7_3_" + std::to_string(k) + " ").size(), 1u) << k;
  EXPECT_EQ(Matching(read.events, "^sound.play bgm_07 ").size(), 1u);
  EXPECT_EQ(Matching(read.events, "^scene "), std::vector<std::string>{"scene open_qv_b_eng_sub1_book07"});
}

TEST(Book07FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      7, {"scene qv_b_eng_sub1_Menu", "file.write Data/07/qv_b_eng_sub1_book07.bundle",
          "scene qv_b_eng_Contaner", "sound.play 2_1 1.00 once", "sound.play Child_Penguin 1.00 once",
          "sound.play 4_4_3 1.00 once", "sound.play Child_Turtle 1.00 once", "sound.play 7_3_10 1.00 once",
          "sound.play penguin_cry 1.00 once",
          "highlight.on Scene_Controll/qv_b_eng_sub1_book07/UI/BackBtn/Star"}));
}

}  // namespace
