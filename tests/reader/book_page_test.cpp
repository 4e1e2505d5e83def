// The page lifecycle: when a page opens, how its narration chain is timed and dropped, and that
// nothing of it outlives its deactivation.
#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "reader/BookPage.h"
#include "reader/reader_fixture.h"
#include "sound/AudioManager.h"

using reader_test::ProbePage;
using reader_test::ReaderTest;

namespace {

class BookPageTest : public ReaderTest {
 protected:
  // Notes without their frames.
  std::vector<std::string> Plain(const std::vector<std::string>& notes) {
    std::vector<std::string> out;
    for (auto& n : notes) out.push_back(n.substr(0, n.find('@')));
    return out;
  }
  // Time of the first matching trace line since mark.
  double TimeOf(const std::string& event, size_t mark) {
    for (auto& l : engine().trace().since(mark))
      if (l.substr(l.find(' ') + 1) == event) return std::stod(l.substr(0, l.find(' ')));
    ADD_FAILURE() << "no " << event;
    return -1;
  }
};

TEST_F(BookPageTest, OpensAfterTwoEndsOfFrameOnActivationAndAfterOneOnReplay) {
  Load(3);
  Step(3);
  // Activated in frame 0 by the controller's first frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"P0 enable@0", "P0 init@0", "P0 opening@1"}));

  Mgr().RightPage();
  ASSERT_TRUE(RunUntil("log currentPageNum: 1$", 1));
  int64_t turned = Frame() - 1;
  Step(3);
  auto notes = Take();
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[1], "P1 enable@" + std::to_string(turned));
  EXPECT_EQ(notes[3], "P1 opening@" + std::to_string(turned + 1));

  // Between frames: the replay and the opening it starts both fall to the next frame.
  std::string next = std::to_string(Frame());
  Mgr().ResetFn();
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"P1 reset@" + next, "P1 init@" + next, "P1 opening@" + next}));
}

TEST_F(BookPageTest, StoppingALineDoesNotStopItsChainWhichFollowsTheClipLengthPlusTheDelay) {
  Load(2);
  Page(0).lineDelay = 0.5f;
  size_t mark = Mark();
  RunFor(0.3);
  double start = TimeOf("sound.play L1 1.00 once", mark);
  Con().NaSndStop();
  EXPECT_TRUE(HasEvent("^sound.stop L1$", mark));
  RunFor(2);
  EXPECT_NEAR(TimeOf("sound.play L2 1.00 once", mark), start + 1.0 + 0.5, engine().deltaTime());
  EXPECT_EQ(Plain(Take()), (std::vector<std::string>{"P0 enable", "P0 init", "P0 opening", "P0 second"}));
}

TEST_F(BookPageTest, ANewerLineDropsThePendingStepOfTheEarlierOne) {
  Load(2);
  RunFor(0.3);
  Page(0).CallSndFn("p01_fx", nullptr);  // an effect without a step of its own
  RunFor(3);
  EXPECT_EQ(Plain(Take()), (std::vector<std::string>{"P0 enable", "P0 init", "P0 opening"}));
  EXPECT_FALSE(HasEvent("^sound.play L2"));
  // The dropped step never hides the caption either.
  EXPECT_TRUE(Mgr().naSubTxt->gameObject().activeSelf());
}

TEST_F(BookPageTest, NothingOfAPageFiresAfterItsDeactivation) {
  Load(2);
  Page(0).extras = true;  // an invocation and a tween beside the pending step
  RunFor(0.3);
  Mgr().StarArrowControll("right", true);
  Mgr().RightPage();
  RunFor(0.3);
  Take();
  size_t mark = Mark();
  RunFor(5);
  for (auto& n : Take()) EXPECT_NE(n.substr(0, 2), "P0") << n;
  EXPECT_FALSE(HasEvent("^caption Page 1", mark));
  EXPECT_FALSE(Page(0).isInit);
  EXPECT_FALSE(Page(0).audioList);
  EXPECT_FALSE(eng::Tween::isTweening(Page(0).gameObject()));
  // Page 2 runs on; its caption is its own.
  EXPECT_TRUE(HasEvent("^caption Page 2 line two.$"));
}

TEST_F(BookPageTest, ReplayWhileTheOpeningWaitsLeavesOneChain) {
  Load(2);
  Step(1);  // the page is active; its opening waits for the next end of frame
  ASSERT_TRUE(Mgr().audioList);
  size_t mark = Mark();
  Mgr().ResetFn();
  RunFor(3);
  EXPECT_EQ(Plain(Take()), (std::vector<std::string>{"P0 enable", "P0 init", "P0 reset", "P0 init",
                                                     "P0 opening", "P0 opening", "P0 second", "P0 done"}));
  // The later opening cut the earlier one's line; one second line follows.
  EXPECT_EQ(EventsOf({"sound.play", "sound.stop"}, mark),
            (std::vector<std::string>{"sound.play Click 1.00 once", "sound.play Music 0.50 loop",
                                      "sound.play L1 1.00 once", "sound.stop L1", "sound.play L1 1.00 once",
                                      "sound.play L2 1.00 once"}));
  EXPECT_TRUE(Obj("Book/UI/Right/Star").activeSelf());
}

TEST_F(BookPageTest, NextPageTurnsTwoSecondsLaterUnlessTheReplayDropsIt) {
  Load(3);
  RunFor(0.1);
  ProbePage& page = Page(0);
  page.StartCoroutine("NextPage", page.NextPage());
  RunFor(1);
  Mgr().ResetFn();
  RunFor(2);
  EXPECT_EQ(Mgr().currentPageNum, 0);
  page.StartCoroutine("NextPage", page.NextPage());
  RunFor(1.9);
  EXPECT_EQ(Mgr().currentPageNum, 0);
  RunFor(0.4);  // 2 s, then the click of the turn
  EXPECT_EQ(Mgr().currentPageNum, 1);
}

TEST(BookPageNameNumberTest, ReadsOnlyAllDigitSecondParts) {
  struct Case {
    const char* name;
    std::optional<int> number;
  };
  for (Case c :
       {Case{"Btn_01", 1}, Case{"Btn_12_x", 12}, Case{"Egg_007", 7}, Case{"Btn", std::nullopt},
        Case{"Btn_", std::nullopt}, Case{"Btn__2", std::nullopt}, Case{"Btn_1a", std::nullopt},
        Case{"Btn_-1", std::nullopt}, Case{"Btn_ 1", std::nullopt}, Case{"Btn_9999999999", std::nullopt}}) {
    EXPECT_EQ(BookPage::NameNumber(c.name), c.number) << c.name;
  }
}

}  // namespace
