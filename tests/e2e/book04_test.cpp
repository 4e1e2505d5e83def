// Book 04 read end to end in the runner (--open-book 4) and from the shelf of a fresh data
// folder, driven by its scenario.
#include <gtest/gtest.h>

#include "reader/BookTables.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

using testing_support::FirstOutOfOrder;
using testing_support::Matching;

TEST(Book04RunnerTest, ReadsFromTheFirstPageToTheLast) {
  testing_support::TempDir dir;
  auto read = testing_support::ReadBook(4, dir.path());
  ASSERT_EQ(read.code, 0) << read.trace;
  EXPECT_EQ(Matching(read.events, "^error"), std::vector<std::string>{}) << read.trace;
  const std::string ui = "Book/qv_b_eng_sub1_book04/UI/";
  const BookTables& t = BookTablesOf(4);
  // Each animal page: the cry, the pop of the tap, the call and the last line, the go-on signal.
  std::vector<std::string> story;
  for (int i = 0; i < 4; ++i) {
    std::string n = std::to_string(i + 2);
    story.insert(
        story.end(),
        {"log currentPageNum: " + std::to_string(i), "sound.play " + PageSoundKey(i, "_cry") + " 1.00 once",
         "sound.play PopupWord 1.00 once", "caption " + t.captions.at(PageSoundKey(i, "_na02")),
         "sound.play " + n + "_5 1.00 once", "highlight.on " + ui + "RightBtn/Star"});
  }
  // The sheep, the last page's lines around its zoom, the calls button, back to page 5 and on.
  story.insert(
      story.end(),
      {"log currentPageNum: 4", "sound.play 6_2_1 1.00 once", "sound.play 6_2_2 1.00 once",
       "sound.play 6_2_3 1.00 once", "sound.play 6_5 1.00 once", "highlight.on " + ui + "RightBtn/Star",
       "log currentPageNum: 5", "sound.play 7_2_d 1.00 once", "highlight.on " + ui + "BackBtn/Star",
       "sound.play 2_2 1.00 once", "sound.play 6_2_1 1.00 once", "log currentPageNum: 4",
       "log currentPageNum: 5", "sound.play 7_4 1.00 once", "highlight.on " + ui + "BackBtn/Star",
       "sound.play BtnSnd 1.00 once"});
  EXPECT_EQ(FirstOutOfOrder(read.events, story), "") << read.trace;
  // The flash camera as shown: at its start view on page 5, zoomed in after the zoom, back at its
  // start view after the turn back to page 5.
  std::vector<std::string> views;
  for (auto& e : Matching(read.events, "FlashCamera [{]")) views.push_back(e.substr(e.find('{')));
  EXPECT_EQ(views, (std::vector<std::string>{"{camera size 4.00 at (0.00, 0.00, -10.00)}",
                                             "{camera size 2.11 at (3.12, -1.88, -10.00)}",
                                             "{camera size 4.00 at (0.00, 0.00, -10.00)}"}));
  // Page 2 was tapped during its cry, page 4 during its listen line: page 2 never heard it.
  EXPECT_EQ(Matching(read.events, "^sound.play 3_1 ").size(), 0u);
  EXPECT_EQ(Matching(read.events, "^sound.play 5_1 ").size(), 1u);
  // Page 3: its first run, and the run after the replay.
  EXPECT_EQ(Matching(read.events, "^sound.play p03_cry ").size(), 2u);
  // The calls button: the first press and the one after the lockout, not the one during it.
  EXPECT_EQ(Matching(read.events, "^sound.play 3_2 ").size(), 2u + 1u);  // with page 2's own call
  // The sheep's particles burst with the calls.
  EXPECT_EQ(Matching(read.events, "^ +Particle_[123] [{]particles playing[}]").size(), 3u);
  EXPECT_EQ(Matching(read.events, "^sound.play bgm_04 ").size(), 1u);
  EXPECT_EQ(Matching(read.events, "^scene "), std::vector<std::string>{"scene open_qv_b_eng_sub1_book04"});
}

TEST(Book04FromTheShelfTest, DownloadsOnAFreshDataFolderAndReadsToTheEnd) {
  EXPECT_TRUE(testing_support::ReadsFromTheShelf(
      4, {"scene qv_b_eng_sub1_Menu", "file.write Data/04/qv_b_eng_sub1_book04.bundle",
          "scene qv_b_eng_Contaner", "sound.play p01_cry 1.00 once", "sound.play 6_2_3 1.00 once",
          "sound.play 7_4 1.00 once", "highlight.on Scene_Controll/qv_b_eng_sub1_book04/UI/BackBtn/Star"}));
}

}  // namespace
