// Book 06 on its own content: the shape game of every page (question, shape tap, words in any
// order, closing line, ride, go-on signal), the dressing page, replay and page turns in the
// middle of the game, and word buttons whose names carry no usable word number.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "books/book06/qv_b_eng_sub1_book06_p01.h"
#include "books/book06/qv_b_eng_sub1_book06_p02.h"
#include "platform/ui/event_system.h"
#include "reader/BookObjectManagers.h"
#include "support/book_fixture.h"

namespace {

// The helpers build on one another: ToWords opens the word stage, PlaceWord taps one word and
// waits, PlayWords does so for a whole order and waits for the star, and PlayToStar runs it all
// from the question. Word indices here are positions from 0, while the buttons' names count from 1
// (position 0 is "Btn_01").
class Book06Test : public testing_support::BookTest {
 protected:
  // Some tests wait for or check "log ..." lines, such as "log currentPageNum: 1" and "log Btn
  // Null!!!", so logging has to be on before a page opens.
  Book06Test() : BookTest(6) { engine().trace().SetLogEnabled(true); }
  ShapePage& Shape(int index) { return BookTest::Page<ShapePage>(index); }
  qv_b_eng_sub1_book06_p01& P01(int index) { return BookTest::Page<qv_b_eng_sub1_book06_p01>(index); }
  qv_b_eng_sub1_book06_p02& P02() { return BookTest::Page<qv_b_eng_sub1_book06_p02>(1); }
  // Finds the button by its place in the list, not by its name, so it still works after a test has
  // renamed the object. A k outside the list throws from at().
  eng::GameObject& Word(int index, int k) {
    return Shape(index).secondBtnList.at(static_cast<size_t>(k))->gameObject();
  }

  // Polls a condition on the page's state, for moments that have no trace event to wait for. The
  // condition is tested before each step, so one that already holds costs no frame; a limit of 4
  // allows about 240 steps.
  bool RunUntilTrue(const std::function<bool()>& done, double limit) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
      if (done()) return true;
      Step();
    }
    // The last step may be the one that fulfils the condition, so it is tested once more before
    // giving up.
    return done();
  }
  // Both flags matter. After a replay the word group is still shown with its buttons not
  // interactable, so activeSelf alone would report an open word during the question.
  bool AnyWordOpen(int index) {
    for (auto& b : Shape(index).secondBtnList)
      if (b->interactable && b->gameObject().activeSelf()) return true;
    return false;
  }
  // From the opening to the word stage.
  void ToWords(int index) {
    // A failed ASSERT returns from this helper alone, not from the test that called it. The
    // failure is recorded, but the caller's next steps still run, so the first failure reported is
    // the one to read.
    ASSERT_TRUE(RunUntilTrue([&] { return Shape(index).firstBtn->interactable; }, 4));
    Tap(Shape(index).firstBtn->gameObject());
    ASSERT_TRUE(RunUntilTrue([&] { return AnyWordOpen(index); }, 4));
  }
  // One word tapped, until the next may be tapped (or the closing has begun).
  void PlaceWord(int index, int k) {
    // After the last word no button opens again, so waiting for an open word alone would time out.
    // The hidden word group is the second way out, and it marks the start of the closing.
    Tap(Word(index, k));
    ASSERT_TRUE(
        RunUntilTrue([&] { return AnyWordOpen(index) || !Shape(index).secondBtn_parent->activeSelf(); }, 4));
  }
  // From the word stage to the go-on signal.
  void PlayWords(int index, const std::vector<int>& order, const std::string& star) {
    // The order must name each of the three words once, since the star waited for below comes
    // after the closing line and the ride.
    for (int k : order) PlaceWord(index, k);
    ASSERT_TRUE(RunUntil("highlight.on .*/" + star + "/Star", 6));
  }
  void PlayToStar(int index, const std::vector<int>& order, const std::string& star) {
    ToWords(index);
    PlayWords(index, order, star);
  }
};

TEST_F(Book06Test, AShapePageRunsFromTheQuestionThroughTheWordsInAnyOrderToTheRide) {
  // Marked before Open, so that the question's caption and sound are part of the story compared at
  // the end.
  size_t mark = Mark();
  Open();
  ShapePage& p = Shape(0);
  eng::FrameAnimationPlayer& vehicle = *P01(0).clip.at(1);
  // The shape does not take a tap during the question.
  EXPECT_FALSE(p.firstBtn->interactable);
  EXPECT_FALSE(p.secondBtn_parent->activeSelf());
  ASSERT_TRUE(RunUntil("highlight.on .*ShapeBlink", 3));
  Tap(p.firstBtn->gameObject());
  EXPECT_FALSE(p.firstBtn->interactable);
  EXPECT_EQ(P01(0).clip.at(0)->sequence, "idle_2");
  // Nor the words during the answer.
  EXPECT_FALSE(p.secondBtn_parent->activeSelf());
  ASSERT_TRUE(RunUntil("highlight.on .*WordsBlink", 3));
  // The three layer lists switch together from entry 0 to entry 1 when the words open.
  EXPECT_EQ(States(p.bgList), (std::vector<bool>{false, true}));
  EXPECT_EQ(States(p.flashList), (std::vector<bool>{false, true}));
  EXPECT_EQ(States(p.contentList), (std::vector<bool>{false, true}));

  // An order unlike the list's own: positions 2, 0, 1 are clock, wheel and ball, which is why the
  // story below has 2_3_c, 2_3_w and 2_3_b in that sequence.
  for (int k : {2, 0, 1}) {
    SCOPED_TRACE("word " + std::to_string(k + 1));
    size_t tapped = Mark();
    Tap(Word(0, k));
    // One tap closes the whole group, not just the tapped word, so a second word cannot start
    // while the first is still being spoken.
    EXPECT_FALSE(AnyWordOpen(0));
    EXPECT_FALSE(Word(0, k).activeSelf());
    EXPECT_TRUE(p.moverList[static_cast<size_t>(k)]->gameObject().activeSelf());
    // Long enough for the picture's flight to end; its position must then equal the guide's
    // exactly.
    RunFor(0.35);
    EXPECT_EQ(p.moverList[static_cast<size_t>(k)]->localPosition,
              p.guideList[static_cast<size_t>(k)]->localPosition);
    // Position 1 is the last in this order. No word opens after it, so the wait for the highlight
    // below would fail.
    if (k == 1) break;
    // Open again 0.2 s after the word's clip (0.8 s).
    ASSERT_TRUE(RunUntil("highlight.on .*WordsBlink", 2));
    // Both times are looked up from this round's mark, or the first word's events would be found
    // again. The tolerance of 0.02 s is just over one frame (1/60 s).
    EXPECT_NEAR(TimeOf("highlight.on .*WordsBlink", tapped) - TimeOf("sound.play 2_3_", tapped), 1.0, 0.02);
    EXPECT_TRUE(AnyWordOpen(0));
  }
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
  // The whole list is compared, so an extra or missing event fails too. The words' highlight comes
  // on three times, after the answer and after the first two words, but not after the third.
  EXPECT_EQ(Story(mark),
            (std::vector<std::string>{
                "caption What shape is it?",
                "sound.play 2_1 1.00 once",
                "caption.off",
                "highlight.on pageParent/Page_01/ShapeBlink",
                "highlight.off pageParent/Page_01/ShapeBlink",
                "sound.play ShapeTouch 1.00 once",
                "sound.play NameWrite 1.00 once",
                "caption It's a circle.",
                "sound.play 2_2 1.00 once",
                "caption.off",
                "highlight.on pageParent/Page_01/Content_group/Content_2/WordsBlinkCanvas/WordsBlink",
                "sound.play NameWrite 1.00 once",
                "highlight.off pageParent/Page_01/Content_group/Content_2/WordsBlinkCanvas/WordsBlink",
                "caption clock",
                "sound.play 2_3_c 1.00 once",
                "caption.off",
                "highlight.on pageParent/Page_01/Content_group/Content_2/WordsBlinkCanvas/WordsBlink",
                "sound.play NameWrite 1.00 once",
                "highlight.off pageParent/Page_01/Content_group/Content_2/WordsBlinkCanvas/WordsBlink",
                "caption wheel",
                "sound.play 2_3_w 1.00 once",
                "caption.off",
                "highlight.on pageParent/Page_01/Content_group/Content_2/WordsBlinkCanvas/WordsBlink",
                "sound.play NameWrite 1.00 once",
                "highlight.off pageParent/Page_01/Content_group/Content_2/WordsBlinkCanvas/WordsBlink",
                "caption ball",
                "sound.play 2_3_b 1.00 once",
                "caption.off",
                "caption Let's go by balloon!",
                "sound.play 2_4 1.00 once",
                "caption.off",
                "sound.play p01_go 1.00 once",
                "highlight.on UI/RightBtn/Star",
            }));
  // The third word's end, a 0.5 s pause, the closing line (1.5 s), one pass of the ride (1 s).
  double closing = TimeOf("sound.play 2_4 ", mark);
  // From the start of the third word's clip: 0.8 s of clip, the 0.2 s that also follows the other
  // words, then the 0.5 s pause, 1.5 s in all.
  EXPECT_NEAR(closing - TimeOf("sound.play 2_3_b", mark), 0.8 + 0.2 + 0.5, 0.02);
  EXPECT_NEAR(TimeOf("sound.play p01_go", mark), closing + 1.5, 0.02);
  EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark), closing + 1.5 + 1.0, 0.02);
  EXPECT_FALSE(p.secondBtn_parent->activeSelf());
  for (auto& mover : p.moverList) EXPECT_FALSE(mover->gameObject().activeSelf());
  EXPECT_EQ(vehicle.sequence, "play_1");
  EXPECT_FALSE(vehicle.isPlaying());
  // The ride stops on its last frame and does not return to its first; frames count from 1 here,
  // so the last one equals frameCount.
  EXPECT_EQ(vehicle.currentFrame(), vehicle.frameCount());
  EXPECT_EQ(p.currentMunjeIndex, 3);
  EXPECT_FALSE(HasEvent("^sound.play End", mark));
  EXPECT_FALSE(HasEvent("^error", mark));
}

// Page index 1, the dressing page, has its own test because its ride and its layers work
// differently.
TEST_F(Book06Test, EveryShapePageEndsItsRideWithItsOwnLineAndSignal) {
  struct Case {
    int index;
    const char* closing;
    const char* line;
    const char* go;
    const char* star;
  };
  // Index 4 is the odd one out: it lights the back star instead of the right one and plays End
  // before it.
  for (Case c : {Case{2, "Let's go by bus!", "4_5", "p03_go", "RightBtn"},
                 Case{3, "Let's go by train!", "5_4", "p04_go", "RightBtn"},
                 Case{4, "Let's go by truck!", "6_4", "p05_go", "BackBtn"}}) {
    SCOPED_TRACE("page index " + std::to_string(c.index));
    Open(c.index);
    size_t mark = Mark();
    PlayToStar(c.index, {1, 2, 0}, c.star);
    auto story = Story(mark);
    std::vector<std::string> tail = {"caption " + std::string(c.closing),
                                     "sound.play " + std::string(c.line) + " 1.00 once", "caption.off",
                                     "sound.play " + std::string(c.go) + " 1.00 once"};
    if (c.index == 4) tail.push_back("sound.play End 1.00 once");
    tail.push_back("highlight.on UI/" + std::string(c.star) + "/Star");
    // Without this check a story shorter than the tail would make the iterator arithmetic below
    // start before the beginning of the vector.
    ASSERT_GE(story.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(story.end() - static_cast<long>(tail.size()), story.end()), tail);
    // The star in the other direction must stay dark, which the comparison of the tail alone would
    // not show for earlier events.
    EXPECT_FALSE(HasEvent(c.index == 4 ? "^highlight.on .*RightBtn" : "^highlight.on .*BackBtn", mark));
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book06Test, TheDressingPageDressesEachCharacterWhateverTheOrderOfTheWords) {
  // The first character's sequence after each word lands; word 2 dresses only the second.
  struct Case {
    std::vector<int> order;
    std::vector<std::string> first;
  };
  // The first character depends on which of words 0 and 2 have landed: neither gives idle_1, word
  // 0 alone idle_2, word 2 alone idle_3, both idle_4. Order {1, 2, 0} therefore runs idle_1,
  // idle_3, idle_4.
  for (const Case& c :
       {Case{{0, 2, 1}, {"idle_2", "idle_4", "idle_4"}}, Case{{2, 0, 1}, {"idle_3", "idle_4", "idle_4"}},
        Case{{1, 2, 0}, {"idle_1", "idle_3", "idle_4"}}}) {
    SCOPED_TRACE(::testing::PrintToString(c.order));
    Open(1);
    qv_b_eng_sub1_book06_p02& p = P02();
    ToWords(1);
    EXPECT_EQ(p.first_clip->sequence, "idle_2");
    for (size_t i = 0; i < c.order.size(); ++i) {
      int k = c.order[i];
      size_t mark = Mark();
      Tap(Word(1, k));
      // A click for the word, not the writing sound.
      EXPECT_TRUE(HasEvent("^sound.play BtnSnd ", mark));
      EXPECT_FALSE(HasEvent("^sound.play NameWrite", mark));
      EXPECT_TRUE(p.moverList[static_cast<size_t>(k)]->gameObject().activeSelf());
      RunFor(0.35);
      // The picture has gone into its character.
      EXPECT_FALSE(p.moverList[static_cast<size_t>(k)]->gameObject().activeSelf());
      EXPECT_EQ(p.second_clip[0]->sequence, c.first[i]) << "after word " << k + 1;
      // Looks for word 1 among the first i + 1 words of the order. With {0, 2, 1} it is missing at
      // i = 1, so the second character is still idle_1, and found at i = 2, which gives idle_2.
      bool secondDressed = std::find(c.order.begin(), c.order.begin() + static_cast<long>(i) + 1, 1) !=
                           c.order.begin() + static_cast<long>(i) + 1;
      EXPECT_EQ(p.second_clip[1]->sequence, secondDressed ? "idle_2" : "idle_1");
      if (i + 1 < c.order.size()) {
        ASSERT_TRUE(RunUntilTrue([&] { return AnyWordOpen(1); }, 3));
      }
    }
    EXPECT_EQ(p.childClipIndex, 2);
    ASSERT_TRUE(RunUntil("sound.play p02_go", 5));
    // The ride's layer alone; background and content stay on the words.
    EXPECT_EQ(States(p.flashList), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(States(p.bgList), (std::vector<bool>{false, true}));
    EXPECT_EQ(States(p.contentList), (std::vector<bool>{false, true}));
    // Two frames pass before the clock is read below, so the measured ride is up to 0.033 s short
    // of its second; the 0.05 tolerance covers that.
    Step(2);
    EXPECT_TRUE(p.third_clip->isPlaying());
    double go = engine().time();
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 3));
    EXPECT_NEAR(engine().time() - go, 1.0, 0.05);
    EXPECT_FALSE(p.third_clip->isPlaying());
    EXPECT_EQ(p.third_clip->currentFrame(), p.third_clip->frameCount());
    EXPECT_FALSE(HasEvent("^sound.play End"));
    EXPECT_FALSE(HasEvent("^error"));
  }
}

TEST_F(Book06Test, TheShapeTapOnTheDressingPagePlaysBothSoundsTogether) {
  Open(1);
  ASSERT_TRUE(RunUntilTrue([&] { return Shape(1).firstBtn->interactable; }, 4));
  size_t mark = Mark();
  Tap(Shape(1).firstBtn->gameObject());
  // The exact list also fixes the order: the highlight goes off first, then come the two sounds,
  // and the answer's caption and voice follow without waiting for them.
  EXPECT_EQ(Story(mark),
            (std::vector<std::string>{"highlight.off pageParent/Page_02/ShapeBlink",
                                      "sound.play ShapeTouch 1.00 once", "sound.play NameWrite 1.00 once",
                                      "caption It's a triangle.", "sound.play 3_2 1.00 once"}));
}

TEST_F(Book06Test, ReplayInTheWordPhaseStartsTheGameAgainWithTheWordGroupLeftShown) {
  for (int index : {0, 1}) {
    SCOPED_TRACE("page index " + std::to_string(index));
    Open(index);
    ShapePage& p = Shape(index);
    ToWords(index);
    // One word is placed first so that the replay has something to undo: a raised counter, a
    // hidden button and a moved picture.
    PlaceWord(index, 0);
    size_t mark = Mark();
    // No frame is run between this call and the checks below, so the reset must have done its work
    // by the time it returns.
    Controller().ResetFn();
    EXPECT_EQ(States(p.bgList), (std::vector<bool>{true, false}));
    EXPECT_EQ(p.currentMunjeIndex, 0);
    EXPECT_TRUE(p.secondBtn_parent->activeSelf());
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_TRUE(p.secondBtnList[k]->gameObject().activeSelf());
      // The group is still shown, so this flag is what keeps the words from being tapped during
      // the repeated question.
      EXPECT_FALSE(p.secondBtnList[k]->interactable);
      EXPECT_FALSE(p.moverList[k]->gameObject().activeSelf());
      EXPECT_EQ(p.moverList[k]->localPosition, p.moverPointList[k]);
    }
    EXPECT_FALSE(p.firstBtn->interactable);
    if (index == 1) {
      qv_b_eng_sub1_book06_p02& d = P02();
      EXPECT_EQ(d.childClipIndex, 0);
      EXPECT_EQ(d.first_clip->sequence, "idle_1");
      EXPECT_EQ(d.second_clip[0]->sequence, "idle_1");
      EXPECT_EQ(d.second_clip[1]->sequence, "idle_1");
      EXPECT_EQ(d.third_clip->sequence, "play_1");
      EXPECT_FALSE(d.third_clip->isPlaying());
      EXPECT_FALSE(d.third_clip->playAutomatically);
    } else {
      EXPECT_EQ(P01(0).clip[0]->sequence, "idle_1");
    }
    // The opening again, and the game plays to its end.
    ASSERT_TRUE(RunUntil("sound.play [23]_1 ", 1));
    PlayToStar(index, {0, 1, 2}, "RightBtn");
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book06Test, TurningThePageWhileAPictureFliesLeavesItAtItsStartOnTheWayBack) {
  Open(0);
  ShapePage& p = Shape(0);
  ToWords(0);
  Tap(Word(0, 1));
  Controller().RightPage();  // the turn comes a click's length (0.25 s) later, before the flight ends
  ASSERT_TRUE(RunUntil("log currentPageNum: 1", 1));
  // Confirms that the turn really caught the picture in flight; had it already arrived, the checks
  // after the way back would prove less.
  EXPECT_NE(p.moverList[1]->localPosition, p.guideList[1]->localPosition);
  Controller().LeftPage();
  ASSERT_TRUE(RunUntil("log currentPageNum: 0", 1));
  // Gives a flight left over from the first visit time to show itself by moving or showing the
  // picture again.
  RunFor(1);
  EXPECT_FALSE(p.moverList[1]->gameObject().activeSelf());
  EXPECT_EQ(p.moverList[1]->localPosition, p.moverPointList[1]);
  EXPECT_TRUE(Word(0, 1).activeSelf());
  // And the page plays again from its question.
  PlayToStar(0, {1, 0, 2}, "RightBtn");
}

// The names cover a missing number, a number with other characters before or after it, and numbers
// outside 1 to 3 (00, 04, -1).
TEST_F(Book06Test, AWordButtonWithoutAUsableNumberIsLoggedAndChangesNothing) {
  // nullptr: no selected object at all.
  for (const char* name :
       {"Btn", "Btn_", "Btn_x1", "Btn_1a", "Btn_00", "Btn_04", "Btn_-1", static_cast<const char*>(nullptr)}) {
    // The null entry needs a text of its own, since a null pointer cannot be printed as a string.
    SCOPED_TRACE(name ? name : "no selection");
    Open(0);
    ShapePage& p = Shape(0);
    ToWords(0);
    size_t mark = Mark();
    if (name) {
      // Renamed after the words have opened, yet the log must show the new name, so the name is
      // read at the tap and not when the page opens.
      Word(0, 0).name = name;
      Tap(Word(0, 0));
      EXPECT_TRUE(HasEvent(std::string("^log word button .*: ") + name + "$", mark));
    } else {
      // The handler takes its button from the event system's selection, so it is called directly
      // with that selection cleared instead of through Tap.
      eng::EventSystem::current()->SetSelectedGameObject(nullptr);
      p.SecondBtnClickFn();
      EXPECT_TRUE(HasEvent("^log Btn Null!!!$", mark));
    }
    // Log lines are not part of Story, so it stays empty although the log line was just found: no
    // sound, caption or highlight follows the tap.
    EXPECT_EQ(Story(mark), std::vector<std::string>{});
    EXPECT_EQ(p.currentMunjeIndex, 0);
    for (auto& b : p.secondBtnList) EXPECT_TRUE(b->interactable && b->gameObject().activeSelf());
    EXPECT_FALSE(HasEvent("^error", mark));
    // The other words still go on.
    Word(0, 0).name = "Btn_01";
    // Playing on to the star shows that the rejected tap left neither the counter nor the buttons
    // in a state that blocks the game.
    PlayWords(0, {1, 2, 0}, "RightBtn");
  }
}

TEST_F(Book06Test, APageWithoutItsHighlightsPlaysToItsEnd) {
  Open(0, [this] {
    Shape(0).first_blink = nullptr;
    Shape(0).second_blink = nullptr;
  });
  size_t mark = Mark();
  // PlayToStar waits for buttons to become tappable, not for their highlights, so it can drive a
  // page that has none. The star's own highlight is still needed.
  PlayToStar(0, {0, 1, 2}, "RightBtn");
  EXPECT_FALSE(HasEvent("Blink", mark));
  EXPECT_FALSE(HasEvent("^error"));
}

}  // namespace
