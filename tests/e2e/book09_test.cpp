// Book 09 read end to end in the runner (--open-book 9) by its scenario, and from the shelf of a
// fresh data folder.
#include <gtest/gtest.h>

#include "reader/BookTables.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

using testing_support::FirstOutOfOrder;
using testing_support::Matching;

TEST(Book09RunnerTest, ReadsFromTheFirstPageToTheLastAndPlaysTheSnowTwice) {
  testing_support::TempDir dir;
  auto read = testing_support::ReadBook(9, dir.path());
  ASSERT_EQ(read.code, 0) << read.trace;
  EXPECT_EQ(Matching(read.events, "^error"), std::vector<std::string>{}) << read.trace;
  const BookTables& t = BookTablesOf(9);
  const std::string star = "highlight.on Book/qv_b_eng_sub1_book09/UI/";
  // Each weather pair: the question, its answer, what to put on, and on.
  std::vector<std::string> story;
  for (int pair = 0; pair < 3; ++pair) {
    int ask = 2 * pair, dress = ask + 1;
    story.insert(story.end(),
                 {"caption " + t.captions.at(PageSoundKey(ask, "_na01")), "sound.play CollectSnd 1.00 once",
                  "caption " + t.captions.at(PageSoundKey(ask, "_na02")), star + "RightBtn/Star",
                  "caption " + t.captions.at(PageSoundKey(dress, "_na03")), "sound.play CollectSnd 1.00 once",
                  "caption " + t.captions.at(PageSoundKey(dress, "_na04")), star + "RightBtn/Star"});
  }
  story.insert(story.end(),
               {"caption How's the weather today?", "sound.play CollectSnd 1.00 once", star + "RightBtn/Star",
                "caption Come and play!", "sound.play CollectSnd 1.00 once", "caption Now I'm warm!",
                "caption Let's play in the snow!", "sound.play End 1.00 once", star + "BackBtn/Star",
                "sound.play fun 1.00 once", "sound.play fun 1.00 once", "sound.play BtnSnd 1.00 once"});
  EXPECT_EQ(FirstOutOfOrder(read.events, story), "") << read.trace;

  EXPECT_EQ(testing_support::PageTurns(read.events),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "3", "4", "5", "6", "7"}));
  // Page 3 twice (the replay), page 4 twice (the return from page 5).
  EXPECT_EQ(Matching(read.events, "^sound.play 3_1 ").size(), 2u);
  EXPECT_EQ(Matching(read.events, "^sound.play 3_5 ").size(), 2u);
  // The coat came during the first line: the second one was never spoken.
  EXPECT_EQ(Matching(read.events, "^sound.play 5_5 ").size(), 0u);
  EXPECT_EQ(Matching(read.events, "^sound.play bgm_09 ").size(), 1u);
  EXPECT_EQ(Matching(read.events, "^scene "), std::vector<std::string>{"scene open_qv_b_eng_sub1_book09"});
}

TEST(Book09FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      9, {"scene qv_b_eng_sub1_Menu", "file.write Data/09/qv_b_eng_sub1_book09.bundle",
          "scene qv_b_eng_Contaner", "sound.play 2_1 1.00 once", "sound.play 5_7 1.00 once",
          "sound.play End 1.00 once", "highlight.on Scene_Controll/qv_b_eng_sub1_book09/UI/BackBtn/Star",
          "sound.play fun 1.00 once"}));
}

}  // namespace
