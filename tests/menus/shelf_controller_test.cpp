// The shelf scene's controller: the items' states from the saved lists, the first visit's
// slide-in, the return at the book last played, and the no-network warning.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/qv_b_eng_sub1_Menu_ObjectManager.h"
#include "menus/shelf_fixture.h"
#include "platform/services/services.h"

namespace {

using State = BookItemState;
using testing_support::ShelfTest;

// Each helper looks its objects up again on every call, so the helpers stay usable when a test
// opens the shelf a second time.
class ShelfControllerTest : public ShelfTest {
 protected:
  // Element n - 1 belongs to book n, so a whole shelf compares against one literal list of ten
  // states.
  std::vector<State> States() {
    std::vector<State> out;
    for (int n = 1; n <= 10; ++n) out.push_back(Item(n).GetBookState());
    return out;
  }
  // The scroll view itself slides in. TrainX is the train's place inside it, so the two move
  // independently.
  float ViewX() { return Obj("Canvas/ScrollView").transform().localPosition.x; }
  bool Raised(int book) { return Item(book).bookFront_RT->localPosition.y > 81; }
};

// The view covers 850 units in 3 s. While it moves, the pointer handlers stay silent and scrolling
// is off; afterwards the same press is logged.
TEST_F(ShelfControllerTest, FirstVisitSlidesTheTrainInAndTheHandlersWaitForIt) {
  OpenShelf();
  EXPECT_TRUE(DataManager::isFirstSub1);
  EXPECT_EQ(services().sleepTimeout, eng::SleepTimeout::NeverSleep);
  EXPECT_TRUE(HasEvent("^sound.play First_Effect 1.00 once$"));
  EXPECT_FALSE(Manager().toggle->isOn());
  EXPECT_FALSE(Scroll().enabled());

  // Off screen to the right at first, then linear to 0 in 3 s.
  EXPECT_GT(ViewX(), 830);
  // The distance is measured from here rather than from 850, because OpenShelf returns when some
  // frames of the slide may already have run.
  const float before = ViewX();
  RunFor(1);
  // 850 / 3 is about 283.3 units in one second. The half unit of tolerance is far less than one
  // frame's travel.
  EXPECT_NEAR(before - ViewX(), 850.f / 3, 0.5);

  // A drag on the moving train: no handler acts, nothing snaps.
  size_t mark = Mark();
  // The pointer goes 240 pixels to the left in two moves, a plain drag had the handlers been
  // listening.
  Press(640);
  MoveTo(600);
  MoveTo(400);
  Release();
  RunFor(0.5);
  EXPECT_FALSE(HasEvent("^log (OnPointerDown|OnBeginDrag|OnPointerUp|OnEndDrag|Comp)$", mark));
  EXPECT_EQ(TrainX(), 0);

  SlideIn();
  EXPECT_EQ(ViewX(), 0);
  EXPECT_TRUE(Scroll().enabled());
  // Counted from the mark, which was taken over a second into the slide, so the music did not
  // start along with the slide-in.
  EXPECT_TRUE(HasEvent("^sound.play bgm 1.00", mark));
  // Nothing is centred or raised until the train is touched.
  EXPECT_EQ(Snap().currentIndex, 0);
  // No mark here: the search covers the whole run, the ignored drag included.
  EXPECT_FALSE(HasEvent("^log Comp$"));
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(Raised(n)) << n;
  mark = Mark();
  // The same press as before is now logged, which shows that the earlier silence came from the
  // wait and not from a press that missed.
  Press(640);
  EXPECT_TRUE(HasEvent("^log OnPointerDown$", mark));
}

// The toggle reads on while the music is paused and off while it plays. The second round shows
// that a resume leaves the button ready for another pause.
TEST_F(ShelfControllerTest, TheMusicButtonPausesAndResumesTheMusic) {
  OpenShelf();
  SlideIn();
  // One sound item is held through both rounds. If the button started a fresh sound instead, this
  // item would not play again and the round would fail.
  std::shared_ptr<Sound> music = Manager().AudioCon()->BGMSndItem();
  ASSERT_TRUE(music && music->playing());
  eng::GameObject& button = Obj("Canvas/BgmBtn");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    TapAt(button);
    EXPECT_TRUE(Manager().toggle->isOn());
    EXPECT_FALSE(music->playing());
    const int at = music->source->timeSamples();
    RunFor(1);
    EXPECT_EQ(music->source->timeSamples(), at) << "paused where it was";
    TapAt(button);
    EXPECT_FALSE(Manager().toggle->isOn());
    EXPECT_TRUE(music->playing());
    RunFor(1);
    EXPECT_GT(music->source->timeSamples(), at);
  }
  // Button clicks are in this list too; the prefix with its trailing space keeps only the sound
  // named exactly bgm.
  auto plays = EventsOf({"sound.play"});
  EXPECT_EQ(
      std::count_if(plays.begin(), plays.end(), [](auto& e) { return e.rfind("sound.play bgm ", 0) == 0; }),
      1)
      << "a resume is no new start";
}

TEST_F(ShelfControllerTest, ReturnFromBookSevenOpensAtItWithoutTheSlideIn) {
  Open open;
  open.returning = true;
  // The index counts from 0, so 6 is book 7, and downloaded[6] is the same book's flag.
  open.sub1Index = 6;
  open.downloaded[6] = 1;
  OpenShelf(open);
  EXPECT_EQ(ViewX(), 0);
  EXPECT_TRUE(Scroll().enabled());
  // Book 7 is 7 of 10 steps along the train: 7 / 10 = 0.7, and 7 * 550 = 3850 units to the left.
  EXPECT_NEAR(Scroll().horizontalNormalizedPosition(), 0.7f, 1e-4);
  EXPECT_NEAR(TrainX(), -3850, 0.5);
  EXPECT_TRUE(HasEvent("^sound.play bgm 1.00"));
  EXPECT_TRUE(HasEvent("^log Comp$"));

  // The snap has begun by now (Comp is logged); 0.45 s outlasts its 0.3 s, after which the book is
  // raised and Select sounds.
  RunFor(0.45);
  EXPECT_EQ(Snap().currentIndex, 7);
  EXPECT_FLOAT_EQ(TrainX(), -3850);
  EXPECT_TRUE(Raised(7));
  EXPECT_TRUE(HasEvent("^sound.play Select 1.00 once$"));
  EXPECT_TRUE(Trash().activeSelf());
  EXPECT_TRUE(Snap().naviToggleList[6]->isOn());
  // A slide-in takes 3 s, so one running unnoticed since the opening would have logged its end by
  // now.
  RunFor(3);
  EXPECT_FALSE(HasEvent("Complete Move scrollView"));
}

TEST_F(ShelfControllerTest, StatesComeFromTheBookListAndTheDownloadedFlags) {
  Open open;
  // Only a use value of exactly 1 enables a book: books 3 and 4 are downloaded but have 0 and 2,
  // so both are Disable. Among enabled books any nonzero flag seen here means Play, as the 5 of
  // book 5 shows, and 0 means NoDownLoad (book 2).
  open.use = {1, 1, 0, 2, 1, 0, 0, 0, 0, 0};
  open.downloaded = {1, 0, 1, 1, 5, 0, 0, 0, 0, 0};
  OpenShelf(open);
  EXPECT_EQ(States(), (std::vector<State>{State::Play, State::NoDownLoad, State::Disable, State::Disable,
                                          State::Play, State::Disable, State::Disable, State::Disable,
                                          State::Disable, State::Disable}));
  // A downloaded book shows the trash button before any wagon is centred.
  EXPECT_EQ(Snap().currentIndex, 0);
  EXPECT_TRUE(Trash().activeSelf());

  open.downloaded = std::vector<int>(10, 0);
  OpenShelf(open);
  EXPECT_FALSE(Trash().activeSelf());
}

// The substitute data has flags but no use list in play: true gives Play, false gives NoDownLoad,
// and no book comes out as Disable.
TEST_F(ShelfControllerTest, WithoutTheAppStateObjectTheSubstituteFlagsSetPlayOrNoDownLoad) {
  OpenShelfAlone([](eng::Json& doc) {
    DataControllFields(doc)["bookDownLoad"] = {true,  false, false, true,  false,
                                               false, false, false, false, false};
  });
  EXPECT_EQ(States(), (std::vector<State>{State::Play, State::NoDownLoad, State::NoDownLoad, State::Play,
                                          State::NoDownLoad, State::NoDownLoad, State::NoDownLoad,
                                          State::NoDownLoad, State::NoDownLoad, State::NoDownLoad}));
  SlideIn();
  EXPECT_FALSE(HasEvent("^error "));
}

TEST_F(ShelfControllerTest, ListsShorterThanTenAreNotReadPastTheirEnd) {
  // The enum's zero value, expected of items for which a list had no entry.
  const State unset = State{0};
  {
    SCOPED_TRACE("saved lists");
    Open open;
    // The use list is full and the downloaded list has four entries, so books 5 to 10 stay unset.
    // The second opening turns this round: three use entries against ten flags.
    open.use = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    open.downloaded = {1, 0, 1, 0};
    OpenShelf(open);
    EXPECT_EQ(States(), (std::vector<State>{State::Play, State::NoDownLoad, State::Play, State::NoDownLoad,
                                            unset, unset, unset, unset, unset, unset}));
    open.use = {1, 0, 1};
    open.downloaded = std::vector<int>(10, 1);
    OpenShelf(open);
    EXPECT_EQ(States(), (std::vector<State>{State::Play, State::Disable, State::Play, unset, unset, unset,
                                            unset, unset, unset, unset}));
    EXPECT_FALSE(HasEvent("^error "));
  }
  {
    SCOPED_TRACE("substitute data");
    OpenShelfAlone([](eng::Json& doc) { DataControllFields(doc)["bookDownLoad"] = {false, true, false}; });
    EXPECT_EQ(States(), (std::vector<State>{State::NoDownLoad, State::Play, State::NoDownLoad, unset, unset,
                                            unset, unset, unset, unset, unset}));
    EXPECT_FALSE(HasEvent("^error "));
  }
}

TEST_F(ShelfControllerTest, NoNetworkPopupOnPhonesOnlyAndTheShelfStaysUsable) {
  // The event joins title, text and button with a bar, which is escaped because a bare one means
  // alternation in the pattern.
  const std::string popup = "^popup 핌보 영어\\|네트워크에 연결되어 있지 않습니다.\\|확인$";
  struct Case {
    eng::RuntimePlatform platform;
    bool online;
    bool shown;
  } cases[] = {{eng::RuntimePlatform::Android, false, true},
               {eng::RuntimePlatform::IPhonePlayer, false, true},
               {eng::RuntimePlatform::Other, false, false},
               {eng::RuntimePlatform::Android, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.platform)) + (c.online ? " online" : " offline"));
    Open open;
    open.platform = c.platform;
    open.online = c.online;
    OpenShelf(open);
    EXPECT_EQ(HasEvent(popup), c.shown);
    // Shown while the train slides in; answering it does nothing more.
    if (c.shown) {
      EXPECT_FALSE(Scroll().enabled());
      ASSERT_TRUE(services().AnswerPopup("확인"));
    }
    SlideIn();
    EXPECT_TRUE(Scroll().enabled());
    // Counted over the whole run, so a second warning during or after the slide-in would show up
    // as 2.
    int shown = 0;
    for (auto& e : Events())
      if (e.rfind("popup ", 0) == 0) ++shown;
    EXPECT_EQ(shown, c.shown ? 1 : 0);
  }
}

}  // namespace
