// Book 06 read end to end in the runner (--open-book 6) by its scenario, and from the shelf of a
// fresh data folder.
#include <gtest/gtest.h>

#include "reader/BookTables.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

using testing_support::FirstOutOfOrder;
using testing_support::Matching;

TEST(Book06RunnerTest, ReadsFromTheFirstPageToTheLastWithWordsInTheChildsOrder) {
  testing_support::TempDir dir;
  auto read = testing_support::ReadBook(6, dir.path());
  ASSERT_EQ(read.code, 0) << read.trace;
  EXPECT_EQ(Matching(read.events, "^error"), std::vector<std::string>{}) << read.trace;
  const BookTables& t = BookTablesOf(6);
  const std::string star = "highlight.on Book/qv_b_eng_sub1_book06/UI/";
  // The word order of each page's last run in the scenario.
  const std::vector<std::vector<int>> orders = {{3, 1, 2}, {1, 3, 2}, {3, 2, 1}, {1, 2, 3}, {2, 3, 1}};
  std::vector<std::string> story;
  for (int i = 0; i < 5; ++i) {
    story.insert(story.end(), {"caption What shape is it?", "sound.play ShapeTouch 1.00 once",
                               "caption " + t.captions.at(PageSoundKey(i, "_na02"))});
    for (int w : orders[i])
      story.push_back("caption " + t.captions.at(PageSoundKey(i, "_word0" + std::to_string(w))));
    story.insert(story.end(), {"caption " + t.captions.at(PageSoundKey(i, "_na03")),
                               "sound.play " + PageSoundKey(i, "_go") + " 1.00 once"});
    story.push_back(star + (i < 4 ? "RightBtn/Star" : "BackBtn/Star"));
  }
  story.push_back("sound.play BtnSnd 1.00 once");
  EXPECT_EQ(FirstOutOfOrder(read.events, story), "") << read.trace;
  EXPECT_EQ(Matching(read.events, "^sound.play End ").size(), 1u);

  // Forward, back from page 3 during its words, and on.
  EXPECT_EQ(testing_support::PageTurns(read.events),
            (std::vector<std::string>{"0", "1", "2", "1", "2", "3", "4"}));
  // Page 2: its first run, the replay, the return from page 3; its ride once.
  EXPECT_EQ(Matching(read.events, "^sound.play 3_1 ").size(), 3u);
  EXPECT_EQ(Matching(read.events, "^sound.play p02_go ").size(), 1u);
  EXPECT_EQ(Matching(read.events, "^sound.play bgm_06 ").size(), 1u);
  EXPECT_EQ(Matching(read.events, "^scene "), std::vector<std::string>{"scene open_qv_b_eng_sub1_book06"});
}

TEST(Book06FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      6, {"scene qv_b_eng_sub1_Menu", "file.write Data/06/qv_b_eng_sub1_book06.bundle",
          "scene qv_b_eng_Contaner", "sound.play 2_1 1.00 once", "sound.play p05_go 1.00 once",
          "sound.play End 1.00 once", "highlight.on Scene_Controll/qv_b_eng_sub1_book06/UI/BackBtn/Star"}));
}

}  // namespace
