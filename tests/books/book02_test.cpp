// Book 02 on its own content: the narration pages (three lines, the character of page 1), the
// kiss pages (the tap, the kiss and its delays, the go-on signal at the first kiss pass), and
// the second scenes of pages 5 and 10, whose scene change no kiss step may drop (page 5's
// sun-moon sound it may).
#include <gtest/gtest.h>

#include "books/book02/qv_b_eng_sub1_book02_p01.h"
#include "books/book02/qv_b_eng_sub1_book02_p10.h"
#include "reader/BookObjectManagers.h"
#include "sound/Audio_Controller.h"
#include "support/book_fixture.h"
#include "support/scenario.h"

namespace {

using Lines = std::vector<std::string>;

class Book02Test : public testing_support::BookTest {
 protected:
  Book02Test() : BookTest(2) {}
  qv_b_eng_sub1_book02_objectManager& Mgr() { return Manager<qv_b_eng_sub1_book02_objectManager>(); }
  qv_b_eng_sub1_book02_p02& Kisser(int index) { return Page<qv_b_eng_sub1_book02_p02>(index); }
  qv_b_eng_sub1_book02_p05& Scenes(int index) { return Page<qv_b_eng_sub1_book02_p05>(index); }
  // The child's tap on a kiss page; its time.
  double Kiss(int index) {
    Tap(Kisser(index).touchBtn->gameObject());
    return engine().time();
  }
  // Both characters' kiss ("idle_2", 12 frames) last this long.
  void KissPass(int index, double seconds) {
    for (auto* clip : {&Kisser(index).adultClip, &Kisser(index).kidClip})
      (*clip)->SetTargetFrameRate(static_cast<float>(12 / seconds));
  }
  // The sounds of the story from a mark.
  Lines Plays(size_t from) { return testing_support::Matching(Story(from), "^sound.play "); }
};

// ---- the narration pages ----

TEST_F(Book02Test, ANarrationPageTellsItsThreeLinesOneAfterTheOtherThenGivesTheSignal) {
  for (int index : {0, 5}) {
    SCOPED_TRACE(index);
    size_t mark = Mark();
    Open(index);
    double opening = TimeOf(" sound.play " + Clip(PageSoundKey(index, "_na01")), mark);
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 8));
    Lines want;
    for (const char* suffix : {"_na01", "_na02", "_na03"}) {
      Lines line = Line(PageSoundKey(index, suffix));
      want.insert(want.end(), line.begin(), line.end());
      want.push_back("caption.off");
    }
    want.push_back("highlight.on UI/RightBtn/Star");
    EXPECT_EQ(this->Story(mark), want);
    double lines = Length(PageSoundKey(index, "_na01")) + Length(PageSoundKey(index, "_na02")) +
                   Length(PageSoundKey(index, "_na03"));
    EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark), opening + lines, 0.02);
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book02Test, PageOnesCharacterPlaysFromTheThirdLineOnceThenIdles) {
  // "play_1" is 12 frames; the third line lasts 2 s.
  struct Case {
    float fps;
    const char* atTheStar;
  };
  for (Case c : {Case{12, "idle_2"}, Case{5, "play_1"}}) {
    SCOPED_TRACE(c.fps);
    size_t mark = Mark();
    Open(0, [&] { Page<qv_b_eng_sub1_book02_p01>(0).firstClip->SetTargetFrameRate(c.fps); });
    eng::FrameAnimationPlayer& clip = *Page<qv_b_eng_sub1_book02_p01>(0).firstClip;
    EXPECT_EQ(clip.sequence, "idle_1");
    ASSERT_TRUE(RunUntil("sound.play " + Clip("p01_na03"), 5));
    EXPECT_EQ(clip.sequence, "play_1");
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 3));
    EXPECT_EQ(clip.sequence, c.atTheStar);
    EXPECT_TRUE(clip.isPlaying());
    RunFor(2.5);
    EXPECT_EQ(clip.sequence, "idle_2");
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book02Test, ReplayDuringTheSecondLineStartsOverAndItsPendingStepNeverRuns) {
  Open(0);
  ASSERT_TRUE(RunUntil("sound.play " + Clip("p01_na02"), 3));
  RunFor(0.5);
  size_t mark = Mark();
  Mgr().ResetFn();
  double replay = engine().time();
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 8));
  Lines want = {"sound.stop " + Clip("p01_na02"), "caption.off"};
  for (const char* key : {"p01_na01", "p01_na02", "p01_na03"}) {
    Lines line = Line(key);
    want.insert(want.end(), line.begin(), line.end());
    want.push_back("caption.off");
  }
  want.push_back("highlight.on UI/RightBtn/Star");
  EXPECT_EQ(Story(mark), want);
  // The old second line would have gone on 0.9 s after the replay.
  EXPECT_NEAR(TimeOf("sound.play " + Clip("p01_na03"), mark),
              replay + Length("p01_na01") + Length("p01_na02"), 0.05);
}

TEST_F(Book02Test, TurningThePageDuringTheThirdLineLeavesNoStarAndNoCaptionBehind) {
  Open(5);
  ASSERT_TRUE(RunUntil("sound.play " + Clip("p06_na03"), 5));
  size_t mark = Mark();
  Mgr().RightPage();
  RunFor(4);
  EXPECT_FALSE(HasEvent("RightBtn/Star", mark));
  auto story = Story(mark);
  ASSERT_GE(story.size(), 3u);
  // Page 6's line and caption end with the turn; page 7 opens with its own.
  EXPECT_EQ(Lines(story.begin(), story.begin() + 3),
            (Lines{"sound.stop " + Clip("p06_na03"), "caption.off", "caption " + Caption("p07_na01")}));
}

// ---- the kiss pages ----

TEST_F(Book02Test, ATapCutsTheGreetingAndTheKissComesAfterItsDelayThenTheFunnyVoice) {
  struct Case {
    int index;
    double kissDelay;
    bool withBlink;
  };
  for (Case c : {Case{1, 1.6, true}, Case{2, 1.6, true}, Case{3, 1.6, true}, Case{6, 1.3, true},
                 Case{7, 1.6, true}, Case{8, 1.6, false}}) {
    SCOPED_TRACE(c.index);
    Open(c.index, [&] {
      if (!c.withBlink) Kisser(c.index).blink = nullptr;
    });
    RunFor(0.3);
    size_t mark = Mark();
    double tap = Kiss(c.index);
    const std::string key = PageSoundKey(c.index, "_na01");
    const std::string funny = Clip(PageSoundKey(c.index, "_funy"));
    qv_b_eng_sub1_book02_p02& p = Kisser(c.index);
    EXPECT_FALSE(p.touchBtn->interactable);
    EXPECT_EQ(p.adultClip->sequence, "idle_2");
    EXPECT_EQ(p.kidClip->sequence, "idle_2");
    RunFor(3);
    Lines want = {"caption.off", "sound.stop " + Clip(key)};
    if (c.withBlink)
      want.push_back("highlight.off pageParent/Page_0" + std::to_string(c.index + 1) + "/Blink");
    // The kiss pass (1 s) ends before the kiss sound.
    want.insert(want.end(), {"highlight.on UI/RightBtn/Star", "sound.play B02_23 1.00 once",
                             "sound.play " + funny + " 1.00 once"});
    EXPECT_EQ(Story(mark), want);
    EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark), tap + 1.0, 0.02);
    double kiss = TimeOf("sound.play B02_23", mark);
    EXPECT_NEAR(kiss, tap + c.kissDelay, 0.02);
    EXPECT_NEAR(TimeOf("sound.play " + funny, mark), kiss + Length("kiss") + 0.1, 0.02);
    EXPECT_EQ(p.adultClip->sequence, "idle_1");
    EXPECT_EQ(p.kidClip->sequence, "idle_1");
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book02Test, TheHeartPlaysOnceWithTheKiss) {
  Open(1);
  RunFor(0.3);
  eng::FrameAnimationPlayer& heart = *Kisser(1).heartClip;
  EXPECT_FALSE(heart.isPlaying());
  Kiss(1);
  ASSERT_TRUE(RunUntil("sound.play B02_23", 2));
  EXPECT_TRUE(heart.isPlaying());
  EXPECT_EQ(heart.currentFrame(), 1);
  RunFor(1);  // 8 frames at 12 a second
  EXPECT_FALSE(heart.isPlaying());
}

TEST_F(Book02Test, TheButtonWaitsForTheOpeningAndTakesOneTapARun) {
  Open(1);
  RunFor(0.3);
  Mgr().ResetFn();
  qv_b_eng_sub1_book02_p02& p = Kisser(1);
  EXPECT_FALSE(p.touchBtn->interactable);
  RunFor(0.1);
  EXPECT_TRUE(p.touchBtn->interactable);
  Kiss(1);
  RunFor(3);
  size_t again = Mark();
  Kiss(1);
  RunFor(3);
  EXPECT_EQ(Story(again), Lines{});
}

TEST_F(Book02Test, ReplayOrLeavingBeforeTheKissDropsItAndTheRunStartsAgain) {
  Open(2);
  RunFor(0.3);
  Kiss(2);
  RunFor(0.5);
  size_t mark = Mark();
  Mgr().ResetFn();
  RunFor(2);
  EXPECT_FALSE(HasEvent("B02_23", mark));
  EXPECT_TRUE(HasEvent("^caption " + Caption("p03_na01"), mark));
  EXPECT_TRUE(Kisser(2).touchBtn->interactable);
  EXPECT_EQ(Kisser(2).adultClip->sequence, "idle_1");

  Kiss(2);
  RunFor(0.5);
  mark = Mark();
  Mgr().LeftPage();
  RunFor(3);
  EXPECT_FALSE(HasEvent("B02_23", mark));
}

// ---- the second scenes of pages 5 and 10 ----

TEST_F(Book02Test, PageFiveChangesItsSceneAfterTheKissWhenEverTheKissPassEndsAndLosesTheSunMoonToALaterStep) {
  // The scene change is due 0.5 s after the kiss pass, the sun-moon sound 2.2 s after the change;
  // the kiss step (at 1.6 s) and the funny step (0.1 s after the kiss clip) drop the sun-moon
  // sound still waiting, never the scene change. A pass of 1.3 s once lost the change to the
  // kiss step: the page kept its first scene and no star.
  struct Case {
    double pass;
    bool sunMoon;
  };
  for (Case c : {Case{1.0, false}, Case{1.3, false}, Case{2.5, true}}) {
    SCOPED_TRACE(c.pass);
    size_t mark = Mark();
    Open(4, [&] { KissPass(4, c.pass); });
    // The funny step comes after the change of a 1.3 s pass, before that of a 2.5 s one.
    ASSERT_GT(1.6 + Length("kiss") + 0.1, 1.3 + 0.5);
    ASSERT_LT(1.6 + Length("kiss") + 0.1, 2.5 + 0.5);
    RunFor(0.3);
    double tap = Kiss(4);
    qv_b_eng_sub1_book02_p05& p = Scenes(4);
    RunFor(c.pass + 0.4);
    EXPECT_TRUE(p.firstFlash->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(p.firstFlash->activeSelf());
    EXPECT_TRUE(p.secondFlash->activeSelf());
    EXPECT_EQ(p.secondClip->sequence, "idle_1");
    EXPECT_TRUE(p.secondClip->isPlaying());
    RunFor(0.5);
    EXPECT_EQ(p.secondClip->sequence, "play_1");
    RunFor(1.0);
    EXPECT_EQ(p.secondClip->sequence, "idle_2");
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 3));
    EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark), tap + c.pass + 0.5 + 2.0, 0.05);
    Lines want = {"sound.play " + Clip("p05_na01") + " 1.00 once", "sound.play B02_23 1.00 once",
                  "sound.play " + Clip("p05_funy") + " 1.00 once"};
    if (c.sunMoon) {
      ASSERT_TRUE(RunUntil("sound.play ChangeSunMoon", 3));
      EXPECT_NEAR(TimeOf("sound.play ChangeSunMoon", mark), tap + c.pass + 0.5 + 2.2, 0.05);
      want.push_back("sound.play ChangeSunMoon 1.00 once");
    }
    // Past the time the sun-moon sound was due; the signal comes once a run.
    RunFor(2);
    EXPECT_EQ(Plays(mark), want);
    EXPECT_EQ(testing_support::Matching(Story(mark), "^highlight.on").size(),
              2u);  // the button's and the star
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book02Test, ReplayOrLeavingBeforePageFivesSceneChangeDropsIt) {
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "leaving" : "replay");
    Open(4);
    RunFor(0.3);
    Kiss(4);
    RunFor(1.2);  // the kiss pass has ended; the change is due 0.3 s later
    size_t mark = Mark();
    if (leave)
      Mgr().LeftPage();
    else
      Mgr().ResetFn();
    RunFor(4);
    EXPECT_TRUE(Scenes(4).firstFlash->activeSelf());
    EXPECT_FALSE(Scenes(4).secondFlash->activeSelf());
    EXPECT_FALSE(HasEvent("ChangeSunMoon|RightBtn/Star|^error", mark));
  }
}

TEST_F(Book02Test, PageTenFallsAsleepSnoresAndLightsTheBackStarWhenEverTheKissPassEnds) {
  // A kiss pass of 1.0 s once left the scene change, due at 2.0 s, to the kiss step at 1.6 s:
  // the last page ended with no way to the end of the book.
  for (double pass : {0.5, 1.0}) {
    SCOPED_TRACE(pass);
    size_t mark = Mark();
    Open(9, [&] { KissPass(9, pass); });
    engine().trace().SetLogEnabled(true);
    RunFor(0.3);
    double tap = Kiss(9);
    qv_b_eng_sub1_book02_p05& p = Scenes(9);
    ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 5));
    EXPECT_FALSE(p.firstFlash->activeSelf());
    double snore = TimeOf("sound.play Snoze", mark);
    EXPECT_NEAR(snore, tap + pass + 1.0 + 0.5, 0.05);
    EXPECT_NEAR(TimeOf("highlight.on .*BackBtn", mark), snore + 1.0, 0.05);
    EXPECT_FALSE(HasEvent("RightBtn/Star|ChangeSunMoon", mark));
    // The snore loops on; each later pass end only says the signal was given.
    RunFor(3.1);
    EXPECT_EQ(testing_support::Matching(Plays(mark), "Snoze").size(), 1u);
    EXPECT_FALSE(HasEvent("sound.(stop|end) Snoze", mark));
    EXPECT_EQ(testing_support::Matching(EventsOf({"log"}, mark), "^log (True|False)$"),
              (Lines{"log False", "log True", "log True", "log True"}));
    engine().trace().SetLogEnabled(false);
  }
}

TEST_F(Book02Test, ReplayOrLeavingPageTenStopsTheSnoreAndBringsBackTheFirstScene) {
  Open(9);
  RunFor(0.3);
  Kiss(9);
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 5));
  size_t mark = Mark();
  Mgr().ResetFn();
  auto story = Story(mark);
  ASSERT_GE(story.size(), 2u);
  EXPECT_EQ(Lines(story.begin(), story.begin() + 2),
            (Lines{"highlight.off UI/BackBtn/Star", "sound.stop Snoze"}));
  EXPECT_TRUE(Scenes(9).firstFlash->activeSelf());
  EXPECT_FALSE(Scenes(9).secondFlash->activeSelf());
  RunFor(0.1);
  EXPECT_TRUE(HasEvent("^caption " + Caption("p10_na01") + "$", mark));

  Kiss(9);
  ASSERT_TRUE(RunUntil("sound.play Snoze", 5));
  mark = Mark();
  Mgr().LeftPage();
  RunFor(0.5);
  EXPECT_TRUE(HasEvent("^sound.stop Snoze", mark));
}

}  // namespace
