// Book 03 read end to end in the runner: alone (--open-book 3) and from the shelf of a fresh
// data folder, driven by its scenario.
#include <gtest/gtest.h>

#include "reader/BookTables.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::FirstOutOfOrder;
using testing_support::Matching;

TEST(Book03RunnerTest, ReadsFromTheFirstPageToTheLast) {
  testing_support::TempDir dir;
  auto read = testing_support::ReadBook(3, dir.path());
  ASSERT_EQ(read.code, 0) << read.trace;
  EXPECT_EQ(Matching(read.events, "^error"), Lines{}) << read.trace;
  const BookTables& t = BookTablesOf(3);
  const std::string star = "highlight.on Book/qv_b_eng_sub1_book03/UI/";
  auto play = [&](const std::string& key) { return "sound.play " + t.soundNames.at(key) + " 1.00 once"; };
  Lines story;
  for (int i = 0; i < 10; ++i) {
    story.push_back("log currentPageNum: " + std::to_string(i));
    if (i % 2 == 0) {
      // Someone is hurt: the tag with the first line, then the second.
      if (i < 8) story.push_back(play(PageSoundKey(i, "_tag")));
      story.insert(story.end(),
                   {"caption " + t.captions.at(PageSoundKey(i, "_na01")), play(PageSoundKey(i, "_na01")),
                    "caption " + t.captions.at(PageSoundKey(i, "_na02")), play(PageSoundKey(i, "_na02")),
                    star + "RightBtn/Star"});
      continue;
    }
    // A bandage onto the spot: "collect", then the thanks.
    const std::string thanks = PageSoundKey(i, i == 9 ? "_na03" : "_na04");
    if (i < 9) story.insert(story.end(), {play(PageSoundKey(i, "_na03")), "caption Here's a Band-Aid."});
    story.insert(story.end(), {"log Drop_Area DropArea", "sound.play CollectSnd 1.00 once"});
    if (i < 9) story.push_back("sound.play band 0.50 once");
    story.insert(story.end(), {"caption Thank you!", play(thanks)});
    if (i < 9)
      story.push_back(star + "RightBtn/Star");
    else
      story.insert(story.end(),
                   {"sound.play End 1.00 once", star + "BackBtn/Star", "sound.play BtnSnd 1.00 once"});
  }
  EXPECT_EQ(FirstOutOfOrder(read.events, story), "") << read.trace;

  EXPECT_EQ(testing_support::PageTurns(read.events),
            (Lines{"0", "1", "2", "3", "2", "3", "4", "5", "6", "7", "8", "9"}));
  // Page 2: a tap without a move and a drop off the spot; every bandage later placed at once.
  EXPECT_EQ(Matching(read.events, "^sound.play FailSnd ").size(), 2u);
  EXPECT_EQ(Matching(read.events, "^sound.play CollectSnd ").size(), 5u);
  // The designs placed, in order.
  EXPECT_EQ(Matching(read.events, "^log [0-9]$"), (Lines{"log 2", "log 3", "log 4", "log 2", "log 4"}));
  // Page 3: the replay during the wait before the tag leaves one tag a visit.
  EXPECT_EQ(Matching(read.events, "^sound.play p02_tag ").size(), 2u);
  EXPECT_EQ(Matching(read.events, "^sound.play bgm_03 ").size(), 1u);
  EXPECT_EQ(Matching(read.events, "^scene "), Lines{"scene open_qv_b_eng_sub1_book03"});
}

TEST(Book03FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      3, {"scene qv_b_eng_sub1_Menu", "file.write Data/03/qv_b_eng_sub1_book03.bundle",
          "scene qv_b_eng_Contaner", "sound.play p01_tag 1.00 once", "sound.play FailSnd 1.00 once",
          "sound.play CollectSnd 1.00 once", "sound.play 7_3 1.00 once", "sound.play End 1.00 once",
          "highlight.on Scene_Controll/qv_b_eng_sub1_book03/UI/BackBtn/Star"}));
}

}  // namespace
