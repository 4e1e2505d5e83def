// Book 07 on its own content: the question pages, an egg page from the taps (by the eggs' touch
// helpers) through the hatching and the count to the mother and baby, eggs tapped while others
// still hatch (also when a hatching voice falls into the count), leaving a page before or
// during its count, the helpers' lock and their egg numbers, eggs that cannot be tapped, and
// the counting page with its finale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "books/book07/qv_b_eng_sub1_book07_p01.h"
#include "books/book07/qv_b_eng_sub1_book07_p02.h"
#include "books/book07/qv_b_eng_sub1_book07_p06.h"
#include "platform/core/engine.h"
#include "reader/BookObjectManagers.h"
#include "support/book_fixture.h"

namespace {

using Question = qv_b_eng_sub1_book07_p01;
using Eggs = qv_b_eng_sub1_book07_p02;
using Row = qv_b_eng_sub1_book07_p06;
using Helper = qv_b_eng_sub1_book07_p02_Touch;

// One frame, and the lengths of the content's egg passes.
constexpr double kFrame = 1.0 / 60;
constexpr double kCrack = 2.0;  // "play_2"
constexpr double kPeek = 0.5;   // "play_3"

std::string Numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

class Book07Test : public testing_support::BookTest {
 protected:
  Book07Test() : BookTest(7) {}
  qv_b_eng_sub1_book07_objectManager& Mgr() { return Manager<qv_b_eng_sub1_book07_objectManager>(); }
  // Objects below a page, shown or not.
  eng::GameObject& Below(int index, const std::string& path) {
    return PageObject(index).transform().Find(path)->gameObject();
  }
  eng::GameObject& Egg(int index, int k) { return Below(index, Numbered("Eggs/Egg_%02d", k)); }
  eng::GameObject& Button(int k) { return Below(10, Numbered("BtnCanvas/Btn_group/Btn_%02d", k)); }
  // Runs to a time of the engine's clock.
  void RunTo(double t) {
    while (engine().time() + kFrame / 2 < t) Step();
  }
  // Opens an egg page and taps its eggs at the given offsets (seconds) from the first tap,
  // once the eggs pulse; returns the time of the first tap.
  double TapEggsAt(int index, const std::vector<double>& offsets) {
    size_t mark = Mark();
    Open(index);
    EXPECT_TRUE(HasEvent("highlight.on .*Egg_01", mark));
    double first = engine().time();
    for (size_t k = 0; k < offsets.size(); ++k) {
      RunTo(first + offsets[k]);
      Tap(Egg(index, static_cast<int>(k) + 1));
    }
    return first;
  }
  // The story of an egg page from the count's first number to the go-on signal, with or
  // without the numbers' captions going off.
  std::vector<std::string> CountAndEnding(int index, int eggs, bool captionsOff = true) {
    std::vector<std::string> out;
    for (int k = 1; k <= eggs; ++k) {
      auto line = Line(PageSoundKey(index, Numbered("_num%02d", k)));
      out.insert(out.end(), line.begin(), line.end());
      if (captionsOff) out.push_back("caption.off");
    }
    out.insert(out.end(), {"sound.play " + Clip(PageSoundKey(index, "_baby")) + " 1.00 once",
                           "sound.play End 1.00 once", "highlight.on UI/RightBtn/Star"});
    return out;
  }
  // The lines of a story that are in `wanted`, in order.
  static std::vector<std::string> Only(const std::vector<std::string>& story,
                                       const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& e : story)
      if (std::find(wanted.begin(), wanted.end(), e) != wanted.end()) out.push_back(e);
    return out;
  }
  // The Peekaboo voices heard on an egg page, in order.
  std::vector<std::string> Voices(int index, size_t from) {
    std::vector<std::string> clips, heard;
    for (int k = 1; k <= index / 2 + 1; ++k)
      clips.push_back("sound.play " + Clip(PageSoundKey(index, Numbered("_pica%02d", k))) + " 1.00 once");
    for (auto& e : EventsOf({"sound.play"}, from))
      if (std::find(clips.begin(), clips.end(), e) != clips.end()) heard.push_back(e);
    return heard;
  }
};

TEST_F(Book07Test, AQuestionPageAsksAnswersAndLightsTheRightStarHalfASecondLater) {
  for (int index : {0, 2, 4, 6, 8}) {
    SCOPED_TRACE(index);
    size_t mark = Mark();
    Open(index);
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
    std::string ask = PageSoundKey(index, "_na01"), answer = PageSoundKey(index, "_na02");
    std::vector<std::string> story = Line(ask);
    story.push_back("caption.off");
    for (auto& l : Line(answer)) story.push_back(l);
    story.insert(story.end(), {"highlight.on UI/RightBtn/Star", "caption.off"});
    EXPECT_EQ(Story(mark), story);
    double asked = TimeOf("sound.play " + Clip(ask) + " ", mark);
    double answered = TimeOf("sound.play " + Clip(answer) + " ", mark);
    EXPECT_NEAR(answered - asked, Length(ask) + 0.5, 2 * kFrame);
    EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark) - answered, Length(answer) + 0.5, 2 * kFrame);
    Question& q = BookTest::Page<Question>(index);
    EXPECT_EQ(q.first_clip->sequence, "idle_1");
    EXPECT_TRUE(q.first_clip->isPlaying());
  }
}

TEST_F(Book07Test, ThePageWithOneEggHatchesItCountsOneAndBringsTheMotherWithHerBaby) {
  size_t mark = Mark();
  Open(1);
  Eggs& p = BookTest::Page<Eggs>(1);
  EXPECT_EQ(States(p.bgList), (std::vector<bool>{false, true}));  // the eggs
  ASSERT_TRUE(HasEvent("highlight.on .*Egg_01", mark));
  double tapped = engine().time();
  Tap(Egg(1, 1));
  EXPECT_FALSE(Egg(1, 1).activeSelf());
  EXPECT_EQ(p.egg_clip[0]->sequence, "play_2");
  EXPECT_EQ(p.currentMunjeNum, 1);
  // The count comes a second after the baby has peeked out.
  ASSERT_TRUE(RunUntil("caption one", 5));
  EXPECT_NEAR(engine().time() - tapped, kCrack + kPeek + 1.0, 3 * kFrame);
  EXPECT_TRUE(p.numList[0]->activeSelf());
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 4));
  std::vector<std::string> story{
      "highlight.on pageParent/Page_02/Eggs/Egg_01", "sound.play EggBreak 1.00 once",
      "highlight.off pageParent/Page_02/Eggs/Egg_01", "sound.play Child_Call 1.00 once"};
  for (auto& l : Line("p02_pica01")) story.push_back(l);
  story.push_back("caption.off");
  for (auto& l : CountAndEnding(1, 1)) story.push_back(l);
  EXPECT_EQ(Story(mark), story);
  // Half a second after "one": the mother again, with her baby, and the number put away.
  double one = TimeOf("sound.play 2_4 ", mark);
  EXPECT_NEAR(TimeOf("sound.play Child_Penguin ", mark) - one, Length("p02_num01") + 0.5, 2 * kFrame);
  EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark) - one, Length("p02_num01") + 0.5 + Length("p02_baby"),
              2 * kFrame);
  EXPECT_EQ(States(p.bgList), (std::vector<bool>{true, false}));
  EXPECT_EQ(States(p.flashList), (std::vector<bool>{true, false}));
  EXPECT_FALSE(p.numList[0]->activeSelf());
  EXPECT_EQ(p.first_clip->sequence, "idle_2");
  EXPECT_TRUE(p.first_clip->isPlaying());
  EXPECT_EQ(p.egg_clip[0]->sequence, "idle_2");
  EXPECT_FALSE(HasEvent("^error", mark));
}

TEST_F(Book07Test, EggsTappedWhileOthersHatchEachHatchWithTheVoiceOfTheCountSoFar) {
  struct Case {
    int index;
    std::vector<double> taps;  // offsets from the first tap
    std::vector<int> voices;   // the Peekaboo voice of each hatching, in time order
  } cases[] = {
      // Quick taps: every egg is tapped when the first one has cracked.
      {9, {0, 0.1, 0.2, 0.3, 0.4}, {5, 5, 5, 5, 5}},
      {5, {0, 0.5, 1.0}, {3, 3, 3}},
      // The first egg cracks after one tap only; the second after both.
      {3, {0, 2.2}, {1, 2}},
      {7, {0, 0.2, 2.05, 2.1}, {2, 4, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    size_t mark = Mark();
    TapEggsAt(c.index, c.taps);
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 12));
    std::vector<std::string> voices;
    for (int v : c.voices)
      voices.push_back("sound.play " + Clip(PageSoundKey(c.index, Numbered("_pica%02d", v))) + " 1.00 once");
    EXPECT_EQ(Voices(c.index, mark), voices);
    // One count, every number once, then the ending.
    auto tail = CountAndEnding(c.index, static_cast<int>(c.taps.size()), false);
    EXPECT_EQ(Only(Story(mark), tail), tail);
    Eggs& p = BookTest::Page<Eggs>(c.index);
    for (auto& egg : p.egg_clip) EXPECT_EQ(egg->sequence, "idle_2");
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book07Test, AHatchingVoiceDuringTheCountLetsTheCountReachItsEndAndTheEndingFollow) {
  // The first egg's "play_3" pass ends with every egg tapped, so the count begins a second
  // later while the last egg still cracks; its voice then falls into the count.
  struct Case {
    int index;
    std::vector<double> taps;
    int during;  // the number being spoken when the last voice starts
  } cases[] = {{3, {0, 1.8}, 1}, {3, {0, 2.4}, 2}, {9, {0, 0.1, 0.2, 0.3, 2.2}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.taps.back());
    size_t mark = Mark();
    double first = TapEggsAt(c.index, c.taps);
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 10)) << testing::PrintToString(Story(mark));
    const int eggs = static_cast<int>(c.taps.size());
    // The count began a second after the first egg peeked out, numbers back to back.
    double begun = TimeOf("sound.play " + Clip(PageSoundKey(c.index, "_num01")) + " ", mark);
    EXPECT_NEAR(begun - first, kCrack + kPeek + 1.0, 3 * kFrame);
    double late = first + c.taps.back() + kCrack;
    double number = begun;
    for (int k = 1; k <= eggs; ++k) {
      std::string key = PageSoundKey(c.index, Numbered("_num%02d", k));
      EXPECT_NEAR(TimeOf("sound.play " + Clip(key) + " ", mark), number, 2 * kFrame) << key;
      if (k == c.during) {
        EXPECT_GT(late, number);
        EXPECT_LT(late, number + Length(key));
      }
      number += Length(key);
    }
    EXPECT_NEAR(TimeOf("sound.play " + Clip(PageSoundKey(c.index, "_baby")) + " ", mark), number + 0.5,
                3 * kFrame);
    // The late voice was heard then, and no Peekaboo caption covered the count's numbers.
    std::string voice = Clip(PageSoundKey(c.index, Numbered("_pica%02d", eggs)));
    bool heard = false;
    for (auto& l : engine().trace().since(mark))
      if (l.find(" sound.play " + voice + " ") != std::string::npos &&
          std::abs(std::stod(l) - late) < 3 * kFrame)
        heard = true;
    EXPECT_TRUE(heard);
    for (auto& l : engine().trace().since(mark))
      if (l.find(" caption Peekaboo!") != std::string::npos) {
        EXPECT_LT(std::stod(l), begun);
      }
    EXPECT_TRUE(HasEvent("^sound.play End ", mark));
    EXPECT_FALSE(HasEvent("^error", mark));
  }
}

TEST_F(Book07Test, LeavingAnEggPageBeforeOrDuringItsCountStopsItAndTheNextVisitStartsOver) {
  struct Case {
    const char* how;
    double after;  // seconds after the tap of the one egg
  } cases[] = {
      {"turn", kCrack + kPeek + 0.5}, {"replay", kCrack + kPeek + 0.5}, {"replay", kCrack + kPeek + 1.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.how << " " << c.after);
    double tapped = TapEggsAt(1, {0});
    RunTo(tapped + c.after);
    size_t left = Mark();
    if (std::string(c.how) == "turn") {
      Mgr().LeftPage();
      RunFor(4);
      EXPECT_EQ(Mgr().currentPageNum, 0);
      EXPECT_FALSE(HasEvent("^sound.play (2_4|Child_Penguin|End) ", left));
      Mgr().RightPage();
      RunFor(0.3);
    } else {
      Mgr().ResetFn();
      RunFor(0.1);
    }
    Eggs& p = BookTest::Page<Eggs>(1);
    EXPECT_EQ(p.egg_clip[0]->sequence, "idle_1");
    EXPECT_EQ(p.currentMunjeNum, 0);
    EXPECT_FALSE(p.numList[0]->activeSelf());
    EXPECT_EQ(States(p.bgList), (std::vector<bool>{false, true}));
    ASSERT_TRUE(Egg(1, 1).activeSelf());
    RunFor(4);
    EXPECT_FALSE(HasEvent("^sound.play (Child_Penguin|End) ", left));  // no step of the earlier run
    size_t again = Mark();
    Tap(Egg(1, 1));
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
    EXPECT_EQ(Only(Story(again), {"sound.play 2_4 1.00 once"}).size(), 1u);
  }
}

TEST_F(Book07Test, ATappedEggTakesNoSecondTapAndItsHelperForwardsTwoReleasesAtMost) {
  Open(3);
  RunFor(0.1);
  Eggs& p = BookTest::Page<Eggs>(3);
  ASSERT_EQ(p.touchObj.size(), 2u);
  Helper& helper = *p.touchObj[0];
  EXPECT_EQ(helper.index, 1);
  Tap(Egg(3, 1));
  EXPECT_EQ(helper.touchCnt, 1);
  size_t mark = Mark();
  Tap(Egg(3, 1));  // hidden with its highlight
  EXPECT_FALSE(HasEvent("EggBreak", mark));
  EXPECT_EQ(helper.touchCnt, 1);

  // Shown again by hand, it forwards the count 2: the egg cracks again, nothing is counted.
  Egg(3, 1).SetActive(true);
  Tap(Egg(3, 1));
  EXPECT_EQ(helper.touchCnt, 2);
  EXPECT_TRUE(HasEvent("^sound.play EggBreak ", mark));
  EXPECT_EQ(p.egg_clip[0]->sequence, "play_2");
  EXPECT_EQ(p.currentMunjeNum, 1);
  EXPECT_TRUE(Egg(3, 1).activeSelf());
  size_t third = Mark();
  Tap(Egg(3, 1));
  EXPECT_FALSE(HasEvent("EggBreak", third));
  EXPECT_EQ(helper.touchCnt, 2);

  // The next opening sets it back.
  Mgr().ResetFn();
  RunFor(0.1);
  EXPECT_EQ(helper.touchCnt, 0);
  Tap(Egg(3, 1));
  EXPECT_EQ(helper.touchCnt, 1);
  EXPECT_EQ(p.currentMunjeNum, 1);
}

TEST_F(Book07Test, AHelperWhoseNameNamesNoEggIsTheEggOfItsPlace) {
  for (const char* name : {"Egg", "Egg_", "Egg_x2", "Egg_-2", "Egg_03", "Egg_00", "Egg_99999999999"}) {
    SCOPED_TRACE(name);
    size_t mark = Mark();
    Open(3, [&] { Egg(3, 2).name = name; });
    RunFor(0.1);
    Eggs& p = BookTest::Page<Eggs>(3);
    ASSERT_EQ(p.touchObj.size(), 2u);
    EXPECT_EQ(p.touchObj[1]->index, 2);
    EXPECT_EQ(EventsOf({"error"}, mark).size(), 1u);
    EXPECT_TRUE(HasEvent("^error .*names no egg of this page: it is egg 2, by its place", mark));
    eng::GameObject& second = p.blink[1]->gameObject();
    Tap(second);
    EXPECT_EQ(p.egg_clip[1]->sequence, "play_2");
    EXPECT_FALSE(second.activeSelf());
    Tap(Egg(3, 1));
    ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 8));
    EXPECT_EQ(EventsOf({"error"}, mark).size(), 1u);
  }
}

TEST_F(Book07Test, OnClickFnTakesOnlyEggsOfTheEggPageOnShow) {
  Open(3);
  RunFor(0.2);
  struct Case {
    int index;
    bool hatches;
  } cases[] = {{2, true}, {0, false}, {3, false}, {-1, false}};
  for (Case c : cases) {
    SCOPED_TRACE(c.index);
    size_t mark = Mark();
    engine().Guard("touch", [&] { Mgr().OnClickFn(c.index, 1); });
    EXPECT_EQ(HasEvent("^sound.play EggBreak", mark), c.hatches);
    EXPECT_EQ(HasEvent("^error touch: .*no entry", mark), !c.hatches);
    if (!c.hatches) {
      EXPECT_FALSE(HasEvent("BtnSnd", mark));
    }
  }
  EXPECT_EQ(BookTest::Page<Eggs>(3).currentMunjeNum, 1);
  // A page that is no egg page ends the touch; the book goes on.
  Open(2);
  size_t mark = Mark();
  engine().Guard("touch", [&] { Mgr().OnClickFn(1, 1); });
  EXPECT_TRUE(HasEvent("^error touch: ", mark));
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
}

TEST_F(Book07Test, AnEggThatCannotBeTappedIsReportedAndThePageLetsTheChildGoOn) {
  enum Spoil { kNoHighlight, kNoHelper, kNoCollider };
  struct Case {
    const char* what;
    Spoil spoil;
  } cases[] = {{"no highlight", kNoHighlight}, {"no helper", kNoHelper}, {"no collider", kNoCollider}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t mark = Mark();
    Open(5, [&] {
      if (c.spoil == kNoHighlight) BookTest::Page<Eggs>(5).blink[1] = nullptr;
      if (c.spoil == kNoHelper) eng::Destroy(&Egg(5, 2).GetComponent<Helper>().checked());
      if (c.spoil == kNoCollider) eng::Destroy(&Egg(5, 2).GetComponent<eng::Collider2D>().checked());
    });
    RunFor(0.1);
    EXPECT_TRUE(
        HasEvent("^error qv_b_eng_sub1_book07_p02.Awake: egg 2 of .*Page_06.* cannot be tapped", mark));
    EXPECT_TRUE(HasEvent("highlight.on .*RightBtn/Star", mark));
    // The other eggs still hatch.
    Tap(Egg(5, 1));
    EXPECT_EQ(BookTest::Page<Eggs>(5).egg_clip[0]->sequence, "play_2");
    EXPECT_EQ(EventsOf({"error"}, mark).size(), 1u);
  }
}

// ---- the counting page ----

TEST_F(Book07Test, TheCountingPageTakesTheEggsInOrderAndHatchesThemAfterTheTenth) {
  size_t mark = Mark();
  Open(10);
  Row& p = BookTest::Page<Row>(10);
  ASSERT_EQ(p.btnList.size(), 10u);
  ASSERT_TRUE(RunUntil("sound.play 7_2 ", 3));
  // The first egg is open while the second line is spoken; the others are not.
  EXPECT_TRUE(p.btnList[0]->interactable);
  for (size_t k = 1; k < 10; ++k) EXPECT_FALSE(p.btnList[k]->interactable) << k;
  size_t early = Mark();
  Tap(Button(3));
  EXPECT_FALSE(HasEvent("BtnSnd|7_3_", early));
  RunFor(0.3);
  Tap(Button(1));
  std::vector<std::string> story{"caption Let's count!",
                                 "sound.play 7_1 1.00 once",
                                 "caption.off",
                                 "highlight.on pageParent/Page_11/Blinks/Blink_01",
                                 "caption How many eggs?",
                                 "sound.play 7_2 1.00 once",
                                 "sound.stop 7_2",
                                 "highlight.off pageParent/Page_11/Blinks/Blink_01",
                                 "caption one",
                                 "sound.play 7_3_1 1.00 once"};
  EXPECT_EQ(Story(mark), story);
  EXPECT_FALSE(p.btnList[0]->interactable);
  EXPECT_EQ(p.clip[0]->sequence, "idle_2");
  for (int k = 2; k <= 10; ++k) {
    double spoken = TimeOf(Numbered("sound.play 7_3_%d ", k - 1), mark);
    ASSERT_TRUE(RunUntil(Numbered("highlight.on .*Blink_%02d", k), 2)) << k;
    EXPECT_NEAR(engine().time() - spoken, Length(Numbered("p11_num%02d", k - 1)) + 0.1, 2 * kFrame);
    Tap(Button(k));
  }
  size_t finale = Mark();
  double tenth = TimeOf("sound.play 7_3_10 ", mark);
  double end = tenth + Length("p11_num10");
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 5));
  EXPECT_NEAR(TimeOf("sound.play 5_3_1 ", finale) - end, 0.1, 2 * kFrame);
  std::vector<std::string> first(10, "sound.play EggBreak 1.00 once");
  first.insert(first.end(), {"caption Peekaboo!", "sound.play 5_3_1 1.00 once", "caption Peekaboo!",
                             "sound.play 5_3_3 1.00 once", "caption Peekaboo!", "sound.play 6_3_5 1.00 once",
                             "caption.off", "sound.play EggBreak 1.00 once", "sound.play duck_cry 1.00 once",
                             "sound.play penguin_cry 1.00 once", "highlight.on UI/BackBtn/Star"});
  auto told = Story(finale);
  ASSERT_FALSE(told.empty());
  told.erase(told.begin(), told.begin() + 1);  // the tenth number's caption off
  EXPECT_EQ(told, first);
  // The late hatch at +2.1 s, the cries at +2.6 s, the back star at +3.6 s.
  auto breaks = [&] {
    std::vector<double> at;
    for (auto& l : engine().trace().since(finale))
      if (l.find(" sound.play EggBreak ") != std::string::npos) at.push_back(std::stod(l));
    return at;
  }();
  ASSERT_EQ(breaks.size(), 11u);
  EXPECT_NEAR(breaks.back() - end, 2.1, 2 * kFrame);
  EXPECT_NEAR(TimeOf("sound.play duck_cry ", finale) - end, 2.6, 2 * kFrame);
  EXPECT_NEAR(TimeOf("highlight.on .*BackBtn", finale) - end, 3.6, 2 * kFrame);
  RunFor(1.5);
  for (size_t k = 0; k < 10; ++k) EXPECT_EQ(p.clip[k]->sequence, "idle_3") << k;
  EXPECT_FALSE(HasEvent("^sound.play End |RightBtn/Star|^error", mark));
}

TEST_F(Book07Test, AReplayDuringTheFinaleStopsItAndRestoresTenWholeEggs) {
  Open(10);
  Row& p = BookTest::Page<Row>(10);
  ASSERT_TRUE(RunUntil("sound.play 7_2 ", 3));
  for (int k = 1; k <= 10; ++k) {
    if (k > 1) {
      ASSERT_TRUE(RunUntil(Numbered("highlight.on .*Blink_%02d", k), 2));
    }
    Tap(Button(k));
  }
  ASSERT_TRUE(RunUntil("sound.play 6_3_5 ", 2));
  RunFor(0.5);
  size_t mark = Mark();
  Mgr().ResetFn();
  for (size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(p.clip[k]->sequence, "idle_1") << k;
    EXPECT_FALSE(p.btnList[k]->interactable) << k;
  }
  RunFor(5);
  EXPECT_FALSE(HasEvent("EggBreak|duck_cry|penguin_cry|BackBtn/Star", mark));
  EXPECT_TRUE(HasEvent("^sound.play 7_1 ", mark));
  EXPECT_TRUE(p.btnList[0]->interactable);
}

TEST_F(Book07Test, AnEggButtonPressWithNothingSelectedOnlyStopsTheLine) {
  engine().trace().SetLogEnabled(true);
  Open(10);
  ASSERT_TRUE(RunUntil("sound.play 7_2 ", 3));
  size_t mark = Mark();
  BookTest::Page<Row>(10).BtnClickFn();
  EXPECT_EQ(EventsOf({"sound.stop", "sound.play", "caption", "highlight.off"}, mark),
            std::vector<std::string>{"sound.stop 7_2"});
  EXPECT_TRUE(HasEvent("^log Btn Null!!!$", mark));
  EXPECT_TRUE(BookTest::Page<Row>(10).btnList[0]->interactable);
}

TEST_F(Book07Test, AnEggButtonWithoutAUsableNumberIsTheEggOfItsPlace) {
  struct Case {
    const char* name;
    bool reported;
  } cases[] = {{"Btn", true}, {"Btn_x1", true}, {"Btn_11", true}, {"Btn_0", true}, {"Btn_1", false}};
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    Open(10, [&] { Button(1).name = c.name; });
    ASSERT_TRUE(RunUntil("sound.play 7_2 ", 3));
    size_t mark = Mark();
    Tap(BookTest::Page<Row>(10).btnList[0]->gameObject());
    EXPECT_EQ(HasEvent("^error .*carries no egg number: it is egg 1, by its place", mark), c.reported);
    EXPECT_EQ(Only(Story(mark), {"caption one", "sound.play 7_3_1 1.00 once"}),
              (std::vector<std::string>{"caption one", "sound.play 7_3_1 1.00 once"}));
    ASSERT_TRUE(RunUntil("highlight.on .*Blink_02", 2));
    EXPECT_TRUE(BookTest::Page<Row>(10).btnList[1]->interactable);
  }
}

TEST_F(Book07Test, TheCountingPageGoesOnWithoutItsHighlights) {
  Open(10, [this] { BookTest::Page<Row>(10).blink.clear(); });
  ASSERT_TRUE(RunUntil("sound.play 7_2 ", 3));
  size_t mark = Mark();
  Tap(Button(1));
  RunFor(1);
  EXPECT_TRUE(HasEvent("^sound.play 7_3_1 ", mark));
  EXPECT_TRUE(BookTest::Page<Row>(10).btnList[1]->interactable);
  EXPECT_FALSE(HasEvent("^error|highlight", mark));
}

}  // namespace
