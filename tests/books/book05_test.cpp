// Book 05 on its own content: a gift page from the presentation through the tap (by the gift's
// touch helper) to the go-on signal, what pages 1 to 4 do differently, the book's music back
// on page 4, the party page's fireworks at the finger, the controller's OnClickFn, and a gift
// page whose highlight is missing.
#include <gtest/gtest.h>

#include "books/book05/qv_b_eng_sub1_book05_p01.h"
#include "books/book05/qv_b_eng_sub1_book05_p05.h"
#include "platform/input/input.h"
#include "platform/input/targets.h"
#include "platform/particles/particle_system.h"
#include "reader/BookObjectManagers.h"
#include "support/book_fixture.h"

namespace {

using Gift = qv_b_eng_sub1_book05_p01;
using Party = qv_b_eng_sub1_book05_p05;

class Book05Test : public testing_support::BookTest {
 protected:
  Book05Test() : BookTest(5) {}
  qv_b_eng_sub1_book05_objectManager& Mgr() { return Manager<qv_b_eng_sub1_book05_objectManager>(); }
  eng::GameObject& GiftObj(int index) { return BookTest::Page<Gift>(index).blink->gameObject(); }
  eng::GameObject& TapArea() { return BookTest::Page<Party>(4).touchCollider->gameObject(); }
  std::vector<eng::GameObject*> Fireworks() {
    return BookTest::Page<Party>(4).fireworkParent->liveChildren();
  }
  // Turns pages with the arrows until the page at this index is on show.
  void TurnTo(int index) {
    while (Mgr().currentPageNum != index) {
      if (Mgr().currentPageNum < index)
        Mgr().RightPage();
      else
        Mgr().LeftPage();
      RunFor(0.3);
    }
  }
  std::string MusicClip() { return Mgr().AudioCon()->BGMSndItem()->clip->name; }
};

TEST_F(Book05Test, TheFirstGiftPageAnnouncesTheBirthdayAndGoesFromTheTapToTheGoOnSignal) {
  size_t mark = Mark();
  Open();
  ASSERT_TRUE(RunUntil("sound.play 2_3 ", 5));  // the second presentation line
  Gift& p = BookTest::Page<Gift>(0);
  ASSERT_EQ(p.touchCollider.size(), 1u);
  EXPECT_TRUE(p.touchCollider[0]->enabled());
  Tap(GiftObj(0));
  EXPECT_FALSE(GiftObj(0).activeSelf());
  EXPECT_FALSE(p.touchCollider[0]->enabled());
  EXPECT_EQ(p.childClip->sequence, "idle_2");
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 8));
  EXPECT_EQ(Story(mark), (std::vector<std::string>{
                             "caption Today is my birthday!",
                             "sound.play 2_1 1.00 once",
                             "caption.off",
                             "sound.play Tada_Effect 1.00 once",
                             "highlight.on pageParent/Page_01/Gift",
                             "caption Ta-da!",
                             "sound.play 2_2 1.00 once",
                             "caption.off",
                             "caption A present for you!",
                             "sound.play 2_3 1.00 once",
                             "caption.off",
                             "sound.stop 2_3",
                             "highlight.off pageParent/Page_01/Gift",
                             "sound.play GetGift 1.00 once",
                             "caption Thank you!",
                             "sound.play 2_4_1 1.00 once",
                             "caption.off",
                             "caption It's a robot!",
                             "sound.play 2_4_2 1.00 once",
                             "caption.off",
                             "sound.play Robot 1.00 once",
                             "sound.play Crap_Shot 1.00 once",
                             "caption Happy birthday!",
                             "sound.play 2_5 1.00 once",
                             "caption.off",
                             "highlight.on UI/RightBtn/Star",
                         }));
  // The clap plays one pass, then the friend goes back to holding out nothing.
  EXPECT_EQ(p.animalClip->sequence, "idle_2");
  EXPECT_TRUE(p.animalClip->isPlaying());
  EXPECT_FALSE(HasEvent("^error", mark));
}

TEST_F(Book05Test, PagesTwoToFourPresentAtOnceAndOnlyTheRobotAndTheBicycleSound) {
  struct Case {
    int index;
    const char* line;     // the first presentation line
    const char* giftSnd;  // "" for none
  } cases[] = {{1, "3_2", ""}, {2, "4_2", ""}, {3, "5_2", "Bicycle"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    size_t mark = Mark();
    Open(c.index);
    auto story = Story(mark);
    ASSERT_GE(story.size(), 4u);
    std::string page = "pageParent/Page_0" + std::to_string(c.index + 1) + "/Gift";
    EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + 4),
              (std::vector<std::string>{"caption Ta-da!", "highlight.on " + page,
                                        "sound.play Tada_Effect 1.00 once",
                                        std::string("sound.play ") + c.line + " 1.00 once"}));
    Tap(GiftObj(c.index));
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 8));
    EXPECT_EQ(HasEvent("^sound.play (Robot|Bicycle)", mark), *c.giftSnd != '\0');
    if (*c.giftSnd) {
      EXPECT_TRUE(HasEvent(std::string("^sound.play ") + c.giftSnd, mark));
    }
    EXPECT_TRUE(HasEvent("^sound.play Crap_Shot", mark));
  }
}

TEST_F(Book05Test, ATapDuringThePresentationCutsItAndASecondTapDoesNothing) {
  Open(1);
  size_t mark = Mark();
  RunFor(0.3);  // in the first line
  Tap(GiftObj(1));
  auto story = Story(mark);
  ASSERT_GE(story.size(), 4u);
  EXPECT_EQ(
      std::vector<std::string>(story.begin(), story.begin() + 4),
      (std::vector<std::string>{"caption.off", "sound.stop 3_2", "highlight.off pageParent/Page_02/Gift",
                                "sound.play GetGift 1.00 once"}));
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 8));
  EXPECT_FALSE(HasEvent("^sound.play 3_3 ", mark));
  EXPECT_FALSE(HasEvent("^caption A present", mark));
  // The gift is hidden and its collider off: a tap where it was reaches nothing.
  size_t again = Mark();
  engine().system<eng::InputSystem>().Tap(eng::ScreenCenterOf(GiftObj(1)));
  RunFor(2);
  EXPECT_EQ(Story(again), std::vector<std::string>{});
}

TEST_F(Book05Test, APressOnTheGiftLetGoAwayFromItIsNoTap) {
  Open(2);
  RunFor(0.3);
  size_t mark = Mark();
  Press(GiftObj(2));
  MoveTo({640, 650});
  Release();
  RunFor(0.5);
  EXPECT_FALSE(HasEvent("^sound.play GetGift", mark));
  // Dragged off and back onto the gift, the release there is a tap.
  Press(GiftObj(2));
  MoveTo({640, 650});
  MoveTo(eng::ScreenCenterOf(GiftObj(2)));
  Release();
  EXPECT_TRUE(HasEvent("^sound.play GetGift", mark));
}

TEST_F(Book05Test, PageFourBringsTheBooksMusicBackOnlyWhenItIsNotPlaying) {
  Open(2);
  RunFor(0.5);
  ASSERT_EQ(MusicClip(), "bgm_05");
  size_t mark = Mark();
  TurnTo(3);
  RunFor(0.3);
  EXPECT_FALSE(HasEvent("bgm_05", mark));  // untouched from page 3

  TurnTo(4);
  RunFor(0.2);
  EXPECT_EQ(MusicClip(), "BirthdaySong");
  EXPECT_TRUE(HasEvent("^sound.stop bgm_05", mark));
  EXPECT_TRUE(HasEvent("^sound.play BirthdaySong 1.00 loop", mark));
  RunFor(3);
  // Leaving the party page spares its song; page 4's opening replaces it.
  size_t back = Mark();
  Mgr().LeftPage();
  RunFor(0.3);
  EXPECT_EQ(MusicClip(), "bgm_05");
  EXPECT_TRUE(HasEvent("^sound.stop BirthdaySong", back));
  EXPECT_TRUE(HasEvent("^sound.play bgm_05 ", back));
  EXPECT_FLOAT_EQ(Mgr().AudioCon()->BGMSndItem()->volume, 0.5f);
  EXPECT_TRUE(Mgr().AudioCon()->BGMSndItem()->loop);

  // An empty music slot counts as silent.
  Mgr().AudioCon()->BgmSndStop();
  Mgr().AudioCon()->BGMSndItem(nullptr);
  size_t empty = Mark();
  Mgr().ResetFn();
  RunFor(0.2);
  EXPECT_TRUE(HasEvent("^sound.play bgm_05 ", empty));
}

TEST_F(Book05Test, ThePartyPageSetsOffAFireworkAtEveryTapAfterItsLine) {
  Open(4);
  Party& p = BookTest::Page<Party>(4);
  EXPECT_FALSE(p.touchCollider->enabled());
  size_t early = Mark();
  Tap(TapArea());
  EXPECT_TRUE(Fireworks().empty());
  EXPECT_FALSE(HasEvent("^sound.play ChildFun", early));
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 3));
  EXPECT_TRUE(p.fireworkClip->isPlaying());
  EXPECT_TRUE(p.touchCollider->enabled());

  size_t mark = Mark();
  auto& in = engine().system<eng::InputSystem>();
  in.Tap({900, 500});
  Step(2);
  in.Tap({200, 200});
  Step(2);
  ASSERT_EQ(Fireworks().size(), 2u);
  eng::GameObject& first = *Fireworks()[0];
  EXPECT_EQ(first.name, "qv_b_eng_sub1_book05_Firework");
  eng::Vec3 at = first.transform().position();
  EXPECT_NEAR(at.x, 900 - 640, 0.01);
  EXPECT_NEAR(at.y, 500 - 360, 0.01);
  EXPECT_NEAR(at.z, -7, 0.01);
  EXPECT_EQ(first.layer, 9);  // the project's "Flash" layer
  EXPECT_TRUE(first.GetComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_EQ(Story(mark),
            (std::vector<std::string>{"sound.play ChildFun 1.00 once", "sound.play FireWork 1.00 once",
                                      "sound.play ChildFun 1.00 once", "sound.play FireWork 1.00 once"}));
  // Each lives a second after its first frame, with no limit on how many are alive.
  RunFor(0.9);
  EXPECT_EQ(Fireworks().size(), 2u);
  RunFor(0.2);
  EXPECT_TRUE(Fireworks().empty());

  // Replay clears the fireworks at once and starts the song again.
  in.Tap({700, 300});
  Step(2);
  ASSERT_EQ(Fireworks().size(), 1u);
  size_t replay = Mark();
  Mgr().ResetFn();
  EXPECT_TRUE(Fireworks().empty());
  RunFor(0.1);
  EXPECT_TRUE(HasEvent("^sound.stop BirthdaySong", replay));
  EXPECT_TRUE(HasEvent("^sound.play BirthdaySong", replay));
  EXPECT_FALSE(p.touchCollider->enabled());
}

TEST_F(Book05Test, AFireworkLeftWithThePageStaysUntilThePartyStartsAgain) {
  Open(4);
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 3));
  Tap(TapArea());
  Mgr().LeftPage();
  RunFor(2);
  EXPECT_EQ(Fireworks().size(), 1u);  // its routine ended with the page
  Mgr().RightPage();
  RunFor(0.3);
  EXPECT_TRUE(Fireworks().empty());
}

TEST_F(Book05Test, APressWhoseRayFirstMeetsAnUntaggedColliderSetsOffNothing) {
  Open(4);
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 3));
  // A cake in front of the tap area.
  eng::GameObject* cake = eng::NewGameObject("Cake");
  cake->transform().SetPosition({0, -40, -2});
  cake->AddComponent<eng::BoxCollider2D>()->size = {200, 200};
  size_t mark = Mark();
  Tap(TapArea());
  EXPECT_TRUE(Fireworks().empty());
  EXPECT_FALSE(HasEvent("^sound.play ChildFun", mark));
}

TEST_F(Book05Test, OnClickFnForwardsToThePageOnShowWithoutAClick) {
  Open(1);
  RunFor(0.3);
  size_t mark = Mark();
  Mgr().OnClickFn();
  EXPECT_TRUE(HasEvent("^sound.play GetGift", mark));
  EXPECT_FALSE(HasEvent("BtnSnd", mark));

  Open(4);
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 3));
  engine().system<eng::InputSystem>().MoveTo({640, 360});
  Step();
  Mgr().OnClickFn();
  EXPECT_EQ(Fireworks().size(), 1u);

  // A page without the class the map names for it: the touch ends with an error, the book goes on.
  Open(0, [this] { eng::Destroy(&PageObject(0).GetComponent<Gift>().checked()); });
  size_t missing = Mark();
  eng::Engine::Current().Guard("touch", [this] { Mgr().OnClickFn(); });
  EXPECT_TRUE(HasEvent("^error touch: missing object", missing));
}

TEST_F(Book05Test, AGiftPageWithoutItsHighlightReportsItAndStillGivesTheGoOnSignal) {
  size_t mark = Mark();
  Open(1, [this] { BookTest::Page<Gift>(1).blink = nullptr; });
  EXPECT_EQ(EventsOf({"error"}, mark),
            std::vector<std::string>{"error qv_b_eng_sub1_book05_p01.Awake: no highlight on "
                                     "'Holder/qv_b_eng_sub1_book05/pageParent/Page_02': nothing to tap"});
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
  EXPECT_TRUE(HasEvent("^sound.play 3_3 ", mark));
  EXPECT_EQ(EventsOf({"error"}, mark).size(), 1u);
  // A page with its highlight waits for the tap instead.
  size_t next = Mark();
  Mgr().RightPage();
  RunFor(6);
  EXPECT_TRUE(HasEvent("^sound.play 4_3 ", next));
  EXPECT_FALSE(HasEvent("highlight.on .*RightBtn/Star", next));
}

}  // namespace
