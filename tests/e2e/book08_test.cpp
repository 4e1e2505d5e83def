// Book 08 read end to end in the runner (--open-book 8) and from the shelf of a fresh data
// folder, driven by its scenario: both buttons of every ride page, a replay between them, the
// last page's vehicles with a re-enable that outlives a replay, a page turned back.
#include <gtest/gtest.h>

#include "reader/BookTables.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

using testing_support::FirstOutOfOrder;
using testing_support::Matching;

TEST(Book08RunnerTest, ReadsFromTheFirstPageToTheLast) {
  testing_support::TempDir dir;
  auto read = testing_support::ReadBook(8, dir.path());
  ASSERT_EQ(read.code, 0) << read.trace;
  EXPECT_EQ(Matching(read.events, "^error"), std::vector<std::string>{}) << read.trace;
  const std::string ui = "Book/qv_b_eng_sub1_book08/UI/";
  const BookTables& t = BookTablesOf(8);
  std::vector<std::string> story;
  for (int i = 0; i < 4; ++i) {
    std::string n = std::to_string(i + 2);
    story.insert(story.end(), {"log currentPageNum: " + std::to_string(i),
                               "sound.play " + t.soundNames.at(PageSoundKey(i, "_fx01")) + " 1.00 once",
                               "caption " + t.captions.at(PageSoundKey(i, "_na01")),
                               "sound.play " + t.soundNames.at(PageSoundKey(i, "_fx02")) + " 1.00 once",
                               "sound.play " + n + "_2_2 1.00 once", "sound.play " + n + "_2_1 1.00 once",
                               "highlight.on " + ui + "RightBtn/Star"});
  }
  story.insert(
      story.end(),
      {"log currentPageNum: 4", "caption " + t.captions.at("p05_na01"), "highlight.on " + ui + "BackBtn/Star",
       // The car, then the plane just before replay: the plane comes back during the
       // new goodbye and sounds without cutting it.
       "sound.play 04 1.00 once", "sound.play 08 1.00 once", "sound.play 6_1 1.00 once",
       "sound.play 08 1.00 once", "highlight.on " + ui + "BackBtn/Star", "log currentPageNum: 3",
       "log currentPageNum: 4", "highlight.on " + ui + "BackBtn/Star", "sound.play 12 1.00 once",
       "sound.play 16 1.00 once", "sound.play BtnSnd 1.00 once"});
  EXPECT_EQ(FirstOutOfOrder(read.events, story), "") << read.trace;
  // "04" on page 1 and for the car, once: the car's second touch came while it was off.
  EXPECT_EQ(Matching(read.events, "^sound.play 04 ").size(), 2u);
  // Page 2 was replayed after its first button: its opening effect twice.
  EXPECT_EQ(Matching(read.events, "^sound.play 05 ").size(), 2u);
  EXPECT_EQ(Matching(read.events, "^sound.play End "), std::vector<std::string>{});
  EXPECT_EQ(Matching(read.events, "^scene "), std::vector<std::string>{"scene open_qv_b_eng_sub1_book08"});
}

TEST(Book08FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      8, {"scene qv_b_eng_sub1_Menu", "file.write Data/08/qv_b_eng_sub1_book08.bundle",
          "scene qv_b_eng_Contaner", "sound.play 01 1.00 once", "sound.play 2_2_2 1.00 once",
          "sound.play 6_1 1.00 once", "sound.play 08 1.00 once",
          "highlight.on Scene_Controll/qv_b_eng_sub1_book08/UI/BackBtn/Star"}));
}

}  // namespace
