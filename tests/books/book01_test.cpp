// Book 01 on its own content: the scene of every page (opening, touch, after picture, word, last
// line, go-on signal), the touch during the first line, the last page's ending and its
// character's pass-end callback.
#include <gtest/gtest.h>

#include "books/book01/qv_b_eng_sub1_book01_p05.h"
#include "platform/assets/loader.h"
#include "platform/input/input.h"
#include "platform/input/targets.h"
#include "reader/BookObjectManagers.h"
#include "sound/AudioManager.h"
#include "support/book_fixture.h"


namespace {

// Page indexes count from 0: index 0 is Page_01, with the sounds 2_1 to 2_4, and index 4 is the
// last page, with the sounds 6_1 to 6_4.
class Book01Test : public testing_support::BookTest {
 protected:
  Book01Test() : BookTest(1) {}
  qv_b_eng_sub1_book01_objectManager& Mgr() { return Manager<qv_b_eng_sub1_book01_objectManager>(); }
  // Hides the template of the same name in the base class, so the call inside has to name
  // BookTest.
  qv_b_eng_sub1_book01_p01& Page(int index) { return BookTest::Page<qv_b_eng_sub1_book01_p01>(index); }
  void Touch(int index) { Tap(Page(index).touchBtn->gameObject()); }
};

// The touch comes as the second line starts, so the story has "sound.stop 2_2" right after its
// play. The button gives up its interactable state within the touch itself, before another frame
// runs.
TEST_F(Book01Test, APageGoesFromItsOpeningThroughTheTouchToTheGoOnSignal) {
  size_t mark = Mark();
  Open();
  ASSERT_TRUE(RunUntil("sound.play 2_2 ", 3));
  ASSERT_TRUE(Page(0).touchBtn->interactable);
  double touched = engine().time();
  Touch(0);
  EXPECT_FALSE(Page(0).touchBtn->interactable);
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
  EXPECT_EQ(Story(mark), (std::vector<std::string>{
                             "caption Eat breakfast.",
                             "sound.play 2_1 1.00 once",
                             "highlight.on pageParent/Page_01/Blink",
                             "caption.off",
                             "caption Which fork do you want?",
                             "sound.play 2_2 1.00 once",
                             "sound.stop 2_2",
                             "highlight.off pageParent/Page_01/Blink",
                             "sound.play p01_fx 1.00 once",
                             "caption My favorite fork.",
                             "sound.play 2_3 1.00 once",
                             "caption.off",
                             "sound.play PopupWord 1.00 once",
                             "sound.play 2_4 1.00 once",
                             "highlight.on UI/RightBtn/Star",
                         }));
  // The child's line ends 0.5 s before the after picture; the last line follows the word's start.
  double after = TimeOf("sound.play PopupWord", mark);
  EXPECT_NEAR(after, TimeOf("sound.play 2_3", mark) + 1.6 + 0.5, 0.02);
  EXPECT_NEAR(TimeOf("sound.play 2_4", mark), after + 0.5, 0.02);
  EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark), after + 0.5 + 1.4, 0.02);
  EXPECT_GT(after, touched);
  qv_b_eng_sub1_book01_p01& p = Page(0);
  // Each list holds the before state first and the after state second; the touch has swapped them.
  EXPECT_EQ(States(p.BGList), (std::vector<bool>{false, true}));
  EXPECT_EQ(States(p.FlashList), (std::vector<bool>{false, true}));
  EXPECT_EQ(States(p.ImageList), (std::vector<bool>{false, true}));
  EXPECT_FALSE(p.firstClip->isPlaying());
  EXPECT_EQ(p.firstClip->sequence, "idle_2");
  EXPECT_FALSE(HasEvent("^sound.play End", mark));
}

// The mark is set after the opening, so the story begins with the cut of 2_1. The second line is
// still pending at that moment, and the touch has to drop it, or it would talk over the child's
// line.
TEST_F(Book01Test, ATouchDuringTheFirstLineCutsItAndDropsTheSecond) {
  Open();
  size_t mark = Mark();
  RunFor(0.5);
  Touch(0);
  RunFor(6);
  auto story = Story(mark);
  ASSERT_GE(story.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + 4),
            (std::vector<std::string>{"sound.stop 2_1", "highlight.off pageParent/Page_01/Blink",
                                      "sound.play p01_fx 1.00 once", "caption My favorite fork."}));
  EXPECT_FALSE(HasEvent("^sound.play 2_2", mark));
  EXPECT_FALSE(HasEvent("^caption Which fork", mark));
  EXPECT_TRUE(HasEvent("^sound.play 2_4", mark));
  EXPECT_TRUE(BookObj("UI/RightBtn/Star").activeSelf());
  // The touch is taken once: a second press does nothing.
  size_t again = Mark();
  Touch(0);
  RunFor(3);
  EXPECT_EQ(Story(again), std::vector<std::string>{});
}

TEST_F(Book01Test, TheLastPageEndsWithEndBeforeTheBackStarAndItsLastLineHasNoCaption) {
  Open(4);
  ASSERT_TRUE(HasEvent("^sound.play 6_1 "));
  size_t mark = Mark();
  Touch(4);
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 8));
  auto story = Story(mark);
  ASSERT_GE(story.size(), 5u);
  // Between the word and 6_4 there is no caption event, and End is played before the star lights.
  // The last five events are compared because the touch puts others in front of them.
  EXPECT_EQ(
      std::vector<std::string>(story.end() - 5, story.end()),
      (std::vector<std::string>{"caption.off", "sound.play PopupWord 1.00 once", "sound.play 6_4 1.00 once",
                                "sound.play End 1.00 once", "highlight.on UI/BackBtn/Star"}));
  EXPECT_FALSE(HasEvent("^highlight.on .*RightBtn", mark));
  EXPECT_FALSE(
      BookObj("UI").transform().Find("RightBtn")->gameObject().activeSelf());
}

// The character changes to "idle_2" when "play_1" has run out: still "play_1" at 0.9 s, changed at
// 1.1 s.
TEST_F(Book01Test, TheLastPagesCharacterPlaysItsTouchOnceThenIdlesAndAStopLeavesIt) {
  Open(4);
  RunFor(0.5);
  eng::FrameAnimationPlayer& clip = *Page(4).firstClip;
  Touch(4);
  EXPECT_EQ(clip.sequence, "play_1");
  RunFor(0.9);  // "play_1" lasts 1 s
  EXPECT_EQ(clip.sequence, "play_1");
  RunFor(0.2);
  EXPECT_EQ(clip.sequence, "idle_2");
  EXPECT_TRUE(clip.isPlaying());

  // A stop during "play_1" raises stop-play too, and the callback leaves it alone.
  Mgr().ResetFn();
  // After a replay the button takes no touch until the opening has run, hence the wait before the
  // second touch.
  RunFor(0.5);
  Touch(4);
  RunFor(0.3);
  clip.Stop();
  // This reaches 1.8 s after the touch, well past the 1 s of "play_1", so a wrong change to
  // "idle_2" would have shown by now.
  RunFor(1.5);
  EXPECT_EQ(clip.sequence, "play_1");
  EXPECT_FALSE(clip.isPlaying());
}

TEST_F(Book01Test, APageWithoutItsHighlightRunsTheSameWay) {
  // The highlight is taken away in the hook handed to Open, so the whole run, opening and touch,
  // has to do without it.
  Open(0, [this] { Page(0).blink = nullptr; });
  size_t mark = Mark();
  RunFor(0.5);
  Touch(0);
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
  EXPECT_FALSE(HasEvent("Blink", mark));
  // Searched without a mark, so errors raised while the book opened count too.
  EXPECT_FALSE(HasEvent("^error"));
}

TEST_F(Book01Test, ReplayAfterTheTouchBringsBackTheBeforeStateAndTheOpening) {
  Open();
  RunFor(0.5);
  Touch(0);
  RunFor(3);  // the after picture is shown
  qv_b_eng_sub1_book01_p01& p = Page(0);
  ASSERT_EQ(States(p.BGList), (std::vector<bool>{false, true}));
  size_t mark = Mark();
  Mgr().ResetFn();
  // The pictures and the character are back when ResetFn returns, but the button becomes
  // interactable only with the opening, shortly after.
  EXPECT_EQ(States(p.BGList), (std::vector<bool>{true, false}));
  EXPECT_EQ(States(p.ImageList), (std::vector<bool>{true, false}));
  EXPECT_EQ(p.firstClip->sequence, "idle_1");
  EXPECT_FALSE(p.touchBtn->interactable);
  RunFor(0.1);
  EXPECT_TRUE(p.touchBtn->interactable);
  EXPECT_EQ(Story(mark),
            (std::vector<std::string>{"sound.stop 2_4", "caption Eat breakfast.", "sound.play 2_1 1.00 once",
                                      "highlight.on pageParent/Page_01/Blink"}));
  // A replay stops the story's sounds and leaves the background music running.
  EXPECT_TRUE(Mgr().AudioCon()->BGMSndItem()->playing());
}

TEST_F(Book01Test, LeavingTheSceneDuringALineEndsTheBookQuietly) {
  Open();
  RunFor(0.5);
  Touch(0);
  RunFor(0.5);
  size_t mark = Mark();
  engine().CreateEmptyScene("Next");
  // Long enough for the word and the last line to come due. The full event list, not just the
  // story, shows that no pending step outlives the scene and that no error is raised.
  RunFor(3);
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"caption.off", "scene Next"}));
}

}  // namespace
