// Book 03 on its own content: the hurt pages (the wait before the tag, two lines), page 9's
// animals, and the bandages of the drag pages: the drag, the drop test by a ray through the
// bandage, the return after a failed drop, the exchange of designs 2 and 3, page 10's ending,
// and bandages that have no design number or no page, which stay where they are.
#include <gtest/gtest.h>

#include "books/book03/DragGameObject_book03_p02.h"
#include "books/book03/qv_b_eng_sub1_book03_p01.h"
#include "books/book03/qv_b_eng_sub1_book03_p09.h"
#include "books/book03/qv_b_eng_sub1_book03_p10.h"
#include "platform/core/layers.h"
#include "platform/input/input.h"
#include "platform/input/targets.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/camera.h"
#include "reader/BookObjectManagers.h"
#include "sound/Audio_Controller.h"
#include "support/book_fixture.h"
#include "support/scenario.h"

namespace {

using Lines = std::vector<std::string>;
using eng::Vec2;
using eng::Vec3;
using testing_support::Matching;

// Page indexes count from 0, so index 1 is Page_02 and its keys start with p02. The tests use 0,
// 2, 4 and 6 as hurt pages, 8 as the page with the animals, and 1, 3 and 9 as drag pages.
class Book03Test : public testing_support::BookTest {
 protected:
  Book03Test() : BookTest(3) {}
  qv_b_eng_sub1_book03_objectManager& Mgr() { return Manager<qv_b_eng_sub1_book03_objectManager>(); }
  qv_b_eng_sub1_book03_p02& DragPage(int index) { return Page<qv_b_eng_sub1_book03_p02>(index); }
  // An object below a page, shown or not: "Bands/Band_2".
  eng::GameObject& OnPage(int index, const std::string& below) {
    // The path has to name an existing child, since the result of Find is used at once.
    return PageObject(index).transform().Find(below)->gameObject();
  }
  // A bandage of a drag page by name ("Band_2"), and its component.
  eng::GameObject& BandObj(int index, const std::string& name) { return OnPage(index, "Bands/" + name); }
  DragGameObject_book03_p02& Band(int index, const std::string& name) {
    return *BandObj(index, name).GetComponent<DragGameObject_book03_p02>();
  }
  // The drop zone's centre on the screen.
  Vec2 Spot(int index) { return eng::WorldToScreen(DragPage(index).dropItem->transform().position()); }
  // Held on a bandage (at an offset from its centre, in screen pixels), moved, let go.
  void DragTo(eng::GameObject& band, Vec2 to, Vec2 grab = {0, 0}) {
    // A bandage keeps its distance from the finger while it is held, so with a grab offset its
    // centre ends at "to" minus "grab". The step gives the press a frame of its own before the
    // move.
    engine().system<eng::InputSystem>().PressAt(eng::ScreenCenterOf(band) + grab);
    Step();
    MoveTo(to);
    Release();
  }
  // Opened on a drag page, its opening line playing.
  void OpenDragPage(int index, const std::function<void()>& before = nullptr) {
    Open(index, before);
    ASSERT_TRUE(DragPage(index).dragItem_group->activeSelf());
  }
  // Returns a copy, so a position kept as "home" does not change when the bandage moves.
  static Vec3 At(const eng::GameObject& g) { return g.transform().position(); }
};

// ---- the hurt pages and page 9 ----

TEST_F(Book03Test, AHurtPageWaitsItsOwnTimeThenTheTagAndTheFirstLineStartTogether) {
  struct Case {
    int index;
    double wait;
  };
  for (Case c : {Case{0, 0.8}, Case{2, 0.3}, Case{4, 0.6}, Case{6, 1.6}}) {
    SCOPED_TRACE(c.index);
    // The opening has no event of its own in the story. Its time is read below from the "log
    // pageNum: " line, which needs the log switched on.
    engine().trace().SetLogEnabled(true);
    size_t mark = Mark();
    Open(c.index);
    eng::FrameAnimationPlayer& hurt = *Page<qv_b_eng_sub1_book03_p01>(c.index).firstClip;
    // The hurt plays from the activation, once.
    EXPECT_EQ(hurt.sequence, "play_1");
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
    // The hurt has played through by the time of the star and given way to "idle_1", which goes on
    // playing.
    EXPECT_EQ(hurt.sequence, "idle_1");
    EXPECT_TRUE(hurt.isPlaying());
    const std::string tag = Clip(PageSoundKey(c.index, "_tag"));
    Lines want = {"sound.play " + tag + " 1.00 once"};
    for (const char* suffix : {"_na01", "_na02"}) {
      Lines line = Line(PageSoundKey(c.index, suffix));
      want.insert(want.end(), line.begin(), line.end());
      want.push_back("caption.off");
    }
    want.push_back("highlight.on UI/RightBtn/Star");
    EXPECT_EQ(Story(mark), want);
    double opening = TimeOf(" log pageNum: ", mark);
    double tagAt = TimeOf(" sound.play " + tag, mark);
    EXPECT_NEAR(tagAt, opening + c.wait, 0.02);
    // Practically no tolerance: the tag and the first line have to start at the same engine time,
    // not merely close together.
    EXPECT_NEAR(TimeOf(" sound.play " + Clip(PageSoundKey(c.index, "_na01")), mark), tagAt, 1e-9);
    // The tag's own length plays no part: the star follows the two lines, counted from the moment
    // the tag starts.
    EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark),
                tagAt + Length(PageSoundKey(c.index, "_na01")) + Length(PageSoundKey(c.index, "_na02")),
                0.02);
  }
}

// The replay comes 0.5 s into a wait of 1.6 s. A wait that survived it would play the tag 1.1 s
// after the replay, and a new one plays it after the full 1.6 s.
TEST_F(Book03Test, ReplayOrATurnDuringTheWaitBeforeTheTagLeavesNothingOfTheFirstRun) {
  Open(6);  // 1.6 s before the tag
  RunFor(0.5);
  size_t mark = Mark();
  Mgr().ResetFn();
  double replay = engine().time();
  RunFor(3);
  // One run gives two matches, the tag and its line; anything left of the first run would add to
  // them.
  EXPECT_EQ(Matching(Story(mark), "p04_tag|5_1").size(), 2u);
  EXPECT_NEAR(TimeOf(" sound.play p04_tag", mark), replay + 1.6, 0.05);

  Mgr().ResetFn();
  RunFor(0.5);
  mark = Mark();
  Mgr().RightPage();
  // Covers the 1.1 s that were left of the wait when the page was turned.
  RunFor(2.5);
  EXPECT_FALSE(HasEvent("p04_tag|5_1", mark));
  // Page 8 opens with its own line.
  EXPECT_TRUE(HasEvent("^sound.play " + Clip("p08_na03"), mark));
}

TEST_F(Book03Test, PageNinesAnimalsTurnAsTheFirstLineEndsAndAnEmptyListTellsOnly) {
  Open(8);
  auto& animals = Page<qv_b_eng_sub1_book03_p09>(8).animalClip;
  ASSERT_EQ(animals.size(), 2u);
  // Runs to 0.05 s before the first line's end: its start plus its length, less 0.05, less the
  // time already passed. The next wait of 0.1 s then has to catch the second line, and the animals
  // must have turned by then.
  RunFor(TimeOf(" sound.play " + Clip("p09_na01"), 0) + Length("p09_na01") - 0.05 - engine().time());
  for (auto& a : animals) EXPECT_EQ(a->sequence, "idle_1");
  ASSERT_TRUE(RunUntil("sound.play " + Clip("p09_na02"), 0.1));
  for (auto& a : animals) EXPECT_EQ(a->sequence, "idle_2");
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 3));
  for (auto& a : animals) EXPECT_EQ(a->sequence, "idle_2");

  size_t mark = Mark();
  // The list is emptied before the page opens, and both lines and the star have to come without
  // the animals.
  Open(8, [this] { Page<qv_b_eng_sub1_book03_p09>(8).animalClip.clear(); });
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 5));
  EXPECT_FALSE(HasEvent("^error", mark));
}

// ---- the drag pages ----

TEST_F(Book03Test, ABandageOnTheSpotIsPlacedTheBodyShowsItsDesignAndThePageGoesOn) {
  // The body's sequences of designs 2 and 3 are the other way round.
  struct Case {
    const char* from;   // the bandage dragged
    const char* name;   // its name for the run
    const char* shown;  // the body's sequence
  };
  // Band_4 is used twice, the second time under the name Band_1, which shows that the design comes
  // from the name and not from the object. Designs 2 and 3 lead to "idle_3" and "idle_2"; designs
  // 1 and 4 keep their own number.
  for (Case c : {Case{"Band_2", "Band_2", "idle_3"}, Case{"Band_3", "Band_3", "idle_2"},
                 Case{"Band_4", "Band_4", "idle_4"}, Case{"Band_4", "Band_1", "idle_1"}}) {
    SCOPED_TRACE(c.name);
    // The rename is done before the page opens. From here on the object has to be looked up by its
    // new name.
    OpenDragPage(1, [&] { BandObj(1, c.from).name = c.name; });
    qv_b_eng_sub1_book03_p02& p = DragPage(1);
    eng::GameObject& band = BandObj(1, c.name);
    Vec3 home = At(band);
    size_t mark = Mark();
    DragTo(band, Spot(1));
    double placed = TimeOf(" sound.play CollectSnd", mark);
    // The drop happens while the opening line is still playing, so its caption and its sound are
    // ended before the page's next line begins.
    Lines want = {"highlight.off pageParent/Page_02/BlinkCanvas/Blink",
                  "sound.play CollectSnd 1.00 once",
                  "caption.off",
                  "sound.stop " + Clip("p02_na03"),
                  "sound.play band 0.50 once",
                  "caption " + Caption("p02_na04"),
                  "sound.play " + Clip("p02_na04") + " 1.00 once"};
    EXPECT_EQ(Story(mark), want);
    EXPECT_FALSE(band.activeSelf());
    EXPECT_FALSE(band.GetComponent<eng::Collider2D>()->enabled());
    // The placed bandage is hidden and its collider is off, yet it already stands at its old
    // place, ready for a replay.
    EXPECT_EQ(At(band), home);
    EXPECT_EQ(p.bandClip->sequence, c.shown);
    EXPECT_EQ(p.secondClip->sequence, "idle_2");
    EXPECT_FALSE(p.guide->activeSelf());
    // One placement locks the bandages that were not used as well.
    for (auto& item : p.dragItemList) EXPECT_FALSE(item->isDrag);
    // Starts at 0, so the check below also fails if the list holds no sound named "band".
    float bandVolume = 0;
    for (auto& s : AudioManager::Main()->sounds)
      if (s->name == "band") bandVolume = s->volume;
    EXPECT_FLOAT_EQ(bandVolume, 0.5f);
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 3));
    EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark), placed + Length("p02_na04"), 0.02);
    EXPECT_EQ(Story(mark).size(), want.size() + 2);  // the caption off and the star
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

// Band_2 shows stars and the body shows the worn stars, although its sequence is "idle_3". The
// exchange of 2 and 3 is what makes the two pictures agree, so removing it would put the wrong
// design on the body.
TEST_F(Book03Test, TheBodyWearsTheDesignThatWasDragged) {
  OpenDragPage(3);
  DragTo(BandObj(3, "Band_2"), Spot(3));
  EXPECT_EQ(DragPage(3).bandClip->currentSprite(), "b03_worn_stars");
  EXPECT_EQ(BandObj(3, "Band_2").GetComponent<eng::SpriteRenderer>()->sprite->name, "b03_band_stars");
}

TEST_F(Book03Test, AFailedDropSaysSoPulsesTheHighlightAndTheBandageGoesBack) {
  struct Case {
    const char* what;
    Vec2 to;
  };
  // The page is opened once for all three cases, so each failed drop has to leave the bandage fit
  // for the next drag.
  OpenDragPage(1);
  const Vec2 spot = Spot(1);
  eng::GameObject& band = BandObj(1, "Band_3");
  const Vec3 home = At(band);
  // The last place is 170 pixels left of the spot's centre, while the spot reaches 75 to each
  // side.
  for (Case c : {Case{"a tap without a move", eng::ScreenCenterOf(band)}, Case{"nothing there", {1000, 600}},
                 Case{"the body, not its spot", spot + Vec2{-170, -150}}}) {
    SCOPED_TRACE(c.what);
    size_t mark = Mark();
    DragTo(band, c.to);
    EXPECT_EQ(Story(mark),
              (Lines{"highlight.off pageParent/Page_02/BlinkCanvas/Blink", "sound.play FailSnd 1.00 once",
                     "highlight.on pageParent/Page_02/BlinkCanvas/Blink"}));
    // Checked apart from the story, because Story leaves the click sound out.
    EXPECT_TRUE(HasEvent("^sound.play BtnSnd", mark));
    EXPECT_EQ(At(band), home);
    EXPECT_TRUE(band.activeSelf());
    EXPECT_TRUE(Band(1, "Band_3").isDrag);
  }
  // Each fail dropped the line's caption-off: the caption stays until a bandage is placed.
  RunFor(Length("p02_na03"));
  EXPECT_TRUE(BookObj("UI/Caption").activeSelf());
  size_t mark = Mark();
  DragTo(band, spot);
  EXPECT_EQ(Story(mark)[2], "caption.off");
}

TEST_F(Book03Test, APressInTheBandagesFirstFrameIsIgnoredAndSoIsItsRelease) {
  // The opening shows the bandages at the end of a frame; each finds its page at the end of
  // the next, its first.
  Open(1, nullptr, 0);
  // Goes frame by frame and stops in the very frame that shows the bandages. Running for a length
  // of time would pass the one frame this test is about.
  for (int frame = 0; frame < 60 && !DragPage(1).dragItem_group->activeSelf(); ++frame) Step();
  ASSERT_TRUE(DragPage(1).dragItem_group->activeSelf());
  eng::GameObject& band = BandObj(1, "Band_3");
  const Vec3 home = At(band);
  size_t mark = Mark();
  Press(band);
  // The page being found now shows that the press did fall in the bandage's first frame. Without
  // this check the test could pass for another reason, such as a bandage that never finds its
  // page.
  ASSERT_TRUE(Band(1, "Band_3").pm2) << "the page is found in the frame of the press";
  Release();
  EXPECT_EQ(Story(mark), Lines{});
  EXPECT_FALSE(HasEvent("^sound.play BtnSnd", mark));
  EXPECT_EQ(At(band), home);
  // The next press is taken: the click, then the failed drop.
  mark = Mark();
  DragTo(band, eng::ScreenCenterOf(band));
  EXPECT_TRUE(HasEvent("^sound.play BtnSnd", mark));
  EXPECT_TRUE(HasEvent("^sound.play FailSnd", mark));
}

TEST_F(Book03Test, TheDropTestFollowsTheBandageNotTheFinger) {
  struct Case {
    const char* what;
    float grab;    // screen pixels right of the bandage's centre
    float bandAt;  // where its centre is let go, right of the spot's centre
    bool placed;
  };
  // The spot is 150 pixels wide (75 each side of its centre), the bandage 110.
  for (Case c : {Case{"finger off the spot, bandage on it", 45, 65, true},
                 Case{"finger on the spot, bandage off it", -50, -110, false}}) {
    SCOPED_TRACE(c.what);
    OpenDragPage(1);
    eng::GameObject& band = BandObj(1, "Band_2");
    size_t mark = Mark();
    engine().system<eng::InputSystem>().PressAt(eng::ScreenCenterOf(band) + Vec2{c.grab, 0});
    Step();
    MoveTo(Spot(1) + Vec2{c.bandAt + c.grab, 0});
    // The offset in screen pixels is added to a world position, which holds because one pixel is
    // one world unit in this scene.
    EXPECT_NEAR(At(band).x, DragPage(1).dropItem->transform().position().x + c.bandAt, 1e-3);
    Release();
    // Each drop has to give one of the two sounds and not the other.
    EXPECT_EQ(HasEvent("^sound.play CollectSnd", mark), c.placed);
    EXPECT_EQ(HasEvent("^sound.play FailSnd", mark), !c.placed);
  }
}

TEST_F(Book03Test, OtherBandagesOverTheSpotNeverBlockTheDrop) {
  OpenDragPage(1);
  eng::GameObject& other = BandObj(1, "Band_3");
  Vec3 spot = DragPage(1).dropItem->transform().position();
  // The second bandage is laid over the spot at its own depth, so it lies in the way of the drop
  // test.
  other.transform().SetPosition({spot.x, spot.y, At(other).z});
  size_t mark = Mark();
  DragTo(BandObj(1, "Band_2"), Spot(1));
  EXPECT_TRUE(HasEvent("^sound.play CollectSnd", mark));
  // Design 2 is shown as "idle_3", so the dragged bandage was taken and not the one lying on the
  // spot.
  EXPECT_EQ(DragPage(1).bandClip->sequence, "idle_3");
  EXPECT_TRUE(other.activeSelf());
}

TEST_F(Book03Test, AfterAPlacementTheOtherBandagesCannotBePickedUp) {
  OpenDragPage(1);
  DragTo(BandObj(1, "Band_2"), Spot(1));
  eng::GameObject& other = BandObj(1, "Band_4");
  Vec3 where = At(other);
  size_t mark = Mark();
  DragTo(other, Spot(1));
  // Not even the click is heard: the press itself is refused, so there is no drag that could fail.
  EXPECT_EQ(EventsOf({"sound.play"}, mark), Lines{});
  EXPECT_EQ(At(other), where);
  EXPECT_TRUE(other.activeSelf());
}

TEST_F(Book03Test, ReplayBringsBackEveryBandageThePlacedOneToo) {
  OpenDragPage(1);
  eng::GameObject& band = BandObj(1, "Band_2");
  DragTo(band, Spot(1));
  RunFor(2);
  qv_b_eng_sub1_book03_p02& p = DragPage(1);
  size_t mark = Mark();
  Mgr().ResetFn();
  // ResetFn hides the bandages and sets the body back at once. The opening shows them again a
  // moment later, so both states are checked, on either side of the short run.
  EXPECT_FALSE(p.dragItem_group->activeSelf());
  EXPECT_TRUE(p.guide->activeSelf());
  EXPECT_EQ(p.bandClip->sequence, "idle_1");
  EXPECT_EQ(p.secondClip->sequence, "idle_1");
  RunFor(0.1);
  EXPECT_TRUE(p.dragItem_group->activeSelf());
  EXPECT_TRUE(band.activeSelf());
  EXPECT_TRUE(band.GetComponent<eng::Collider2D>()->enabled());
  EXPECT_TRUE(HasEvent("^caption " + Caption("p02_na03") + "$", mark));
  // Being visible is not enough: the bandage placed before the replay has to take a press and be
  // placed again.
  DragTo(band, Spot(1));
  EXPECT_TRUE(HasEvent("^sound.play CollectSnd", mark));
}

// The page is turned while the finger is still down, and the release comes on the next page, so no
// drop on the bandage's own page ends the drag.
TEST_F(Book03Test, ABandageHeldWhenThePageIsLeftIsBackHomeOnTheNextVisit) {
  OpenDragPage(1);
  eng::GameObject& band = BandObj(1, "Band_4");
  Vec3 home = At(band);
  Press(band);
  MoveTo({300, 300});
  // Without a real move the later comparison with "home" would prove nothing.
  ASSERT_NE(At(band), home);
  Mgr().RightPage();
  RunFor(0.5);
  Release();
  Mgr().LeftPage();
  RunFor(0.5);
  EXPECT_EQ(At(band), home);
  size_t mark = Mark();
  DragTo(band, Spot(1));
  EXPECT_TRUE(HasEvent("^sound.play CollectSnd", mark));
}

TEST_F(Book03Test, PageTenOffersItsBandagesAtOnceAndEndsTheBook) {
  size_t opened = Mark();
  OpenDragPage(9);
  // This page opens without a line or a caption. That is why the placement below, unlike the one
  // on page 2, has no caption or sound to end before its own line.
  EXPECT_EQ(Story(opened), Lines{"highlight.on pageParent/Page_10/BlinkCanvas/Blink"});
  size_t mark = Mark();
  DragTo(BandObj(9, "Band_3"), Spot(9));
  EXPECT_EQ(DragPage(9).bandClip->sequence, "idle_2");
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 3));
  // The ending differs from the other drag pages: there is no "band" sound, End is played after
  // the line, and the star is the one on the back button.
  EXPECT_EQ(Story(mark),
            (Lines{"highlight.off pageParent/Page_10/BlinkCanvas/Blink", "sound.play CollectSnd 1.00 once",
                   "caption " + Caption("p10_na03"), "sound.play " + Clip("p10_na03") + " 1.00 once",
                   "caption.off", "sound.play End 1.00 once", "highlight.on UI/BackBtn/Star"}));
  EXPECT_FALSE(HasEvent("RightBtn/Star", mark));
}

// ---- bandages that cannot be placed ----

TEST_F(Book03Test, TheDesignNumberIsTheSecondPartOfTheNameInDigitsOnly) {
  struct Case {
    const char* name;
    int number;
  };
  // The name is split at the underscores and the second part alone counts: "Band_12_a" gives 12
  // and "_3" gives 3, but "Band__3" has an empty second part and gives -1. Leading zeros are
  // allowed. A sign, a letter or ten digits make the name invalid, and -1 stands for no number.
  for (Case c : {Case{"Band_2", 2}, Case{"Band_12_a", 12}, Case{"_3", 3}, Case{"Band_007", 7},
                 Case{"Band", -1}, Case{"Band_", -1}, Case{"Band__3", -1}, Case{"Band_x", -1},
                 Case{"Band_2x", -1}, Case{"Band_-2", -1}, Case{"Band_1234567890", -1}})
    EXPECT_EQ(DragGameObject_book03_p02::DesignNumberOf(c.name), c.number) << c.name;
}

TEST_F(Book03Test, ABandageWithoutADesignNumberInItsNameStaysWhereItIsAndThePageGoesOn) {
  for (const char* name : {"Band", "Band_x", "Band_99999999999"}) {
    SCOPED_TRACE(name);
    size_t mark = Mark();
    OpenDragPage(1, [&] { BandObj(1, "Band_2").name = name; });
    // The missing number is reported once, while the page opens, and the drag below plays no
    // sound.
    EXPECT_EQ(Matching(EventsOf({"error"}, mark), "no design number").size(), 1u);
    eng::GameObject& band = BandObj(1, name);
    Vec3 home = At(band);
    size_t drag = Mark();
    DragTo(band, Spot(1));
    EXPECT_EQ(At(band), home);
    EXPECT_TRUE(band.activeSelf());
    EXPECT_EQ(EventsOf({"sound.play"}, drag), Lines{});
    // One unusable bandage must not block the page: another one can still be placed and brings the
    // star.
    DragTo(BandObj(1, "Band_3"), Spot(1));
    EXPECT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 3));
  }
}

TEST_F(Book03Test, ABandageWithNoDragPageToReportToStaysWhereItIs) {
  struct Case {
    const char* what;
    bool inBook;
    int currentPage;  // the controller's page index at the bandage's first frame
    const char* error;
  };
  // Index 0 holds a page of another kind, index 12 holds no page, and in the last case there is no
  // controller to ask. Each has its own error text.
  for (Case c : {Case{"on a hurt page", true, 0, "no drag page at page index 0"},
                 Case{"past the last page", true, 12, "no drag page at page index 12"},
                 Case{"outside a book", false, 0, "no book 03 controller"}}) {
    SCOPED_TRACE(c.what);
    if (c.inBook)
      Open(0);
    else
      engine().CreateEmptyScene("Elsewhere");
    eng::GameObject* band = eng::NewGameObject("Band_2");
    if (c.inBook) band->transform().SetParent(&PageObject(0).transform());
    band->layer = eng::LayerMask::NameToLayer("DragContents");
    band->transform().SetPosition({0, 0, -1});
    // Gives the bandage an area that a press can hit. Without it the drag below would miss, and
    // "it stays" would hold for the wrong reason.
    band->AddComponent<eng::BoxCollider2D>()->size = {100, 100};
    auto item = band->AddComponent<DragGameObject_book03_p02>();
    // The index is changed for a single frame, the one in which the new bandage looks for its
    // page, and is put back straight after.
    if (c.inBook) Controller().currentPageNum = c.currentPage;
    size_t mark = Mark();
    Step();
    if (c.inBook) Controller().currentPageNum = 0;
    EXPECT_EQ(Matching(EventsOf({"error"}, mark), c.error).size(), 1u);
    // Even when offered, it stays: no click, no move, no sound.
    item->isDrag = true;
    DragTo(*band, {100, 100});
    EXPECT_EQ(At(*band), (Vec3{0, 0, -1}));
    EXPECT_EQ(EventsOf({"sound.play"}, mark), Lines{});
    // The pattern "." matches any error, so this counts them all: the drag has added none to the
    // one from the first frame.
    EXPECT_EQ(Matching(EventsOf({"error"}, mark), ".").size(), 1u);
  }
}

// The number 9 is valid, so the drop is accepted and the design fails only at the body, which has
// no "idle_9". The body keeps "idle_1" and one error is raised, but the character still changes to
// "idle_2" and the star comes, so the child is not stuck on the page.
TEST_F(Book03Test, APlacedDesignTheBodyCannotShowStillEndsThePage) {
  OpenDragPage(1, [&] { BandObj(1, "Band_2").name = "Band_9"; });
  size_t mark = Mark();
  DragTo(BandObj(1, "Band_9"), Spot(1));
  EXPECT_EQ(Matching(EventsOf({"error"}, mark), "no sequence idle_9").size(), 1u);
  EXPECT_EQ(DragPage(1).bandClip->sequence, "idle_1");
  EXPECT_EQ(DragPage(1).secondClip->sequence, "idle_2");
  EXPECT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 3));
}

}  // namespace
