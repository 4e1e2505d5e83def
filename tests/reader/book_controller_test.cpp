// The book controller: arrows at the ends, click-delayed page turns, the turn order, stars,
// captions, the music, the click-delayed action and replay.
#include <gtest/gtest.h>

#include "platform/assets/registry.h"
#include "reader/BookController.h"
#include "reader/reader_fixture.h"
#include "sound/AudioManager.h"

using reader_test::ReaderTest;

namespace {

// Adds book-level helpers to ReaderTest. The tests read two records: the page notes handed over by
// Take(), and the engine trace, where a mark taken beforehand limits the search to what came
// later.
class BookControllerTest : public ReaderTest {
 protected:
  // A book on its first page, past its opening.
  void Open(int pages) {
    // The order matters: the run lets page 1 finish its opening, and the Take() after it throws
    // those notes away, so a test sees only the notes it causes itself.
    Load(pages);
    RunFor(0.1);
    Take();
  }
  // The path is relative to the Book object and must exist, since the result of Find is
  // dereferenced. activeSelf reads the object's own flag, so an inactive parent does not change
  // the answer.
  bool Shown(const std::string& path) {
    return Obj("Book").transform().Find(path)->gameObject().activeSelf();
  }
  // Turns and waits out the click.
  void Turn(bool right) {
    // The turn waits 0.25 s for the click, so a run of 0.3 s ends with the new page already
    // current.
    right ? Mgr().RightPage() : Mgr().LeftPage();
    RunFor(0.3);
  }
  // Names come back in the fixed order Left, Right, Home, Back, whatever order they were lit in,
  // so expected lists must follow it.
  std::vector<std::string> Stars() {
    std::vector<std::string> lit;
    for (const char* b : {"Left", "Right", "Home", "Back"})
      if (Shown(std::string("UI/") + b + "/Star")) lit.push_back(b);
    return lit;
  }
};

TEST_F(BookControllerTest, ArrowsAtTheEndsAndOnePageWithItsLayersShown) {
  struct Case {
    int pages, page;
    bool left, right;
  };
  // Pages count from 0, so page 2 of 3 is the last and loses its right arrow. A one-page book is
  // both first and last, yet it keeps the right arrow.
  for (Case c :
       {Case{3, 0, false, true}, Case{3, 1, true, true}, Case{3, 2, true, false}, Case{1, 0, false, true}}) {
    SCOPED_TRACE("page " + std::to_string(c.page) + " of " + std::to_string(c.pages));
    Open(c.pages);
    // Called directly, this takes effect at once: the checks below run no frame and wait for no
    // click.
    Mgr().SetCurrentPage(c.page);
    EXPECT_EQ(Shown("UI/Left"), c.left);
    EXPECT_EQ(Shown("UI/Right"), c.right);
    for (int i = 0; i < c.pages; ++i) {
      std::string n = std::to_string(i);
      EXPECT_EQ(Shown("Pages/P" + n), i == c.page);
      EXPECT_EQ(Shown("Gafs/G" + n), i == c.page);
      EXPECT_EQ(Shown("Bgs/B" + n), i == c.page);
    }
  }
}

// The second press restarts the wait. With presses at 0 and 0.1 s the turn falls at about 0.35 s,
// not at 0.25 s, and it moves one page only.
TEST_F(BookControllerTest, TwoPressesWithinOneClickTurnOnePageAClickAfterTheSecond) {
  Open(3);
  size_t mark = Mark();
  Mgr().RightPage();
  RunFor(0.1);
  Mgr().RightPage();
  double second = engine().time();
  ASSERT_TRUE(RunUntil("log currentPageNum: 1$", 1));
  double turned = engine().time() - engine().deltaTime();  // the frame that wrote it
  // The turn can only land on a frame, so the accepted window is one frame wide; 1e-9 absorbs
  // rounding in the summed times.
  EXPECT_GE(turned, second + 0.25 - 1e-9);
  EXPECT_LT(turned, second + 0.25 + engine().deltaTime());
  RunFor(1);
  EXPECT_EQ(Mgr().currentPageNum, 1);
  // Both presses click, but L1 plays once, for page 2. A second turn would have shown up as
  // another L1.
  EXPECT_EQ(EventsOf({"sound.play"}, mark),
            (std::vector<std::string>{"sound.play Click 1.00 once", "sound.play Click 1.00 once",
                                      "sound.play L1 1.00 once"}));
}

TEST_F(BookControllerTest, TurnsPastTheEndsShowTheSamePageAndRestartNothing) {
  Open(2);
  Turn(false);
  EXPECT_EQ(Mgr().currentPageNum, 0);
  Turn(true);
  EXPECT_EQ(Mgr().currentPageNum, 1);
  // Drops the notes of the real turn to page 1, so the empty list expected below speaks for the
  // last press alone.
  Take();
  size_t mark = Mark();
  Turn(true);  // the right arrow is hidden here, but a page may ask
  EXPECT_EQ(Mgr().currentPageNum, 1);
  EXPECT_EQ(Take(), std::vector<std::string>{});
  // The turn still runs and logs its page number. The mark is needed because the earlier turn
  // wrote the same line.
  EXPECT_TRUE(HasEvent("^log currentPageNum: 1$", mark));
}

TEST_F(BookControllerTest, BackwardTurnStartsTheEarlierPageBeforeStoppingTheLaterOne) {
  Open(3);
  Turn(true);
  RunFor(0.1);
  Take();
  Mgr().LeftPage();
  ASSERT_TRUE(RunUntil("log currentPageNum: 0$", 1));
  // Frame() is the number of the next frame to run, so the frame that made the turn is one less.
  auto f = std::to_string(Frame() - 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"P0 enable@" + f, "P0 init@" + f, "P1 disable@" + f}));
  // The later page's stop came before the earlier page's opening, which runs untouched.
  RunFor(0.1);
  // The single note left is page 1's opening. Its line must still be playing, which would fail if
  // the later page's disable had stopped the narration after that opening.
  ASSERT_EQ(Take().size(), 1u);
  ASSERT_TRUE(Con().NaSndItem());
  EXPECT_TRUE(Con().NaSndItem()->playing());
  EXPECT_TRUE(HasEvent("^caption Page 1 line one.$"));
}

TEST_F(BookControllerTest, ReplayRestartsOnlyTheCurrentPageWhileTheMusicGoesOn) {
  Open(3);
  Turn(true);
  RunFor(0.5);  // page 2's first line is playing
  Take();
  size_t mark = Mark();
  Mgr().ResetFn();
  RunFor(0.1);
  auto notes = Take();
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].substr(0, notes[0].find('@')), "P1 reset");
  EXPECT_EQ(notes[1].substr(0, notes[1].find('@')), "P1 init");
  EXPECT_EQ(notes[2].substr(0, notes[2].find('@')), "P1 opening");
  // Only the narration is cut and started again. Any restart of the music would add a Music entry
  // to this list.
  EXPECT_EQ(
      EventsOf({"sound.play", "sound.stop"}, mark),
      (std::vector<std::string>{"sound.play Click 1.00 once", "sound.stop L1", "sound.play L1 1.00 once"}));
  ASSERT_TRUE(Con().BGMSndItem());
  EXPECT_TRUE(Con().BGMSndItem()->playing());
  EXPECT_EQ(Mgr().currentPageNum, 1);
}

TEST_F(BookControllerTest, MusicStartsTwoEndsOfFrameAfterTheFirstFrameAndLoopsAtHalfVolume) {
  Load(2);
  Step(1);
  EXPECT_FALSE(HasEvent("^sound.play Music"));
  Step(1);
  EXPECT_TRUE(HasEvent("^sound.play Music"));
  Step(1);
  auto music = Con().BGMSndItem();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->name, "Music");
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->source->volume, 0.5f);
  Turn(true);
  EXPECT_TRUE(music->playing());
}

TEST_F(BookControllerTest, ArrowPressesAndReplayClearEveryStar) {
  Open(3);
  // The stars must go dark at the press itself, before the click has passed. The 0.3 s at the end
  // of each round lets the delayed action finish, so the book goes from page 0 to 1, back to 0,
  // and is then replayed there.
  for (auto press : {&BookController::RightPage, &BookController::LeftPage, &BookController::ResetFn}) {
    Mgr().StarArrowControll("right", true);
    Mgr().StarArrowControll("back", true);
    ASSERT_EQ(Stars(), (std::vector<std::string>{"Right", "Back"}));
    (Mgr().*press)();
    EXPECT_EQ(Stars(), std::vector<std::string>{});
    RunFor(0.3);
  }
}

TEST_F(BookControllerTest, StarsAreNamedInAnyCaseAndUnknownNamesDoNothing) {
  Open(2);
  struct Case {
    const char* dir;
    std::vector<std::string> lit;
  };
  for (const Case& c : {Case{"Right", {"Right"}}, Case{"BACK", {"Back"}}, Case{"home", {"Home"}},
                        Case{"left", {"Left"}}, Case{"up", {}}, Case{"", {}}}) {
    SCOPED_TRACE(c.dir);
    Mgr().StarArrowControll(c.dir, true);
    EXPECT_EQ(Stars(), c.lit);
    // Switching off after each name leaves all stars dark, so one case cannot light a star for the
    // next.
    Mgr().StarArrowControll(c.dir, false);
    EXPECT_EQ(Stars(), std::vector<std::string>{});
  }
}

TEST_F(BookControllerTest, CaptionsShowTheirTableTextAndHideCleared) {
  Open(2);
  auto& caption = *Mgr().naSubTxt;
  // Starts from a hidden caption, so the events after the mark come only from the calls below.
  Mgr().NaSubVisible(false, std::nullopt);
  size_t mark = Mark();
  Mgr().NaSubVisible(true, "p02_na02");
  EXPECT_TRUE(caption.gameObject().activeSelf());
  EXPECT_EQ(caption.text, "Page 2 line two.");
  Mgr().NaSubVisible(true, std::nullopt);  // no key: unchanged
  EXPECT_EQ(caption.text, "Page 2 line two.");
  EXPECT_TRUE(caption.gameObject().activeSelf());
  Mgr().NaSubVisible(false, "p01_na01");  // the key is ignored
  EXPECT_FALSE(caption.gameObject().activeSelf());
  EXPECT_EQ(caption.text, "");
  Mgr().NaSubVisible(false, std::nullopt);  // already hidden: no second line
  // Four calls since the mark give two events: showing without a key and hiding twice write
  // nothing.
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"caption Page 2 line two.", "caption.off"}));
  // Showing a key that the caption table lacks throws instead of leaving the old text up.
  EXPECT_THROW(Mgr().NaSubVisible(true, "p09_na09"), eng::StepError);
}

TEST_F(BookControllerTest, TouchSoundRunsItsActionAfterTheClickAndANewTouchDropsThePendingOne) {
  Open(2);
  std::vector<std::string> ran;
  Mgr().TouchSndFn([&ran] { ran.push_back("first"); });
  RunFor(0.1);
  Mgr().TouchSndFn([&ran] { ran.push_back("second"); });
  Mgr().TouchSndFn(nullptr);  // a click alone also drops what waits
  RunFor(1);
  EXPECT_EQ(ran, std::vector<std::string>{});
  Mgr().TouchSndFn([&ran] { ran.push_back("third"); });
  // At 0.2 s the action is still inside the 0.25 s click; the further 0.1 s takes it past.
  RunFor(0.2);
  EXPECT_EQ(ran, std::vector<std::string>{});
  RunFor(0.1);
  EXPECT_EQ(ran, std::vector<std::string>{"third"});
}

// Presses in the first frame, before the music step has taken the clip list.
class EarlyPresser : public eng::Component {
 public:
  bool actionRan = false;
  void Update() override {
    // Acts in frame 0 only; later the clip list exists and the presses would count.
    if (eng::Engine::Current().frameCount() != 0) return;
    auto& mgr = *eng::GameObject::FindWithTag("ObjectManager")->GetComponent<BookController>();
    // Checks the premise of the test. If the list were already there, the assertion would leave
    // Update before any press.
    ASSERT_FALSE(mgr.audioList);
    mgr.RightPage();
    mgr.ResetFn();
    mgr.TouchSndFn([this] { actionRan = true; });
  }
};
const auto kEarlyPresser = eng::Register<EarlyPresser>("EarlyPresser");

TEST_F(BookControllerTest, PressesBeforeTheClipListAreIgnoredWithoutAFailure) {
  Load(3);
  // Added before any frame has run, so that its Update takes part in frame 0.
  auto presser = eng::NewGameObject("Presser")->AddComponent<EarlyPresser>();
  RunFor(1);
  EXPECT_FALSE(HasEvent("^error"));
  EXPECT_FALSE(HasEvent("^sound.play Click"));
  EXPECT_FALSE(presser->actionRan);
  EXPECT_EQ(Mgr().currentPageNum, 0);
  EXPECT_EQ(Take().size(), 3u);  // page 1: enable, init, opening; never reset
}

}  // namespace
