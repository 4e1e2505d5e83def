// Book 02 read end to end in the runner: alone (--open-book 2) and from the shelf of a fresh
// data folder, driven by its scenario.
#include <gtest/gtest.h>

#include "reader/BookTables.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::FirstOutOfOrder;
using testing_support::Matching;

TEST(Book02RunnerTest, ReadsFromTheFirstPageToTheLast) {
  testing_support::TempDir dir;
  auto read = testing_support::ReadBook(2, dir.path());
  ASSERT_EQ(read.code, 0) << read.trace;
  EXPECT_EQ(Matching(read.events, "^error"), Lines{}) << read.trace;
  const BookTables& t = BookTablesOf(2);
  const std::string star = "highlight.on Book/qv_b_eng_sub1_book02/UI/";
  auto line = [&](const std::string& key) {
    return Lines{"caption " + t.captions.at(key), "sound.play " + t.soundNames.at(key) + " 1.00 once"};
  };
  Lines story;
  auto add = [&](const Lines& more) { story.insert(story.end(), more.begin(), more.end()); };
  for (int i = 0; i < 10; ++i) {
    story.push_back("log currentPageNum: " + std::to_string(i));
    if (i == 0 || i == 5) {
      for (const char* suffix : {"_na01", "_na02", "_na03"}) add(line(PageSoundKey(i, suffix)));
      story.push_back(star + "RightBtn/Star");
      continue;
    }
    // The greeting, the tap, the kiss and the funny voice; the star comes with the kiss pass.
    add(line(PageSoundKey(i, "_na01")));
    add({"sound.stop " + t.soundNames.at(PageSoundKey(i, "_na01"))});
    if (i == 4) add({star + "RightBtn/Star"});
    if (i == 9) add({"sound.play Snoze 1.00 loop", star + "BackBtn/Star", "sound.play BtnSnd 1.00 once"});
    if (i != 4 && i != 9) add({star + "RightBtn/Star", "sound.play B02_23 1.00 once"});
  }
  EXPECT_EQ(FirstOutOfOrder(read.events, story), "") << read.trace;

  EXPECT_EQ(testing_support::PageTurns(read.events),
            (Lines{"0", "1", "2", "3", "2", "3", "4", "5", "6", "7", "8", "9"}));
  // Page 3: its first visit, the replay after the kiss, the return from page 4.
  EXPECT_EQ(Matching(read.events, "^sound.play 3-2 ").size(), 3u);
  // Page 5's kiss pass (1 s) changes the scene at 1.5 s; the kiss step at 1.6 s drops the
  // sun-moon sound still waiting.
  EXPECT_EQ(Matching(read.events, "^sound.play ChangeSunMoon ").size(), 0u);
  EXPECT_EQ(Matching(read.events, "^sound.play Snoze ").size(), 1u);
  EXPECT_EQ(Matching(read.events, "^sound.play bgm_02 ").size(), 1u);
  EXPECT_EQ(Matching(read.events, "^sound.stop bgm_02").size(), 0u);
  EXPECT_EQ(Matching(read.events, "^scene "), Lines{"scene open_qv_b_eng_sub1_book02"});
}

TEST(Book02FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      2, {"scene qv_b_eng_sub1_Menu", "file.write Data/02/qv_b_eng_sub1_book02.bundle",
          "scene qv_b_eng_Contaner", "sound.play B02_03 1.00 once", "sound.play Snoze 1.00 loop", "highlight.on Scene_Controll/qv_b_eng_sub1_book02/UI/BackBtn/Star"}));
}

}  // namespace
