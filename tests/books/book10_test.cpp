// Book 10 on its own content: the kick of page 1 with the ball's sound cut or not by its end,
// the hiding places of pages 2 to 6 (the answer text on the pass end or, on page 6, at the
// press; the ball's sound 3 s after the press), and the last page's kick loop, the friends'
// laughs through their touch helpers, a touch during the closing lines that lets the page end,
// and the controller's OnClickFn.
#include <gtest/gtest.h>

#include "books/book10/qv_b_eng_sub1_book10_p01.h"
#include "books/book10/qv_b_eng_sub1_book10_p02.h"
#include "books/book10/qv_b_eng_sub1_book10_p07.h"
#include "reader/BookObjectManagers.h"
#include "support/book_fixture.h"

namespace {

using Kick = qv_b_eng_sub1_book10_p01;
using Hiding = qv_b_eng_sub1_book10_p02;
using Play = qv_b_eng_sub1_book10_p07;
const std::vector<std::string> kFriends = {"Bunny", "Fox", "Mouse", "Cat", "Snake", "Mole"};

class Book10Test : public testing_support::BookTest {
 protected:
  Book10Test() : BookTest(10) {}
  qv_b_eng_sub1_book10_objectManager& Mgr() { return Manager<qv_b_eng_sub1_book10_objectManager>(); }
  eng::GameObject& Friend(int k) {
    return BookObj("pageParent/Page_07/" + kFriends[static_cast<size_t>(k - 1)]);
  }
  Play& Last() { return BookTest::Page<Play>(6); }
  int Kicks(size_t from) { return static_cast<int>(Story(from).size() - WithoutKicks(from).size()); }
  // The story without the ball's kicks, which go on all the time on the last page.
  std::vector<std::string> WithoutKicks(size_t from) {
    std::vector<std::string> out;
    for (auto& e : Story(from))
      if (e != "sound.play Kick 1.00 once") out.push_back(e);
    return out;
  }
};

TEST_F(Book10Test, ThePageOneKickPlaysTheBallsSoundWhichItsEndCutsWhenItIsLonger) {
  for (bool quickKick : {false, true}) {
    SCOPED_TRACE(quickKick ? "a 1 s kick" : "a 2 s kick");
    size_t mark = Mark();
    // At 24 frames a second the kick's 24 frames end before the ball's sound.
    Open(0, [&] {
      if (quickKick) BookTest::Page<Kick>(0).clip->SetTargetFrameRate(24);
    });
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
    std::vector<std::string> story = {Line("p01_na01")[0], Line("p01_na01")[1], "caption.off",
                                      "sound.play BallPass 1.00 once"};
    if (quickKick) story.push_back("sound.stop BallPass");
    story.insert(story.end(),
                 {Line("p01_na02")[0], Line("p01_na02")[1], "caption.off", "highlight.on UI/RightBtn/Star"});
    EXPECT_EQ(Story(mark), story);
    EXPECT_EQ(BookTest::Page<Kick>(0).clip->sequence, "idle_2");
    double kick = TimeOf("sound.play BallPass", mark);
    EXPECT_NEAR(TimeOf("sound.play 2_2 ", mark) - kick, quickKick ? 1.0 : 2.0, 0.05);
  }
}

TEST_F(Book10Test, AHidingPlaceOpenedDuringTheQuestionNamesTheAnimalAndShowsTheAnswerAtThePassEnd) {
  const char* animals[] = {"Fox", "Cat", "Mouse", "Snake"};
  for (int index = 1; index <= 4; ++index) {
    SCOPED_TRACE(index);
    Open(index);
    Hiding& p = BookTest::Page<Hiding>(index);
    EXPECT_TRUE(p.touchBtn->interactable);
    RunFor(0.3);  // in the first line
    size_t mark = Mark();
    std::string page = "pageParent/Page_0" + std::to_string(index + 1);
    Tap(p.touchBtn->gameObject());
    EXPECT_FALSE(p.touchBtn->interactable);
    EXPECT_EQ(States(p.flashList), (std::vector<bool>{false, true}));
    EXPECT_EQ(States(p.textList), (std::vector<bool>{false, false}));
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 5));
    EXPECT_EQ(Story(mark), (std::vector<std::string>{
                               "sound.stop " + Clip(PageSoundKey(index, "_na01")),
                               "highlight.off " + page + "/Blink",
                               Line(PageSoundKey(index, "_na03"))[0],
                               Line(PageSoundKey(index, "_na03"))[1],
                               "caption.off",
                               std::string("sound.play ") + animals[index - 1] + " 1.00 once",
                               "highlight.on UI/RightBtn/Star",
                           }));
    EXPECT_EQ(States(p.textList), (std::vector<bool>{false, true}));
    EXPECT_EQ(p.clip->sequence, "idle_2");
  }
}

TEST_F(Book10Test, AHidingPageShowsItsFirstSceneAndTextWhenCreatedNotOnlyAtItsStart) {
  for (int index : {1, 5}) {
    SCOPED_TRACE(index);
    // Stored the other way round, and with the page's start held back: only its creation runs.
    Open(index, [&] {
      Hiding& p = BookTest::Page<Hiding>(index);
      p.SetEnabled(false);
      for (const eng::Ref<eng::GameObject>& group : {p.flash_group, p.text_group})
        for (int k = 0; k < 2; ++k) group->transform().GetChild(k).gameObject().SetActive(k == 1);
    });
    Hiding& p = BookTest::Page<Hiding>(index);
    ASSERT_FALSE(p.IsInit());
    EXPECT_EQ(States(p.flashList), (std::vector<bool>{true, false}));
    EXPECT_EQ(States(p.textList), (std::vector<bool>{true, false}));
  }
}

TEST_F(Book10Test, UntouchedAHidingPageAsksTwiceAndWaits) {
  size_t mark = Mark();
  Open(2);
  RunFor(6);
  EXPECT_EQ(Story(mark), (std::vector<std::string>{Line("p03_na01")[0], Line("p03_na01")[1],
                                                   "highlight.on pageParent/Page_03/Blink", "caption.off",
                                                   Line("p03_na02")[0], Line("p03_na02")[1], "caption.off"}));
  // The second line's caption stays its clip's length and half a second more.
  size_t second = Mark();
  for (size_t i = mark; i < Mark(); ++i)
    if (engine().trace().lines()[i].find(" sound.play 4_2 ") != std::string::npos) second = i;
  ASSERT_LT(second, Mark());
  EXPECT_NEAR(TimeOf(" caption.off", second) - TimeOf("sound.play 4_2 ", mark), Length("p03_na02") + 0.5,
              0.02);
  EXPECT_TRUE(BookTest::Page<Hiding>(2).touchBtn->interactable);
}

TEST_F(Book10Test, PageSixShowsTheBallAtThePressAndItsSoundThreeSecondsLater) {
  Open(5);
  RunFor(2.5);  // in the second line
  Hiding& p = BookTest::Page<Hiding>(5);
  size_t mark = Mark();
  Tap(p.touchBtn->gameObject());
  double pressed = engine().time();
  EXPECT_EQ(States(p.textList), (std::vector<bool>{false, true}));
  RunFor(4);
  EXPECT_EQ(Story(mark),
            (std::vector<std::string>{"sound.stop 7_2", "highlight.off pageParent/Page_06/Blink",
                                      Line("p06_na03")[0], Line("p06_na03")[1], "caption.off",
                                      "highlight.on UI/RightBtn/Star", "sound.play BallPass 1.00 once"}));
  ASSERT_LT(Length("p06_na03"), 3.0);
  EXPECT_NEAR(TimeOf("sound.play BallPass", mark) - pressed, 3.0, 0.05);
}

TEST_F(Book10Test, TheLastPageKicksTheBallRoundForEverAndLightsTheBackButtonWithoutEnd) {
  size_t mark = Mark();
  Open(6);
  Play& p = Last();
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 5));
  EXPECT_EQ(
      WithoutKicks(mark),
      (std::vector<std::string>{Line("p07_na01")[0], Line("p07_na01")[1], "caption.off", Line("p07_na02")[0],
                                Line("p07_na02")[1], "caption.off", "highlight.on UI/BackBtn/Star"}));
  // The first kick comes with the first line.
  EXPECT_EQ(Story(mark).at(2), "sound.play Kick 1.00 once");
  // One kick when the ball starts and one at every 0.5 s pass: six passes come round again.
  size_t loop = Mark();
  std::vector<std::string> seen;
  for (int pass = 0; pass < 7; ++pass) {
    seen.push_back(p.ball_clip->sequence);
    RunFor(0.5);
  }
  EXPECT_EQ(seen.front(), seen.back());
  EXPECT_EQ(Kicks(loop), 7);
  EXPECT_FALSE(HasEvent("^sound.play End", mark));
  // A replay starts the ball again on its first pass.
  Mgr().ResetFn();
  RunFor(0.1);
  EXPECT_EQ(p.ball_clip->sequence, "idle_1");
}

TEST_F(Book10Test, TheBallGoesRoundTheSixPassesInOrder) {
  Open(6);
  Play& p = Last();
  RunFor(0.05);
  std::vector<std::string> order;
  for (int pass = 0; pass < 8; ++pass) {
    order.push_back(p.ball_clip->sequence);
    RunFor(0.5);
  }
  ASSERT_EQ(order[0], "idle_1");
  EXPECT_EQ(order, (std::vector<std::string>{"idle_1", "idle_2", "idle_3", "idle_4", "idle_5", "idle_6",
                                             "idle_1", "idle_2"}));
}

TEST_F(Book10Test, TouchingFriendsDuringTheClosingLinesLetsThePageGoOnToItsEnd) {
  size_t mark = Mark();
  Open(6);
  RunFor(0.3);
  Tap(Friend(2));
  Tap(Friend(5));
  Play& p = Last();
  EXPECT_EQ(p.clip[1]->sequence, "play_1");
  EXPECT_EQ(p.clip[4]->sequence, "play_1");
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 5));
  // Both laugh together; the first line is not cut, its caption goes and the second follows.
  EXPECT_EQ(
      WithoutKicks(mark),
      (std::vector<std::string>{Line("p07_na01")[0], Line("p07_na01")[1], "sound.play Fox_Smile 1.00 once",
                                "sound.play Snake_Smile 1.00 once", "caption.off", Line("p07_na02")[0],
                                Line("p07_na02")[1], "caption.off", "highlight.on UI/BackBtn/Star"}));
  EXPECT_FALSE(HasEvent("^sound.stop 8_1", mark));
  // The same friend again restarts its laugh, over the one still sounding.
  Tap(Friend(2));
  RunFor(0.4);
  size_t again = Mark();
  Tap(Friend(2));
  EXPECT_EQ(p.clip[1]->currentSprite(), "b10_friend_fox_07");
  EXPECT_EQ(Story(again), std::vector<std::string>{"sound.play Fox_Smile 1.00 once"});
  ASSERT_TRUE(p.touchCollider2D[1]->enabled());
  RunFor(1.2);
  EXPECT_EQ(p.clip[1]->sequence, "idle_1");
}

TEST_F(Book10Test, ATouchBeforeTheLastPageHasOpenedIsIgnored) {
  Open(5);
  RunFor(0.5);
  Mgr().RightPage();
  while (!PageObject(6).activeSelf()) Step();
  // Its opening has not taken the audio controller yet.
  ASSERT_FALSE(Last().audioCon);
  size_t mark = Mark();
  Mgr().OnClickFn(1);
  EXPECT_EQ(Story(mark), std::vector<std::string>{});
  EXPECT_FALSE(HasEvent("^error", mark));
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 5));
}

TEST_F(Book10Test, OnClickFnForwardsToTheLastPageAndEndsTheStepOnABadNumberOrPage) {
  Open(6);
  RunFor(0.2);
  size_t mark = Mark();
  Mgr().OnClickFn(6);
  EXPECT_EQ(Story(mark), std::vector<std::string>{"sound.play Moly_Smile 1.00 once"});
  for (int bad : {0, 7, -3}) {
    SCOPED_TRACE(bad);
    size_t at = Mark();
    eng::Engine::Current().Guard("touch", [this, bad] { Mgr().OnClickFn(bad); });
    EXPECT_EQ(EventsOf({"error"}, at).size(), 1u);
    EXPECT_EQ(Story(at), std::vector<std::string>{});
  }
  Open(3);
  size_t hiding = Mark();
  eng::Engine::Current().Guard("touch", [this] { Mgr().OnClickFn(1); });
  EXPECT_TRUE(HasEvent("^error touch: missing object", hiding));
}

}  // namespace
