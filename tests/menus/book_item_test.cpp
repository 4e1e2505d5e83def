// A shelf book: what its state shows, its number and pictures from its name, the raise and the
// lowering, the wobble, the flag, and its buttons' way to the content check.
#include <gtest/gtest.h>

#include <set>

#include "content/AssetBundle_Manager.h"
#include "menus/BookState_Controller.h"
#include "menus/SelectImage_Controll.h"
#include "menus/WadleBook.h"
#include "menus/shelf_fixture.h"
#include "platform/particles/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace {

using State = BookItemState;
using testing_support::ShelfTest;

class BookItemTest : public ShelfTest {
 protected:
  // Dim, download button, bar, play button, lid.
  static std::vector<bool> Shown(BookState_Controller& b) {
    return {b.dim->activeSelf(), b.downIcon->gameObject().activeSelf(),
            b.downLoadBar->gameObject().activeSelf(), b.playIcon->gameObject().activeSelf(),
            b.dupge->activeSelf()};
  }
  static float FrontY(BookState_Controller& b) { return b.bookFront_RT->localPosition.y; }
  static std::string SpriteOf(const eng::GameObject& g) {
    auto img = g.GetComponent<eng::Image>();
    return img->sprite ? img->sprite->name : "";
  }
  eng::GameObject& Part(int book, const std::string& path) {
    return Item(book).transform().Find(path)->gameObject();
  }
  int Count(const std::string& pattern, size_t from = 0) const { return MenuTest::Count(pattern, from); }
};

TEST_F(BookItemTest, EachStateShowsItsOwnParts) {
  OpenShelf();
  BookState_Controller& b = Item(2);
  struct Case {
    State state;
    std::vector<bool> shown;  // dim, down, bar, play, lid
  } cases[] = {{State::NoDownLoad, {true, true, false, false, true}},
               {State::DownLoad, {true, false, true, false, true}},
               {State::Play, {false, false, false, true, true}},
               {State::Disable, {true, false, false, false, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    Trash().SetActive(false);
    b.SetBookState(c.state);
    EXPECT_EQ(b.GetBookState(), c.state);
    EXPECT_EQ(Shown(b), c.shown);
    // Play shows the trash button, also for a book that is not centred.
    EXPECT_EQ(Trash().activeSelf(), c.state == State::Play);
  }
  // Another value only stores the state.
  b.SetBookState(State{7});
  EXPECT_EQ(b.GetBookState(), State{7});
  EXPECT_EQ(Shown(b), (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(BookItemTest, TheNameGivesTheBookNumberItsCoverItsWagonPicturesAndItsFlag) {
  struct Name {
    const char* name;
    int number;
  } names[] = {{"Book_03", 3}, {"Book_10", 10}, {"Wagon_7_left", 7}, {"Book", 0}, {"Book_", 0}};
  for (const Name& n : names) EXPECT_EQ(BookState_Controller::BookNumberOf(n.name), n.number) << n.name;

  OpenShelf();
  EXPECT_EQ(Item(3).currentIndex, 3);
  EXPECT_EQ(SpriteOf(*Item(3).book_Front), "book03_cover");
  EXPECT_EQ(SpriteOf(*Item(10).book_Front), "book10_cover");
  // Books 1, 4, 7, 10 take the first wagon picture, 2, 5, 8 the second, 3, 6, 9 the third.
  struct Wagon {
    int book;
    const char* front;
    const char* back;
  } wagons[] = {{3, "train_front_3", "train_back_3"},
                {4, "train_front_1", "train_back_1"},
                {5, "train_front_2", "train_back_2"},
                {10, "train_front_1", "train_back_1"}};
  for (const Wagon& w : wagons) {
    EXPECT_EQ(SpriteOf(Part(w.book, "Train_Front")), w.front) << w.book;
    EXPECT_EQ(SpriteOf(Part(w.book, "Train_Back")), w.back) << w.book;
  }
  EXPECT_EQ(Item(3).clip->sequence, "idle_3");
}

TEST_F(BookItemTest, FlagsStartOutOfStepWithinTwoSecondsEachOnItsOwnSequence) {
  OpenShelf();
  double opened = -1;
  for (const std::string& line : engine().trace().lines())
    if (line.find(" scene qv_b_eng_sub1_Menu") != std::string::npos) opened = std::stod(line);
  ASSERT_GE(opened, 0);
  std::vector<double> started(11, -1);
  while (engine().time() < opened + 2.1) {
    for (int n = 1; n <= 10; ++n)
      if (started[n] < 0 && Item(n).clip->isPlaying()) started[n] = engine().time() - opened;
    Step();
  }
  std::set<double> distinct;
  for (int n = 1; n <= 10; ++n) {
    EXPECT_GE(started[n], 0.1) << n;
    EXPECT_LE(started[n], 2.0 + engine().deltaTime()) << n;
    EXPECT_EQ(Item(n).clip->sequence, "idle_" + std::to_string(n));
    distinct.insert(started[n]);
  }
  EXPECT_GT(distinct.size(), 3u);
}

TEST_F(BookItemTest, RaisingAndLoweringMoveTheBookUnlessItDownloads) {
  OpenShelf();
  BookState_Controller& b = Item(2);
  EXPECT_EQ(FrontY(b), 81);
  for (State s : {State::NoDownLoad, State::Play, State::Disable}) {
    SCOPED_TRACE(static_cast<int>(s));
    b.SetBookState(s);
    b.BookFront_UpDown(true);
    RunFor(0.5 + engine().deltaTime());  // through the frame of 0.5 s, the flare's fade
    EXPECT_FLOAT_EQ(FrontY(b), 111);
    EXPECT_FALSE(b.train_Front->activeSelf());
    EXPECT_FALSE(b.dupge->activeSelf());  // the lid opens for a disabled book too
    EXPECT_TRUE(b.flare_RT->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(b.flare_RT->gameObject().GetComponent<eng::Image>()->color.a, 1);
    EXPECT_TRUE(b.star_Particle->GetComponent<eng::ParticleSystem>()->isPlaying());

    b.BookFront_UpDown(false);
    EXPECT_FLOAT_EQ(FrontY(b), 81);
    EXPECT_TRUE(b.train_Front->activeSelf());
    EXPECT_TRUE(b.dupge->activeSelf());
    EXPECT_FALSE(b.flare_RT->gameObject().activeSelf());
    EXPECT_FALSE(b.star_Particle->activeSelf());
    Step();
    EXPECT_FLOAT_EQ(b.flare_RT->gameObject().GetComponent<eng::Image>()->color.a, 0);
  }

  // Downloading: neither a raise nor a lowering moves it.
  b.SetBookState(State::DownLoad);
  b.BookFront_UpDown(true);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(FrontY(b), 81);
  EXPECT_TRUE(b.dupge->activeSelf());
  b.SetBookState(State::Play);
  b.BookFront_UpDown(true);
  RunFor(0.3);
  b.SetBookState(State::DownLoad);
  b.BookFront_UpDown(false);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(FrontY(b), 111);
  EXPECT_TRUE(b.star_Particle->activeSelf());
}

TEST_F(BookItemTest, TheWobbleRocksAboutTheRestPoseAndStopPutsItBack) {
  OpenShelf();
  BookState_Controller& b = Item(4);
  auto& front = *b.book_Front->GetComponent<WadleBook>();
  eng::Transform& t = b.book_Front->transform();
  const eng::Vec3 rest = t.localPosition;

  // A stop without a start takes the pose as the rest pose and leaves it there.
  front.WadleStop();
  EXPECT_TRUE(front.isInitPos);
  EXPECT_EQ(t.localPosition, rest);
  EXPECT_EQ(t.localRotation, eng::Quat::identity());

  b.WadleBook_Play();
  EXPECT_TRUE(b.x_Button->activeSelf());
  RunFor(0.25 + engine().deltaTime());  // through the frame of 0.25 s
  EXPECT_NEAR(t.localEulerAngles().z, 357, 0.01);
  RunFor(0.1);
  EXPECT_NE(t.localPosition, rest);  // shaking
  EXPECT_GT(t.localPosition.x, rest.x);
  EXPECT_LT(t.localPosition.y, rest.y);
  RunFor(1.3);
  EXPECT_TRUE(eng::Tween::isTweening(*b.book_Front));  // endless

  b.WadleBook_Stop();
  EXPECT_FALSE(b.x_Button->activeSelf());
  EXPECT_FALSE(eng::Tween::isTweening(*b.book_Front));
  EXPECT_EQ(t.localPosition, rest);
  EXPECT_EQ(t.localRotation, eng::Quat::identity());
}

TEST_F(BookItemTest, TwoTapsOnPlayWithinTheClickStartOneCheckFromTheSecond) {
  Open open;
  open.downloaded[0] = 1;
  open.version[0] = 1;
  open.returning = true;
  open.online = false;  // the check fails at once and opens the saved copy
  OpenShelf(open);
  RunFor(0.5);
  eng::GameObject& play = Part(1, "Book_Front/Button/PlayIcon");
  size_t mark = Mark();
  TapAt(play);
  RunFor(0.2);
  EXPECT_TRUE(play.GetComponent<eng::Button>()->interactable);
  TapAt(play);
  RunFor(0.3);
  EXPECT_EQ(Count("^log Error :", mark), 0);  // the first tap's action was dropped
  RunFor(0.2);
  EXPECT_EQ(Count("^sound.play BtnSnd ", mark), 2);
  EXPECT_EQ(Count("^log Error :네트워크에 연결되어 있지 않습니다", mark), 1);
  EXPECT_EQ(Count("^log Contents 진입$", mark), 1);
  EXPECT_EQ(DataManager::sub1_Index, 0);
}

TEST_F(BookItemTest, OtherBooksWaitWhileACheckRuns) {
  Open open;
  open.platform = eng::RuntimePlatform::Android;
  open.online = false;  // on a phone the failed check holds its popup until it is answered
  open.returning = true;
  OpenShelf(open);
  ASSERT_TRUE(services().AnswerPopup("확인"));  // the shelf's own warning
  RunFor(0.5);
  auto& manager = *Obj("AssetBundle_Manager").GetComponent<AssetBundle_Manager>();

  size_t mark = Mark();
  Item(1).DownLoadBtnClick();
  RunFor(0.45);
  ASSERT_TRUE(manager.IsChecking());
  ASSERT_EQ(Count("^log /.*/Data/01$", mark), 1);

  // Book 2's buttons, and a second check handed straight to the content check, change nothing
  // but the buttons' clicks.
  mark = Mark();
  Item(2).DownLoadBtnClick();
  RunFor(0.5);
  Item(2).PlayBtnClick();
  RunFor(0.5);
  manager.AssetBundle_Content_Checking(1, Item(2).downIcon, Item(2).downLoadBar,
                                       eng::Ref<BookItemBase>(&Item(2)));
  EXPECT_EQ(Count("^sound.play BtnSnd 1.00 once$", mark), 2);
  EXPECT_EQ(Count("^sound.play ", mark), 2);
  EXPECT_EQ(Count("^log .*Data/02", mark), 0);
  EXPECT_EQ(manager.selectBookNum, 0);
  EXPECT_TRUE(Item(2).downIcon->interactable);
  EXPECT_EQ(Item(2).GetBookState(), State::NoDownLoad);

  // Once the first check is over, book 2 has its turn.
  while (services().currentPopup()) {
    ASSERT_TRUE(services().AnswerPopup("확인"));
    Step();
  }
  EXPECT_FALSE(manager.IsChecking());
  EXPECT_EQ(Item(1).GetBookState(), State::NoDownLoad);
  mark = Mark();
  TapAt(Part(2, "Book_Front/Button/DownIcon"));
  RunFor(0.45);
  EXPECT_EQ(Count("^sound.play BtnSnd ", mark), 1);
  EXPECT_EQ(Count("^log /.*/Data/02$", mark), 1);
  EXPECT_EQ(manager.selectBookNum, 1);
}

}  // namespace
