// Book 09 on its own content: the single-button pages (a press during the opening line cuts
// it, "collect" and the answer follow), the looping weather ambience, and the last page's coat,
// its lines, the end of the book and the snow that plays again and again.
#include <gtest/gtest.h>

#include "books/book09/qv_b_eng_sub1_book09_p01.h"
#include "books/book09/qv_b_eng_sub1_book09_p02.h"
#include "books/book09/qv_b_eng_sub1_book09_p08.h"
#include "reader/BookObjectManagers.h"
#include "support/book_fixture.h"

namespace {

// Runs book 9 under the shared book fixture. Page indices count from zero, so index 0 is Page_01
// and index 7 is Page_08. The tests take a Mark, act on a page, and then compare the events logged
// since that mark, so where the mark sits decides which events a test must account for.
class Book09Test : public testing_support::BookTest {
 protected:
  Book09Test() : BookTest(9) {}
  TapPage& Tap1(int index) { return BookTest::Page<TapPage>(index); }
  qv_b_eng_sub1_book09_p08& Last() { return BookTest::Page<qv_b_eng_sub1_book09_p08>(7); }
  // The last page keeps both of its buttons in one list, the coat at 0 and the snow at 1. A list
  // that is too short makes at() throw instead of reading past its end.
  eng::GameObject& Coat() { return Last().touchBtn.at(0)->gameObject(); }
  eng::GameObject& Snow() { return Last().touchBtn.at(1)->gameObject(); }
  bool CaptionShown() { return BookObj("UI/Caption").activeSelf(); }
};

// Builds the expected story piece by piece from each table row, because the pages differ in
// ambience, in the sequence a press starts and in whether an answer is spoken. Index 2 is left to
// the next test, which presses after the line has ended.
TEST_F(Book09Test, APressDuringTheOpeningLineCutsItAndThePageAnswers) {
  struct Case {
    int index;
    const char* ambience;  // nullptr: none
    const char* line;
    const char* caption;
    const char* blink;
    const char* tap;
    const char* answer;  // nullptr: the go-on signal with the press
    const char* answerCaption;
  };
  for (Case c : {
           Case{0, "Rain_Fx", "2_1", "How's the weather?", "Page_01/BlinkCanvas/Blink", "play_1", "2_2",
                "It's rainy."},
           Case{1, "Rain_Fx", "2_5", "Put on your raincoat.", "Page_02/Blink", "idle_2", "2_6",
                "Now let's go out!"},
           Case{3, "Memi_Fx", "3_5", "Put on your hat.", "Page_04/Blink", "idle_2", "3_6",
                "Now let's go out!"},
           Case{4, "Wind_Fx", "4_1", "How's the weather?", "Page_05/BlinkCanvas/Blink", "play_1", "4_2",
                "It's windy."},
           Case{6, nullptr, "5_1", "How's the weather today?", "Page_07/BlinkCanvas/Blink", "play_1", nullptr,
                ""},
       }) {
    SCOPED_TRACE("page index " + std::to_string(c.index));
    // Taken before the page opens, so the story must also contain the ambience and the opening
    // line.
    size_t mark = Mark();
    Open(c.index);
    TapPage& p = Tap1(c.index);
    EXPECT_TRUE(p.touchBtn->interactable);
    // Half a second in, the line is still sounding; the "sound.stop" expected below depends on
    // that.
    RunFor(0.5);
    Tap(p.touchBtn->gameObject());
    EXPECT_FALSE(p.touchBtn->interactable);
    EXPECT_EQ(p.clip->sequence, c.tap);
    const std::string blink = "pageParent/" + std::string(c.blink);
    std::vector<std::string> story;
    if (c.ambience) story.push_back("sound.play " + std::string(c.ambience) + " 1.00 loop");
    story.insert(story.end(),
                 {"caption " + std::string(c.caption), "sound.play " + std::string(c.line) + " 1.00 once",
                  "highlight.on " + blink, "sound.stop " + std::string(c.line), "highlight.off " + blink,
                  "sound.play CollectSnd 1.00 once"});
    if (c.answer) {
      story.insert(story.end(), {"caption " + std::string(c.answerCaption),
                                 "sound.play " + std::string(c.answer) + " 1.00 once"});
      // Compared before any further waiting: the answer has to be under way once the tap returns,
      // without waiting for "CollectSnd" to finish. The story is then extended and compared again
      // after the go-on signal.
      EXPECT_EQ(Story(mark), story);
      EXPECT_EQ(Controller().AudioCon()->NaSndItem()->clip->name, c.answer);
      story.insert(story.end(), {"caption.off", "highlight.on UI/RightBtn/Star"});
      ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 3));
    } else {
      // The signal comes with the press, and the cut line's caption stays up.
      story.push_back("highlight.on UI/RightBtn/Star");
      // Three seconds with nothing more expected: a late "caption.off" or a spoken answer would
      // show up as an extra entry in the comparison below.
      RunFor(3);
      EXPECT_TRUE(CaptionShown());
    }
    EXPECT_EQ(Story(mark), story);
    // "play_1" is a single pass that must settle into a running "idle_2". The rows that tap
    // straight into "idle_2" have nothing further to wait for.
    if (std::string(c.tap) == "play_1") {
      RunFor(1);
      EXPECT_EQ(p.clip->sequence, "idle_2");
      EXPECT_TRUE(p.clip->isPlaying());
    }
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book09Test, AFirstPressAfterTheLineHasEndedAnswersTheSameWay) {
  Open(2);
  ASSERT_TRUE(RunUntil("caption.off", 3));
  // Marked after the line has ended, so the expected story has no "sound.stop". The highlight does
  // go off here, which shows that it outlasts the line and waits for the press.
  size_t mark = Mark();
  Tap(Tap1(2).touchBtn->gameObject());
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 3));
  EXPECT_EQ(Story(mark), (std::vector<std::string>{"highlight.off pageParent/Page_03/BlinkCanvas/Blink",
                                                   "sound.play CollectSnd 1.00 once", "caption It's hot.",
                                                   "sound.play 3_2 1.00 once", "caption.off",
                                                   "highlight.on UI/RightBtn/Star"}));
}

TEST_F(Book09Test, TheWeatherAmbienceLoopsUntilThePageIsReplayedOrLeft) {
  Open(0);
  RunFor(0.1);
  // Holding the pointer keeps this sound object alive through the replay, so the new ambience
  // cannot reuse its address and the inequality check below is meaningful.
  std::shared_ptr<Sound> rain = Controller().AudioCon()->FxSndItem();
  ASSERT_TRUE(rain);
  EXPECT_EQ(rain->name, "Rain_Fx");
  EXPECT_TRUE(rain->loop);
  RunFor(4);  // longer than its clip
  EXPECT_TRUE(rain->playing());
  size_t mark = Mark();
  Controller().ResetFn();
  // Checked before time moves on: ResetFn itself must stop the loop, and the restarted page then
  // creates a new one.
  EXPECT_FALSE(rain->playing());
  RunFor(0.1);
  std::shared_ptr<Sound> again = Controller().AudioCon()->FxSndItem();
  ASSERT_NE(again, rain);
  EXPECT_TRUE(again->loop && again->playing());
  EXPECT_EQ(EventsOf({"sound.play", "sound.stop"}, mark),
            (std::vector<std::string>{"sound.play BtnSnd 1.00 once", "sound.stop Rain_Fx",
                                      "sound.play Rain_Fx 1.00 loop", "sound.play 2_1 1.00 once"}));
  Controller().RightPage();
  ASSERT_TRUE(RunUntil("log currentPageNum: 1|caption Put on", 1));
  // The next page loops "Rain_Fx" too, so the name alone could not tell the two apart; the kept
  // pointer checks the loop of the page just left.
  EXPECT_FALSE(again->playing());
}

TEST_F(Book09Test, TheCoatPressedDuringEitherOpeningLineLetsThatLineFinishUnderTheNext) {
  struct Case {
    double pressAt;        // seconds after the first line starts
    bool secondLineHeard;  // "p08_na03"
  };
  // The second press comes at 1.2 + 0.5 + 0.4 = 2.1 s, when "5_5" is already sounding; the first,
  // at 0.5 s, falls within "5_4".
  for (Case c : {Case{0.5, false}, Case{1.2 + 0.5 + 0.4, true}}) {
    SCOPED_TRACE(c.pressAt);
    Open(7);
    qv_b_eng_sub1_book09_p08& p = Last();
    EXPECT_EQ(States(p.flashList), (std::vector<bool>{true, false}));
    EXPECT_TRUE(Coat().activeSelf() && p.touchBtn[0]->interactable);
    EXPECT_FALSE(Snow().activeSelf() || p.touchBtn[1]->interactable);
    RunFor(c.pressAt - 0.1);
    size_t mark = Mark();
    Tap(Coat());
    EXPECT_FALSE(p.touchBtn[0]->interactable);
    EXPECT_TRUE(Coat().activeSelf());
    EXPECT_EQ(p.clip[0]->sequence, "idle_2");
    ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 8));
    // Searched from the start of the log because "5_5" begins before the mark in the later case.
    // In the early case its absence shows that the press also calls off the rest of the opening.
    EXPECT_EQ(HasEvent("^sound.play 5_5 ", 0), c.secondLineHeard);
    // The line under way is not stopped: it ends by itself after the coat's line has begun.
    const char* under = c.secondLineHeard ? "5_5" : "5_4";
    EXPECT_FALSE(HasEvent(std::string("^sound.stop ") + under, mark));
    EXPECT_GT(TimeOf(std::string("sound.end ") + under, mark), TimeOf("sound.play 5_6 ", mark));
    EXPECT_EQ(Story(mark), (std::vector<std::string>{
                               "highlight.off pageParent/Page_08/Blink", "sound.play CollectSnd 1.00 once",
                               "caption Now I'm warm!", "sound.play 5_6 1.00 once", "caption.off",
                               "caption Let's play in the snow!", "sound.play 5_7 1.00 once", "caption.off",
                               "sound.play End 1.00 once", "highlight.on UI/BackBtn/Star"}));
    // The play scene 0.5 s after the coat's line; the snow opens when its line ends.
    double play = TimeOf("sound.play 5_7 ", mark);
    // 1.4 s for the coat's line plus the 0.5 s pause puts "5_7" 1.9 s after "5_6".
    EXPECT_NEAR(play - TimeOf("sound.play 5_6 ", mark), 1.4 + 0.5, 0.02);
    EXPECT_EQ(States(p.flashList), (std::vector<bool>{false, true}));
    EXPECT_TRUE(Snow().activeSelf() && p.touchBtn[1]->interactable);
    EXPECT_FALSE(HasEvent("^highlight.on .*RightBtn"));
    EXPECT_FALSE(HasEvent("^error"));
  }
}

TEST_F(Book09Test, TheSnowOpensOnlyAfterTheLastLineAndPlaysAgainAfterEachBigSnow) {
  Open(7);
  qv_b_eng_sub1_book09_p08& p = Last();
  eng::FrameAnimationPlayer& big = *p.largeSnow_clip;
  RunFor(0.3);
  Tap(Coat());
  ASSERT_TRUE(RunUntil("sound.play 5_7 ", 4));
  // Shown with the play scene only once "p08_na05" has ended.
  EXPECT_FALSE(Snow().activeSelf());
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 3));
  // The second round can pass only if the end of the first big snow has made the button pressable
  // again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    size_t mark = Mark();
    Tap(Snow());
    EXPECT_FALSE(p.touchBtn[1]->interactable);
    EXPECT_TRUE(Snow().activeSelf());
    EXPECT_TRUE(big.gameObject().activeSelf());
    EXPECT_EQ(p.clip[1]->sequence, "play_1");
    EXPECT_TRUE(HasEvent("^sound.play fun ", mark));
    Step(2);
    EXPECT_TRUE(big.isPlaying());
    EXPECT_EQ(big.sequence, "play_1");
    // A press while it snows does nothing.
    Tap(Snow());
    EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{"sound.play fun 1.00 once"});
    // The two clips end separately: after about 1 s the button is back in "idle_1" while the big
    // snow is still showing. At about 2.05 s the big snow's 2 s pass is over, and that is what
    // hides it and frees the button.
    RunFor(1);  // the snow button's own pass (1 s) has ended
    EXPECT_EQ(p.clip[1]->sequence, "idle_1");
    EXPECT_TRUE(big.gameObject().activeSelf());
    RunFor(1.05);  // the big snow's pass (2 s)
    EXPECT_FALSE(big.gameObject().activeSelf());
    EXPECT_FALSE(big.isPlaying());
    EXPECT_TRUE(p.touchBtn[1]->interactable);
  }
  EXPECT_FALSE(HasEvent("^error"));
}

TEST_F(Book09Test, ReplayOnTheLastPageBringsBackTheCoatSceneAndItsOpening) {
  Open(7);
  qv_b_eng_sub1_book09_p08& p = Last();
  RunFor(0.3);
  Tap(Coat());
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 8));
  Tap(Snow());
  // Short enough that both "End" and "fun" are still sounding, so the replay has to stop each of
  // them.
  RunFor(0.5);
  size_t mark = Mark();
  Controller().ResetFn();
  EXPECT_EQ(States(p.flashList), (std::vector<bool>{true, false}));
  // Right after the reset both buttons are hidden; the coat returns once the page has started
  // again, which the 0.1 s below allows for.
  EXPECT_FALSE(Coat().activeSelf() || Snow().activeSelf());
  EXPECT_FALSE(p.largeSnow_clip->gameObject().activeSelf());
  EXPECT_EQ(p.clip[0]->sequence, "idle_1");
  EXPECT_EQ(p.clip[1]->sequence, "idle_1");
  EXPECT_FALSE(Controller().backStar->gameObject().activeSelf());
  RunFor(0.1);
  EXPECT_TRUE(Coat().activeSelf() && p.touchBtn[0]->interactable);
  EXPECT_EQ(Story(mark),
            (std::vector<std::string>{"highlight.off UI/BackBtn/Star", "sound.stop End", "sound.stop fun",
                                      "caption Come and play!", "sound.play 5_4 1.00 once",
                                      "highlight.on pageParent/Page_08/Blink"}));
}

TEST_F(Book09Test, PagesWithoutTheirHighlightsStillReachTheirSignal) {
  for (int index : {0, 1, 7}) {
    SCOPED_TRACE(index);
    // Removes the highlight while the page is being opened. The field is first_blink on index 0
    // but second_blink on indices 1 and 7, so each page is fetched by its own class.
    Open(index, [this, index] {
      if (index == 7)
        Last().second_blink = nullptr;
      else if (index == 1)
        BookTest::Page<qv_b_eng_sub1_book09_p02>(1).second_blink = nullptr;
      else
        BookTest::Page<qv_b_eng_sub1_book09_p01>(0).first_blink = nullptr;
    });
    size_t mark = Mark();
    RunFor(0.3);
    // On the last page it is the coat that leads to the closing signal, and that signal is the
    // star on the back button rather than the right one.
    Tap(index == 7 ? Coat() : Tap1(index).touchBtn->gameObject());
    ASSERT_TRUE(RunUntil(index == 7 ? "highlight.on .*BackBtn/Star" : "highlight.on .*RightBtn/Star", 8));
    EXPECT_FALSE(HasEvent("Blink", mark));
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

}  // namespace
