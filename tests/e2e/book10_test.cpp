// Book 10 read end to end in the runner (--open-book 10) and from the shelf of a fresh data
// folder, driven by its scenario: the kick, every hiding place with a replay and a page turned
// back, the ball, and the last page's friends touched during its closing lines.
#include <gtest/gtest.h>

#include "reader/BookTables.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

using testing_support::FirstOutOfOrder;
using testing_support::Matching;

TEST(Book10RunnerTest, ReadsFromTheFirstPageToTheLast) {
  testing_support::TempDir dir;
  auto read = testing_support::ReadBook(10, dir.path());
  ASSERT_EQ(read.code, 0) << read.trace;
  EXPECT_EQ(Matching(read.events, "^error"), std::vector<std::string>{}) << read.trace;
  const std::string ui = "Book/qv_b_eng_sub1_book10/UI/";
  const BookTables& t = BookTablesOf(10);
  std::vector<std::string> story{"log currentPageNum: 0", "sound.play BallPass 1.00 once",
                                 "caption " + t.captions.at("p01_na02"),
                                 "highlight.on " + ui + "RightBtn/Star"};
  const char* animals[] = {"Fox", "Cat", "Mouse", "Snake"};
  for (int i = 1; i <= 4; ++i)
    story.insert(
        story.end(),
        {"log currentPageNum: " + std::to_string(i), "caption " + t.captions.at(PageSoundKey(i, "_na03")),
         std::string("sound.play ") + animals[i - 1] + " 1.00 once", "highlight.on " + ui + "RightBtn/Star"});
  story.insert(
      story.end(),
      {"log currentPageNum: 3", "sound.play Mouse 1.00 once", "log currentPageNum: 4",
       "sound.play Snake 1.00 once", "log currentPageNum: 5", "caption " + t.captions.at("p06_na03"),
       "highlight.on " + ui + "RightBtn/Star", "sound.play BallPass 1.00 once", "log currentPageNum: 6",
       "sound.play Kick 1.00 once", "sound.play Fox_Smile 1.00 once", "sound.play Snake_Smile 1.00 once",
       // The laughs during the first line let the closing lines go on to their end.
       "caption " + t.captions.at("p07_na02"), "highlight.on " + ui + "BackBtn/Star",
       "sound.play Buny_Smile 1.00 once", "sound.play Buny_Smile 1.00 once", "sound.play BtnSnd 1.00 once"});
  EXPECT_EQ(FirstOutOfOrder(read.events, story), "") << read.trace;
  // Page 3 was replayed while the cat was named: its question twice.
  EXPECT_EQ(Matching(read.events, "^sound.play 4_1 ").size(), 2u);
  EXPECT_EQ(Matching(read.events, "^sound.play End "), std::vector<std::string>{});
  EXPECT_EQ(Matching(read.events, "^scene "), std::vector<std::string>{"scene open_qv_b_eng_sub1_book10"});
}

TEST(Book10FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      10, {"scene qv_b_eng_sub1_Menu", "file.write Data/10/qv_b_eng_sub1_book10.bundle",
           "scene qv_b_eng_Contaner", "sound.play 2_1 1.00 once", "sound.play Fox 1.00 once",
           "sound.play BallPass 1.00 once", "sound.play Fox_Smile 1.00 once",
           "highlight.on Scene_Controll/qv_b_eng_sub1_book10/UI/BackBtn/Star"}));
}

}  // namespace
