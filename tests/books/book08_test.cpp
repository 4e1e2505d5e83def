// Book 08 on its own content: a ride page from its opening animation through both buttons to
// the go-on signal and the ride scene, what pages 1 to 4 do differently, replay; the last
// page's vehicles touched through their helpers, each touchable again after its own sound on
// the dispatcher's runner, also across a replay, and doing nothing once its page or collider
// is gone; the controller's OnClickFn.
#include <gtest/gtest.h>

#include "books/book08/qv_b_eng_sub1_book08_p01.h"
#include "books/book08/qv_b_eng_sub1_book08_p05.h"
#include "platform/services/dispatcher.h"
#include "reader/BookObjectManagers.h"
#include "support/book_fixture.h"

namespace {

using Ride = qv_b_eng_sub1_book08_p01;
using Goodbye = qv_b_eng_sub1_book08_p05;
const std::vector<std::string> kVehicles = {"Car", "Plane", "Boat", "Train"};

class Book08Test : public testing_support::BookTest {
 protected:
  Book08Test() : BookTest(8) {}
  qv_b_eng_sub1_book08_objectManager& Mgr() { return Manager<qv_b_eng_sub1_book08_objectManager>(); }
  Ride& RidePage(int index) { return BookTest::Page<Ride>(index); }
  Goodbye& Last() { return BookTest::Page<Goodbye>(4); }
  eng::GameObject& Button(int index, int k) {
    return RidePage(index).touchBtn.at(static_cast<size_t>(k))->gameObject();
  }
  eng::GameObject& Vehicle(int k) {
    return BookObj("pageParent/Page_05/" + kVehicles[static_cast<size_t>(k)]);
  }
  std::vector<bool> Enabled() {
    std::vector<bool> out;
    for (auto& c : Last().touchCollider2D) out.push_back(c->enabled());
    return out;
  }
  // Opens a ride page and presses both buttons as soon as each is offered.
  void Ridden(int index) {
    Open(index);
    ASSERT_TRUE(RunUntil("highlight.on .*Blink_1", 3));
    Tap(Button(index, 0));
    ASSERT_TRUE(RunUntil("highlight.on .*Blink_2", 3));
    Tap(Button(index, 1));
  }
  void GoodbyeSaid() {
    Open(4);
    ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 4));
  }
};

TEST_F(Book08Test, ARidePageGoesFromItsOpeningThroughBothButtonsToTheGoOnSignalAndTheRide) {
  size_t mark = Mark();
  Ridden(0);
  Ride& p = RidePage(0);
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 5));
  const std::string text = Caption("p01_na03");
  EXPECT_EQ(Caption("p01_na02"), text);
  EXPECT_EQ(Story(mark), (std::vector<std::string>{
                             "sound.play 01 1.00 once",
                             "highlight.on pageParent/Page_01/Blink_1",
                             "caption " + Caption("p01_na01"),
                             "sound.play 2_1 1.00 once",
                             "highlight.off pageParent/Page_01/Blink_1",
                             "sound.play 02 1.00 once",
                             "highlight.on pageParent/Page_01/Blink_2",
                             "highlight.off pageParent/Page_01/Blink_2",
                             // The departure cuts the invitation and speaks na03 before na02.
                             "sound.play 03 1.00 once",
                             "sound.stop 2_1",
                             "caption " + text,
                             "sound.play 2_2_2 1.00 once",
                             "caption.off",
                             "caption " + text,
                             "sound.play 2_2_1 1.00 once",
                             "sound.play 04 1.00 once",
                             "caption.off",
                             "highlight.on UI/RightBtn/Star",
                         }));
  // "play_3" has ended: the ride scene, with its own animation playing once.
  EXPECT_EQ(States(p.bgList), (std::vector<bool>{false, true}));
  EXPECT_EQ(States(p.flashList), (std::vector<bool>{false, true}));
  EXPECT_FALSE(p.clip[0]->isPlaying());
  EXPECT_EQ(p.clip[1]->sequence, "play_1");
  EXPECT_TRUE(p.clip[1]->isPlaying());
  EXPECT_FALSE(HasEvent("^error", mark));
}

TEST_F(Book08Test, TheFirstButtonLetsTheInvitationEndAndItsCaptionGoWithIt) {
  Open(1);
  ASSERT_TRUE(RunUntil("highlight.on .*Blink_1", 3));
  double start = TimeOf("sound.play 3_1 ", 0);
  size_t mark = Mark();
  Tap(Button(1, 0));
  EXPECT_TRUE(HasEvent("^sound.play 06 ", mark));
  EXPECT_EQ(RidePage(1).clip[0]->sequence, "play_2");
  ASSERT_TRUE(RunUntil(" caption.off", 3));
  EXPECT_NEAR(TimeOf(" caption.off", mark), start + Length("p02_na01"), 0.02);
  EXPECT_FALSE(HasEvent("^sound.stop 3_1", mark));
  EXPECT_TRUE(HasEvent("highlight.on .*Blink_2", mark));
  EXPECT_FALSE(HasEvent("highlight.on .*RightBtn/Star", mark));
}

TEST_F(Book08Test, ARidePageWithoutItsHighlightsStillOffersBothButtonsAndGoesOn) {
  size_t mark = Mark();
  Open(2, [this] {
    RidePage(2).blink[0] = nullptr;
    RidePage(2).blink.pop_back();
  });
  ASSERT_TRUE(RunUntil("sound.play 4_1 ", 3));
  ASSERT_TRUE(Button(2, 0).activeSelf());
  Tap(Button(2, 0));
  RunFor(1.1);
  ASSERT_TRUE(Button(2, 1).activeSelf());
  Tap(Button(2, 1));
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 5));
  EXPECT_EQ(EventsOf({"error"}, mark), std::vector<std::string>{});
}

TEST_F(Book08Test, OnlyPagesTwoAndThreeLetTheRideSceneIdleOnAfterItsPass) {
  struct Case {
    int index;
    bool idles;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Ridden(c.index);
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
    RunFor(2.5);  // past "play_3" and the ride's own pass
    eng::FrameAnimationPlayer& ride = *RidePage(c.index).clip[1];
    EXPECT_EQ(ride.isPlaying(), c.idles);
    if (c.idles) {
      EXPECT_EQ(ride.sequence, "idle_1");
    } else {
      EXPECT_EQ(ride.sequence, "play_1");
      EXPECT_EQ(ride.currentSprite(), "b08_" + std::string(c.index == 0 ? "car" : "train") + "_away_12");
    }
  }
}

TEST_F(Book08Test, ReplayParksBothClipsHidesBothButtonsAndShowsTheFirstScene) {
  Ridden(3);
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
  RunFor(1);
  Ride& p = RidePage(3);
  size_t mark = Mark();
  Mgr().ResetFn();
  EXPECT_EQ(States(p.bgList), (std::vector<bool>{true, false}));
  EXPECT_EQ(States(p.flashList), (std::vector<bool>{true, false}));
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(p.clip[static_cast<size_t>(k)]->sequence, "play_1") << k;
    EXPECT_FALSE(p.touchBtn[static_cast<size_t>(k)]->gameObject().activeSelf()) << k;
    EXPECT_FALSE(p.touchBtn[static_cast<size_t>(k)]->interactable) << k;
  }
  EXPECT_FALSE(p.clip[0]->isPlaying());
  RunFor(0.1);
  EXPECT_TRUE(p.clip[0]->isPlaying());
  EXPECT_EQ(Story(mark),
            (std::vector<std::string>{"highlight.off UI/RightBtn/Star", "sound.play 13 1.00 once"}));
  ASSERT_TRUE(RunUntil("highlight.on .*Blink_1", 3));
}

TEST_F(Book08Test, TheLastPageSaysGoodbyeThenOffersTheVehiclesAndTheBackButtonWithoutEnd) {
  size_t mark = Mark();
  Open(4);
  Goodbye& p = Last();
  EXPECT_EQ(Enabled(), (std::vector<bool>(4, false)));
  Tap(Vehicle(0));  // nothing yet
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 4));
  EXPECT_EQ(Story(mark),
            (std::vector<std::string>{"caption " + Caption("p05_na01"), "sound.play 6_1 1.00 once",
                                      "caption.off", "highlight.on UI/BackBtn/Star"}));
  EXPECT_EQ(Enabled(), (std::vector<bool>(4, true)));
  EXPECT_EQ(States(p.flashList), (std::vector<bool>{false, true}));
  RunFor(2);
  EXPECT_FALSE(HasEvent("^sound.play End", mark));
}

TEST_F(Book08Test, EachVehicleMakesItsOwnSoundAndIsTouchableAgainAfterIt) {
  GoodbyeSaid();
  // Each helper sends its own number: the sound the vehicle left with on its page.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(kVehicles[static_cast<size_t>(k)]);
    size_t mark = Mark();
    Tap(Vehicle(k));
    EXPECT_EQ(Story(mark),
              std::vector<std::string>{"sound.play " + Clip(PageSoundKey(k, "_fx04")) + " 1.00 once"});
    EXPECT_TRUE(HasEvent("^sound.play BtnSnd", mark));
  }
  RunFor(2);
  // Two vehicles together: both sound, a second press on one does nothing until its own
  // sound's length has passed.
  size_t mark = Mark();
  Tap(Vehicle(0));
  double car = engine().time();
  Tap(Vehicle(3));
  double train = engine().time();
  Tap(Vehicle(0));
  EXPECT_EQ(Story(mark), (std::vector<std::string>{"sound.play 04 1.00 once", "sound.play 16 1.00 once"}));
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, false}));
  ASSERT_LT(Length("p01_fx04"), Length("p04_fx04"));
  RunFor(car + Length("p01_fx04") + 0.05 - engine().time());
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, false}));
  RunFor(train + Length("p04_fx04") + 0.05 - engine().time());
  EXPECT_EQ(Enabled(), (std::vector<bool>(4, true)));
  EXPECT_EQ(eng::MainThreadDispatcher::Pending(), 0u);
  EXPECT_FALSE(HasEvent("^error", mark));
}

TEST_F(Book08Test, AVehiclesReEnableOutlivesAReplayAndALeftPage) {
  for (bool replay : {true, false}) {
    SCOPED_TRACE(replay ? "replay" : "left");
    GoodbyeSaid();
    Tap(Vehicle(1));
    double touched = engine().time() - engine().deltaTime();
    size_t restarted = Mark();
    if (replay) {
      Mgr().ResetFn();
    } else {
      Mgr().LeftPage();
      RunFor(0.3);
      Mgr().RightPage();
    }
    RunFor(0.4);
    // The page has started again: every vehicle is off during its goodbye...
    EXPECT_EQ(Enabled(), (std::vector<bool>(4, false)));
    RunFor(touched + Length("p02_fx04") + 0.05 - engine().time());
    // ... but the one touched before comes back on its own time, in the middle of the line.
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(HasEvent("highlight.on .*BackBtn/Star", restarted));
    // Touched now, it sounds without cutting the goodbye, which still ends the page.
    size_t mark = Mark();
    Tap(Vehicle(1));
    EXPECT_TRUE(HasEvent("^sound.play 08 ", mark));
    EXPECT_FALSE(HasEvent("^sound.stop 6_1", mark));
    ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 4));
  }
}

TEST_F(Book08Test, AReEnableDoesNothingOnceItsPageOrColliderIsGone) {
  enum Gone { PageComponent, Collider, WholeBook };
  for (Gone gone : {PageComponent, Collider, WholeBook}) {
    SCOPED_TRACE(gone);
    GoodbyeSaid();
    eng::Ref<eng::Collider2D> boat = Last().touchCollider2D[2];
    double sound = Length("p03_fx04");
    size_t mark = Mark();
    Tap(Vehicle(2));
    if (gone == PageComponent) eng::Destroy(&Last());
    if (gone == Collider) eng::Destroy(boat);
    if (gone == WholeBook) engine().CreateEmptyScene("Elsewhere");
    RunFor(sound + 0.2);
    EXPECT_EQ(eng::MainThreadDispatcher::Pending(), 0u);
    // Only a collider whose page is gone is left, and it stays off.
    ASSERT_EQ(static_cast<bool>(boat), gone == PageComponent);
    if (boat) {
      EXPECT_FALSE(boat->enabled());
    }
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book08Test, OnClickFnForwardsToTheLastPageAndEndsTheStepOnABadNumberOrPage) {
  GoodbyeSaid();
  size_t mark = Mark();
  Mgr().OnClickFn(3);
  EXPECT_EQ(Story(mark), std::vector<std::string>{"sound.play 12 1.00 once"});
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, true}));
  for (int bad : {0, 5, -1}) {
    SCOPED_TRACE(bad);
    size_t at = Mark();
    eng::Engine::Current().Guard("touch", [this, bad] { Mgr().OnClickFn(bad); });
    EXPECT_EQ(EventsOf({"error"}, at).size(), 1u);
    EXPECT_EQ(Story(at), std::vector<std::string>{});
  }
  // A ride page has no vehicles.
  Open(0);
  size_t ride = Mark();
  eng::Engine::Current().Guard("touch", [this] { Mgr().OnClickFn(1); });
  EXPECT_TRUE(HasEvent("^error touch: missing object", ride));
}

}  // namespace
