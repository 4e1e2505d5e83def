// Book 05 read end to end in the runner (--open-book 5) and from the shelf of a fresh data
// folder, driven by its scenario: every gift tapped through its touch helper, the party page's
// fireworks, replay, and the book's music back on page 4 after the party.
#include <gtest/gtest.h>

#include "reader/BookTables.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

using testing_support::FirstOutOfOrder;
using testing_support::Matching;

TEST(Book05RunnerTest, ReadsFromTheFirstPageToTheLast) {
  testing_support::TempDir dir;
  auto read = testing_support::ReadBook(5, dir.path());
  ASSERT_EQ(read.code, 0) << read.trace;
  EXPECT_EQ(Matching(read.events, "^error"), std::vector<std::string>{}) << read.trace;
  const std::string ui = "Book/qv_b_eng_sub1_book05/UI/";
  const BookTables& t = BookTablesOf(5);
  std::vector<std::string> story{"log currentPageNum: 0", "caption " + t.captions.at("p01_first")};
  for (int i = 0; i < 4; ++i) {
    std::string n = std::to_string(i + 2);
    if (i > 0) story.push_back("log currentPageNum: " + std::to_string(i));
    story.insert(story.end(),
                 {"sound.play Tada_Effect 1.00 once", "sound.play GetGift 1.00 once",
                  "caption " + t.captions.at(PageSoundKey(i, "_na04")), "sound.play Crap_Shot 1.00 once",
                  "sound.play " + n + "_5 1.00 once", "highlight.on " + ui + "RightBtn/Star"});
  }
  story.insert(
      story.end(),
      {"log currentPageNum: 4", "sound.stop bgm_05", "sound.play BirthdaySong 1.00 loop",
       "sound.play FireWork 1.00 once", "highlight.on " + ui + "BackBtn/Star",
       "sound.play ChildFun 1.00 once", "sound.stop BirthdaySong", "sound.play BirthdaySong 1.00 loop",
       "sound.play ChildFun 1.00 once", "log currentPageNum: 3", "sound.stop BirthdaySong",
       "sound.play bgm_05 0.50 loop", "log currentPageNum: 4", "sound.play BirthdaySong 1.00 loop",
       "highlight.on " + ui + "BackBtn/Star", "sound.play BtnSnd 1.00 once"});
  EXPECT_EQ(FirstOutOfOrder(read.events, story), "") << read.trace;
  // Four gifts taken, once each: the press on page 3 let go away from its gift took nothing.
  EXPECT_EQ(Matching(read.events, "^sound.play GetGift ").size(), 4u);
  // The firework of the first tap, shown with its particles playing.
  EXPECT_EQ(Matching(read.events, "qv_b_eng_sub1_book05_Firework [{]particles playing[}]").size(), 1u);
  // Two fireworks: the tap before the party line took nothing.
  EXPECT_EQ(Matching(read.events, "^sound.play ChildFun ").size(), 2u);
  EXPECT_EQ(Matching(read.events, "^scene "), std::vector<std::string>{"scene open_qv_b_eng_sub1_book05"});
}

TEST(Book05FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      5, {"scene qv_b_eng_sub1_Menu", "file.write Data/05/qv_b_eng_sub1_book05.bundle",
          "scene qv_b_eng_Contaner", "sound.play 2_1 1.00 once", "sound.play GetGift 1.00 once",
          "sound.play BirthdaySong 1.00 loop", "sound.play ChildFun 1.00 once", "sound.play bgm_05 0.50 loop",
          "highlight.on Scene_Controll/qv_b_eng_sub1_book05/UI/BackBtn/Star"}));
}

}  // namespace
