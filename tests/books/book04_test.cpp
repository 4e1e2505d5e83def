// Book 04 on its own content: an animal page from the cry through the tap to the go-on signal,
// taps that cut the opening, page 5's three sheep calls and its frame rates, the last page's
// zoom, closing line and calls button, the flash camera's reset, and pages whose particles or
// camera are missing or whose lists do not match.
#include <gtest/gtest.h>

#include "books/book04/qv_b_eng_sub1_book04_p01.h"
#include "books/book04/qv_b_eng_sub1_book04_p05.h"
#include "books/book04/qv_b_eng_sub1_book04_p06.h"
#include "reader/BookObjectManagers.h"
#include "support/book_fixture.h"

namespace {

using Animal = qv_b_eng_sub1_book04_p01;
using Sheep = qv_b_eng_sub1_book04_p05;
using Night = qv_b_eng_sub1_book04_p06;

// Page numbers passed to Open and Page count from zero, so Open(4) shows page 5. The tests take a
// Mark first and then read the trace from it, which keeps events of an earlier step out of a
// comparison.
class Book04Test : public testing_support::BookTest {
 protected:
  Book04Test() : BookTest(4) {}
  qv_b_eng_sub1_book04_objectManager& Mgr() { return Manager<qv_b_eng_sub1_book04_objectManager>(); }
  // Dereferences the manager's camera, so a test that sets flashCamera to null has to stay away
  // from this and from ExpectStartView.
  eng::Camera& Cam() { return *Mgr().flashCamera; }
  // Aims a touch at the button's object instead of calling the page's handler, so a locked or
  // hidden button can refuse it. Several tests rely on that refusal.
  void TapButton(eng::Ref<eng::Button> button) { Tap(button->gameObject()); }
  // One flag per entry of particleList, so the result shrinks with the list. A flag is true when
  // the object is active and its system is playing; a particle that plays on a hidden object
  // counts as off.
  std::vector<bool> Particles(Sheep& p) {
    std::vector<bool> out;
    for (auto& ps : p.particleList) out.push_back(ps->gameObject().activeSelf() && ps->isPlaying());
    return out;
  }
  // The position is compared exactly, so a reset has to assign the start values; a camera still
  // gliding towards them fails here.
  void ExpectStartView() {
    EXPECT_FLOAT_EQ(Cam().orthographicSize, 4);
    EXPECT_EQ(Cam().transform().position(), (eng::Vec3{0, 0, -10}));
  }
};

TEST_F(Book04Test, AnAnimalPageGoesFromTheHiddenCryThroughTheTapToTheGoOnSignal) {
  size_t mark = Mark();
  Open();
  Animal& p = BookTest::Page<Animal>(0);
  ASSERT_TRUE(RunUntil("^[0-9.]+ caption.off", 5));  // the listen line has ended
  EXPECT_TRUE(p.touchBtn->interactable);
  // Read before the tap, because the pop is checked against this moment further down.
  double tapped = engine().time();
  TapButton(p.touchBtn);
  EXPECT_FALSE(p.touchBtn->interactable);
  EXPECT_TRUE(p.touchBtn->gameObject().activeSelf());
  EXPECT_TRUE(p.particle->gameObject().activeSelf());
  EXPECT_TRUE(p.particle->isPlaying());
  EXPECT_EQ(p.animalClip->sequence, "play_1");
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 12));
  EXPECT_EQ(Story(mark), (std::vector<std::string>{
                             "sound.play p01_cry 1.00 once",
                             "highlight.on pageParent/Page_01/Blink",
                             "caption Listen! Who is it?",
                             "sound.play 2_1 1.00 once",
                             "caption.off",
                             "highlight.off pageParent/Page_01/Blink",
                             "sound.play PopupWord 1.00 once",
                             "caption Woof! Woof!",
                             "sound.play 2_2 1.00 once",
                             "caption.off",
                             "caption It's a dog.",
                             "sound.play 2_3 1.00 once",
                             "caption.off",
                             "caption Woof! Woof!\\nCan you say it?",
                             "sound.play 2_4 1.00 once",
                             "caption.off",
                             "caption Woof! Woof!",
                             "sound.play 2_5 1.00 once",
                             "caption.off",
                             "highlight.on UI/RightBtn/Star",
                         }));
  // The listen line 0.5 s after the cry; the name 1 s after the call; the pop at the tap.
  EXPECT_NEAR(TimeOf("sound.play 2_1 ", mark), TimeOf("sound.play p01_cry", mark) + 1.5 + 0.5, 0.02);
  // The tolerance is wider than for the spoken lines because the start point is the engine time
  // read before the touch, not a traced event.
  EXPECT_NEAR(TimeOf("sound.play PopupWord", mark), tapped, 0.05);
  // 1.2 s for the call's clip plus the 1 s pause. The space that ends each clip name in the
  // pattern keeps a longer name with the same beginning from matching.
  EXPECT_NEAR(TimeOf("sound.play 2_3 ", mark), TimeOf("sound.play 2_2 ", mark) + 1.2 + 1.0, 0.02);
  EXPECT_EQ(p.childClip->sequence, "idle_2");
  // After one full pass of its act the animal idles.
  EXPECT_EQ(p.animalClip->sequence, "idle_2");
  // The tap is taken once a run.
  size_t again = Mark();
  TapButton(p.touchBtn);
  // Two seconds leave room for a delayed reaction too, so the empty story rules out a late sound,
  // caption or highlight as well as an immediate one.
  RunFor(2);
  EXPECT_EQ(Story(again), std::vector<std::string>{});
}

TEST_F(Book04Test, ATapDuringTheOpeningCutsItAndTheNamingGoesOn) {
  // The field first holds just the beginning of the expected story. The cases differ there: during
  // the cry no caption is up, so no caption.off comes before the sound stops.
  struct Case {
    const char* name;
    const char* tapAfter;  // the trace line to tap at
    std::vector<std::string> first;
  } cases[] = {
      {"during the cry",
       "sound.play p02_cry",
       {"sound.stop p02_cry", "highlight.off pageParent/Page_02/Blink", "sound.play PopupWord 1.00 once"}},
      {"during the listen line",
       "sound.play 3_1 ",
       {"caption.off", "sound.stop 3_1", "highlight.off pageParent/Page_02/Blink",
        "sound.play PopupWord 1.00 once"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(1);
    Animal& p = BookTest::Page<Animal>(1);
    // Open may already have run past the line, as the cry comes right at the start, so waiting is
    // needed only when the trace does not hold it yet.
    if (!HasEvent(c.tapAfter)) {
      ASSERT_TRUE(RunUntil(c.tapAfter, 5));
    }
    // Puts the tap inside the sound that has just begun, so that there is something to stop.
    RunFor(0.2);
    size_t mark = Mark();
    TapButton(p.touchBtn);
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 12));
    auto story = Story(mark);
    // Guards the iterator arithmetic below, which would run past the end of a shorter story.
    ASSERT_GE(story.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + static_cast<long>(c.first.size())),
              c.first);
    // A cut that stopped the sound but left the opening's routine running would still bring up the
    // listen caption after the tap. The last naming line, 3_5, shows that the rest was played
    // through.
    EXPECT_FALSE(HasEvent("^caption Listen", mark));
    EXPECT_TRUE(HasEvent("^sound.play 3_5 ", mark));
  }
}

TEST_F(Book04Test, TheButtonTakesNoTapBeforeTheCry) {
  Open(2);
  Animal& p = BookTest::Page<Animal>(2);
  // Lets the first opening enable the button, so the replay has a state to undo.
  RunFor(0.5);
  // Replay: the page's start has run, its opening waits for the end of the frame.
  Mgr().ResetFn();
  // No frame has run since ResetFn, so these checks see what the reset itself does, before the new
  // opening can change it.
  EXPECT_FALSE(p.touchBtn->gameObject().activeSelf());
  EXPECT_FALSE(p.touchBtn->interactable);
  EXPECT_FALSE(p.particle->gameObject().activeSelf());
  EXPECT_EQ(p.animalClip->sequence, "idle_1");
  size_t mark = Mark();
  // The tap falls in the gap between reset and cry. Were it accepted, the pop would show up in the
  // next half second; instead the cry plays and the button becomes usable.
  TapButton(p.touchBtn);
  RunFor(0.5);
  EXPECT_TRUE(HasEvent("^sound.play p03_cry", mark));
  EXPECT_FALSE(HasEvent("^sound.play PopupWord", mark));
  EXPECT_TRUE(p.touchBtn->gameObject().activeSelf());
  EXPECT_TRUE(p.touchBtn->interactable);
}

TEST_F(Book04Test, ThePageOfTheSheepCallsThreeTimesEachWithItsParticleThenNamesThem) {
  Open(4);
  Sheep& p = BookTest::Page<Sheep>(4);
  ASSERT_EQ(p.particleList.size(), 3u);
  // The animal runs at 30 frames while waiting, at 50 during the act, and at 30 again once the
  // naming is over; the test checks all three.
  EXPECT_FLOAT_EQ(p.animalClip->targetFrameRate(), 30);
  RunFor(0.5);
  size_t mark = Mark();
  double tapped = engine().time();
  TapButton(p.touchBtn);
  EXPECT_FLOAT_EQ(p.animalClip->targetFrameRate(), 50);
  EXPECT_EQ(Particles(p), (std::vector<bool>{true, false, false}));
  // The second and third calls come 1.1 s and 1.9 s after the first. 1.15 s is just past the
  // second, and 0.8 s more makes 1.95 s, just past the third, so each check sees exactly one more
  // particle.
  RunFor(1.15);
  EXPECT_EQ(Particles(p), (std::vector<bool>{true, true, false}));
  RunFor(0.8);
  EXPECT_EQ(Particles(p), (std::vector<bool>{true, true, true}));
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 10));
  // The pop sounds three times. TimeOf gives the first one, as the comparison with the tap
  // confirms, and the later calls are measured from it.
  auto pops = TimeOf("sound.play PopupWord", mark);
  EXPECT_NEAR(pops, tapped, 0.05);
  EXPECT_NEAR(TimeOf("sound.play 6_2_2 ", mark), pops + 1.1, 0.02);
  EXPECT_NEAR(TimeOf("sound.play 6_2_3 ", mark), pops + 1.9, 0.02);
  // One caption for the three calls, up until the third call's clip has ended.
  EXPECT_NEAR(TimeOf("sound.play 6_3 ", mark), pops + 1.9 + 1.0, 0.02);
  auto story = Story(mark);
  // The four lines left out are one sound stop and three highlights going off, one for each
  // highlight of this page.
  std::vector<std::string> calls(story.begin() + 4, story.end());  // after the cry and highlights stop
  EXPECT_EQ(
      calls,
      (std::vector<std::string>{
          "sound.play PopupWord 1.00 once", "caption Baa! Baa! Baa!", "sound.play 6_2_1 1.00 once",
          "sound.play PopupWord 1.00 once", "sound.play 6_2_2 1.00 once", "sound.play PopupWord 1.00 once",
          "sound.play 6_2_3 1.00 once", "caption.off", "caption It's a sheep.", "sound.play 6_3 1.00 once",
          "caption.off", "caption Baa! Baa!\\nCan you say it?", "sound.play 6_4 1.00 once", "caption.off",
          "caption Baa! Baa!", "sound.play 6_5 1.00 once", "caption.off", "highlight.on UI/RightBtn/Star"}));
  EXPECT_FLOAT_EQ(p.animalClip->targetFrameRate(), 30);
  EXPECT_EQ(p.childClip->sequence, "idle_2");
}

TEST_F(Book04Test, ReplayDuringTheSheepCallsDropsTheRestAndStartsAgainAtThirtyFrames) {
  Open(4);
  Sheep& p = BookTest::Page<Sheep>(4);
  RunFor(0.5);
  TapButton(p.touchBtn);
  // 1.5 s lies between the second call at 1.1 s and the third at 1.9 s, so the replay comes with
  // one call still pending.
  RunFor(1.5);
  size_t mark = Mark();
  Mgr().ResetFn();
  EXPECT_EQ(Particles(p), (std::vector<bool>{false, false, false}));
  EXPECT_FLOAT_EQ(p.animalClip->targetFrameRate(), 30);
  // The dropped call was due 0.4 s after the replay and the naming 1 s after that. Five seconds
  // would show either of them if the old routine had survived.
  RunFor(5);
  EXPECT_FALSE(HasEvent("^sound.play 6_2_3", mark));
  EXPECT_FALSE(HasEvent("^sound.play 6_3", mark));
  EXPECT_EQ(Particles(p), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(HasEvent("^sound.play p05_cry", mark));
}

TEST_F(Book04Test, ThePageOfTheSheepLeftDuringTheActKeepsItsFastAnimalUntilItStartsAgain) {
  Open(4);
  Sheep& p = BookTest::Page<Sheep>(4);
  RunFor(0.5);
  TapButton(p.touchBtn);
  Mgr().RightPage();
  RunFor(0.5);
  ASSERT_EQ(Mgr().currentPageNum, 5);
  // Leaving the page does not put the rate back. The 30 seen after the return comes from the
  // page's own start, so that start must set the rate and not assume it.
  EXPECT_FLOAT_EQ(p.animalClip->targetFrameRate(), 50);
  Mgr().LeftPage();
  RunFor(0.5);
  EXPECT_FLOAT_EQ(p.animalClip->targetFrameRate(), 30);
  EXPECT_EQ(Particles(p), (std::vector<bool>{false, false, false}));
}

// Covers a particle list that is too short for the calls, then a highlight list that is too short
// for the particles.
TEST_F(Book04Test, SheepListsThatDoNotMatchStillResetEverythingAndReachTheGoOnSignal) {
  // Two particles for three calls and three highlights: the third call has none.
  Open(4,
       [this] { eng::Destroy(&PageObject(4).transform().Find("Particle_Group/Particle_3")->gameObject()); });
  Sheep& p = BookTest::Page<Sheep>(4);
  ASSERT_EQ(p.particleList.size(), 2u);
  // The short list is no error in itself; it is reported when the third call reaches for the entry
  // that is not there.
  EXPECT_FALSE(HasEvent("^error"));
  RunFor(0.5);
  size_t mark = Mark();
  TapButton(p.touchBtn);
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 10));
  // Compares the whole error list, so a second report fails the test too. Index 2 is the third
  // entry, counted from zero.
  EXPECT_EQ(
      EventsOf({"error"}, mark),
      std::vector<std::string>{"error qv_b_eng_sub1_book04_p05.SheepSndCall_3: no particle at index 2 of "
                               "particleList (2 entries): the page goes on"});
  EXPECT_TRUE(HasEvent("^sound.play 6_5 ", mark));

  // One highlight for three particles: a replay after the act stops every particle all the same.
  Open(4, [this] { BookTest::Page<Sheep>(4).blink.resize(1); });
  Sheep& q = BookTest::Page<Sheep>(4);
  RunFor(0.5);
  TapButton(q.touchBtn);
  // Past the third call at 1.9 s, so all three particles are on before the replay.
  RunFor(2.5);
  ASSERT_EQ(Particles(q), (std::vector<bool>{true, true, true}));
  Mgr().ResetFn();
  // A reset that walked the particles by the number of highlights would stop the first and leave
  // two playing.
  EXPECT_EQ(Particles(q), (std::vector<bool>{false, false, false}));
}

TEST_F(Book04Test, AnAnimalPageWithoutItsParticleReportsItAndStillReachesTheGoOnSignal) {
  size_t mark = Mark();
  // The change is made before the page's Awake runs, which is why Awake already reports it. The
  // tap reports it a second time from CollectFn, and the naming continues.
  Open(0, [this] { BookTest::Page<Animal>(0).particle = nullptr; });
  EXPECT_TRUE(HasEvent("^error qv_b_eng_sub1_book04_p01.Awake: no particle", mark));
  RunFor(0.5);
  TapButton(BookTest::Page<Animal>(0).touchBtn);
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 12));
  EXPECT_TRUE(HasEvent("^error qv_b_eng_sub1_book04_p01.CollectFn: no particle", mark));
}

TEST_F(Book04Test, TheLastPageZoomsBetweenItsLinesAndThenOffersTheCallsButton) {
  size_t mark = Mark();
  Open(5);
  Night& p = BookTest::Page<Night>(5);
  ExpectStartView();
  ASSERT_TRUE(RunUntil("sound.play 7_2_d", 3));
  EXPECT_FALSE(p.touchBtn->interactable);
  EXPECT_TRUE(p.touchBtn->gameObject().activeSelf());
  // 1.6 s is the length of the second line and 1.5 s is half of the 3 s zoom, so the size must lie
  // strictly between the start value 4 and the end value 2.11.
  RunFor(1.6 + 1.5);  // the second line and half the zoom
  EXPECT_LT(Cam().orthographicSize, 4);
  EXPECT_GT(Cam().orthographicSize, 2.11f);
  ASSERT_TRUE(RunUntil("sound.play 7_4 ", 3));
  EXPECT_FLOAT_EQ(Cam().orthographicSize, 2.11f);
  EXPECT_EQ(Cam().transform().position(), (eng::Vec3{3.12f, -1.88f, -10}));
  EXPECT_EQ(p.firstClip->sequence, "idle_2");
  // The closing line waits for the zoom, not for a clip: 3 s to the frame.
  EXPECT_NEAR(TimeOf("sound.play 7_4 ", mark), TimeOf("sound.play 7_2_d", mark) + 1.6 + 3.0, 1e-3);
  EXPECT_FALSE(p.touchBtn->interactable);
  // The last page signals its end on the back button's star, not the right button's. The calls
  // button is unlocked by then, though it was still locked when the closing line began.
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 2));
  EXPECT_TRUE(p.touchBtn->interactable);
  EXPECT_EQ(Story(mark), (std::vector<std::string>{"caption Good night, Mommy.", "sound.play 7_2_m 1.00 once",
                                                   "caption.off", "caption Good night, Daddy.",
                                                   "sound.play 7_2_d 1.00 once", "caption.off",
                                                   "caption Sweet dreams!", "sound.play 7_4 1.00 once",
                                                   "caption.off", "highlight.on UI/BackBtn/Star"}));

  // Each press plays the five calls together; the button is locked for 1.82 s after it.
  size_t press = Mark();
  TapButton(p.touchBtn);
  EXPECT_EQ(Story(press), (std::vector<std::string>{"sound.play 2_2 1.00 once", "sound.play 3_2 1.00 once",
                                                    "sound.play 4_2 1.00 once", "sound.play 5_2 1.00 once",
                                                    "sound.play 6_2_1 1.00 once"}));
  // Taken after the press, so its five calls are not counted again below.
  size_t locked = Mark();
  RunFor(1.5);
  TapButton(p.touchBtn);
  EXPECT_EQ(EventsOf({"sound.play"}, locked), std::vector<std::string>{});
  // 1.5 s and 0.4 s make 1.9 s, just past the 1.82 s lock. The refused tap at 1.5 s must not
  // restart the lock, or this press would be refused as well.
  RunFor(0.4);
  TapButton(p.touchBtn);
  EXPECT_EQ(EventsOf({"sound.play"}, locked).size(), 5u);
}

TEST_F(Book04Test, ReplayOnTheLastPagePutsTheCameraBackAndKeepsTheButtonLocked) {
  struct Case {
    const char* name;
    bool duringLockout;
  } cases[] = {{"during the zoom", false}, {"during the lockout", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(5);
    Night& p = BookTest::Page<Night>(5);
    if (c.duringLockout) {
      ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 12));
      TapButton(p.touchBtn);
      // Leaves 1.32 s of the 1.82 s lock to run when the replay comes.
      RunFor(0.5);
    } else {
      ASSERT_TRUE(RunUntil("sound.play 7_2_d", 3));
      // One second into the 3 s zoom, so the camera is away from its start view and still moving.
      RunFor(1.6 + 1.0);
    }
    size_t mark = Mark();
    Mgr().ResetFn();
    ExpectStartView();
    EXPECT_EQ(p.firstClip->sequence, "idle_1");
    EXPECT_FALSE(p.touchBtn->interactable);
    // Long enough for a surviving lockout to unlock the button, after 1.32 s, or for a surviving
    // zoom to pull the camera away. The new run has not reached its own zoom yet, so the start
    // view must still hold.
    RunFor(2);  // past the end of the cancelled lockout
    ExpectStartView();
    EXPECT_FALSE(p.touchBtn->interactable);
    EXPECT_TRUE(HasEvent("^sound.play 7_2_m", mark));
    ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 12));
    EXPECT_TRUE(p.touchBtn->interactable);
  }
}

TEST_F(Book04Test, TurningBackFromTheLastPageShowsTheStartViewAgain) {
  Open(5);
  ASSERT_TRUE(RunUntil("sound.play 7_4 ", 10));
  // Makes sure the camera has really moved, since otherwise the checks after the page turn would
  // prove nothing.
  ASSERT_NE(Cam().orthographicSize, 4);
  Mgr().LeftPage();
  RunFor(0.3);
  ASSERT_EQ(Mgr().currentPageNum, 4);
  ExpectStartView();
  // As long as a whole zoom, so a movement that outlived the page would be seen.
  RunFor(3);
  ExpectStartView();
}

TEST_F(Book04Test, WithoutItsFlashCameraTheBookReportsItAndReadsToItsEnd) {
  size_t mark = Mark();
  // The manager and the page each hold their own reference to the camera, so both are cleared. The
  // manager's reset and the page's zoom then each report the loss.
  Open(5, [this] {
    Mgr().flashCamera = nullptr;
    BookTest::Page<Night>(5).flashCamera = nullptr;
  });
  EXPECT_TRUE(HasEvent("^error qv_b_eng_sub1_book04_objectManager.FlashCameraReset: no flash camera", mark));
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 10));
  EXPECT_TRUE(HasEvent("^error qv_b_eng_sub1_book04_p06.Zoom: no flash camera", mark));
  // The closing line and the unlocked button follow the zoom, so they show that the page's routine
  // went on past the step it could not do.
  EXPECT_TRUE(HasEvent("^sound.play 7_4 ", mark));
  EXPECT_TRUE(BookTest::Page<Night>(5).touchBtn->interactable);
}

}  // namespace
