// Book 01 on its own content: the scene of every page (opening, touch, after picture, word, last
// line, go-on signal), the touch during the first line, the last page's ending and its
// character's pass-end callback.
#include <gtest/gtest.h>

#include "books/book01/qv_b_eng_sub1_book01_p05.h"
#include "platform/assets/loader.h"
#include "platform/input/input.h"
#include "platform/input/targets.h"
#include "reader/BookObjectManagers.h"
#include "sound/AudioManager.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

constexpr const char* kBook = "qv_b_eng_sub1_book01";

class Book01Test : public EngineTest {
 protected:
  static std::shared_ptr<const eng::Prefab> Content() {
    static auto doc =
        eng::Prefab::FromFile(std::string(QV_SOURCE_DIR) + "/assets/books/" + kBook + "/" + kBook + ".json");
    return doc;
  }
  // The book placed as the container scene places it, shown from the given page; `before` runs
  // after it is made and before its first frame.
  void Open(int page = 0, const std::function<void()>& before = nullptr) {
    engine().CreateEmptyScene("Container");
    eng::GameObject* holder = eng::NewGameObject("Holder");
    eng::Instantiate(*Content()->Part(kBook), &holder->transform());
    Mgr().currentPageNum = page;
    if (before) before();
    RunFor(0.1);
  }
  qv_b_eng_sub1_book01_objectManager& Mgr() {
    return *Obj(std::string("Holder/") + kBook + "/ObjectManager")
                .GetComponent<qv_b_eng_sub1_book01_objectManager>();
  }
  qv_b_eng_sub1_book01_p01& Page(int index) {
    auto& page = Obj(std::string("Holder/") + kBook + "/pageParent").transform().GetChild(index).gameObject();
    return *page.GetComponent<qv_b_eng_sub1_book01_p01>();
  }
  void Tap(eng::GameObject& g) {
    engine().system<eng::InputSystem>().Tap(eng::ScreenCenterOf(g));
    Step(2);
  }
  void Touch(int index) { Tap(Page(index).touchBtn->gameObject()); }
  // The page's story in the trace: captions, sounds (not the music, not the click) and
  // highlights, with the book's path prefix cut.
  std::vector<std::string> Story(size_t from) {
    std::vector<std::string> out;
    const std::string prefix = std::string("Holder/") + kBook + "/";
    for (auto e : EventsOf(
             {"caption", "caption.off", "sound.play", "sound.stop", "highlight.on", "highlight.off"}, from)) {
      if (e.find(" bgm_01") != std::string::npos || e.find(" BtnSnd") != std::string::npos) continue;
      if (auto at = e.find(prefix); at != std::string::npos) e.erase(at, prefix.size());
      out.push_back(e);
    }
    return out;
  }
  double TimeOf(const std::string& pattern, size_t from) {
    std::regex re(pattern, std::regex::extended);
    for (auto& l : engine().trace().since(from))
      if (std::regex_search(l, re)) return std::stod(l.substr(0, l.find(' ')));
    ADD_FAILURE() << "no " << pattern;
    return -1;
  }
  static std::vector<bool> States(const std::vector<eng::Ref<eng::GameObject>>& list) {
    std::vector<bool> out;
    for (auto& g : list) out.push_back(g->activeSelf());
    return out;
  }
};

TEST_F(Book01Test, ContentHoldsEveryClipOfTheTableAndThePageClassOfEachPage) {
  Open();
  auto& clips = *eng::GameObject::FindWithTag("AudioList")->GetComponent<AudioList>();
  for (auto& [key, clip] : Mgr().soundNameDic) EXPECT_NO_THROW(clips.GetAudioClip(clip)) << key;
  ASSERT_EQ(Mgr().maxPageNum, 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(eng::FindComponentByTypeName(*Mgr().pageList[static_cast<size_t>(i)], Mgr().PageClassOf(i)))
        << i;
  EXPECT_FALSE(Page(0).gameObject().GetComponent<qv_b_eng_sub1_book01_p05>());
  EXPECT_TRUE(Page(4).gameObject().GetComponent<qv_b_eng_sub1_book01_p05>());
}

TEST_F(Book01Test, APageGoesFromItsOpeningThroughTheTouchToTheGoOnSignal) {
  size_t mark = Mark();
  Open();
  ASSERT_TRUE(RunUntil("sound.play 2_2 ", 3));
  ASSERT_TRUE(Page(0).touchBtn->interactable);
  double touched = engine().time();
  Touch(0);
  EXPECT_FALSE(Page(0).touchBtn->interactable);
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
  EXPECT_EQ(Story(mark), (std::vector<std::string>{
                             "caption Eat breakfast.",
                             "sound.play 2_1 1.00 once",
                             "highlight.on pageParent/Page_01/Blink",
                             "caption.off",
                             "caption Which fork do you want?",
                             "sound.play 2_2 1.00 once",
                             "sound.stop 2_2",
                             "highlight.off pageParent/Page_01/Blink",
                             "sound.play p01_fx 1.00 once",
                             "caption My favorite fork.",
                             "sound.play 2_3 1.00 once",
                             "caption.off",
                             "sound.play PopupWord 1.00 once",
                             "sound.play 2_4 1.00 once",
                             "highlight.on UI/RightBtn/Star",
                         }));
  // The child's line ends 0.5 s before the after picture; the last line follows the word's start.
  double after = TimeOf("sound.play PopupWord", mark);
  EXPECT_NEAR(after, TimeOf("sound.play 2_3", mark) + 1.6 + 0.5, 0.02);
  EXPECT_NEAR(TimeOf("sound.play 2_4", mark), after + 0.5, 0.02);
  EXPECT_NEAR(TimeOf("highlight.on .*RightBtn", mark), after + 0.5 + 1.4, 0.02);
  EXPECT_GT(after, touched);
  qv_b_eng_sub1_book01_p01& p = Page(0);
  EXPECT_EQ(States(p.BGList), (std::vector<bool>{false, true}));
  EXPECT_EQ(States(p.FlashList), (std::vector<bool>{false, true}));
  EXPECT_EQ(States(p.ImageList), (std::vector<bool>{false, true}));
  EXPECT_FALSE(p.firstClip->isPlaying());
  EXPECT_EQ(p.firstClip->sequence, "idle_2");
  EXPECT_FALSE(HasEvent("^sound.play End", mark));
}

TEST_F(Book01Test, ATouchDuringTheFirstLineCutsItAndDropsTheSecond) {
  Open();
  size_t mark = Mark();
  RunFor(0.5);
  Touch(0);
  RunFor(6);
  auto story = Story(mark);
  ASSERT_GE(story.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + 4),
            (std::vector<std::string>{"sound.stop 2_1", "highlight.off pageParent/Page_01/Blink",
                                      "sound.play p01_fx 1.00 once", "caption My favorite fork."}));
  EXPECT_FALSE(HasEvent("^sound.play 2_2", mark));
  EXPECT_FALSE(HasEvent("^caption Which fork", mark));
  EXPECT_TRUE(HasEvent("^sound.play 2_4", mark));
  EXPECT_TRUE(Obj(std::string("Holder/") + kBook + "/UI/RightBtn/Star").activeSelf());
  // The touch is taken once: a second press does nothing.
  size_t again = Mark();
  Touch(0);
  RunFor(3);
  EXPECT_EQ(Story(again), std::vector<std::string>{});
}

TEST_F(Book01Test, TheLastPageEndsWithEndBeforeTheBackStarAndItsLastLineHasNoCaption) {
  Open(4);
  ASSERT_TRUE(HasEvent("^sound.play 6_1 "));
  size_t mark = Mark();
  Touch(4);
  ASSERT_TRUE(RunUntil("highlight.on .*BackBtn/Star", 8));
  auto story = Story(mark);
  ASSERT_GE(story.size(), 5u);
  EXPECT_EQ(
      std::vector<std::string>(story.end() - 5, story.end()),
      (std::vector<std::string>{"caption.off", "sound.play PopupWord 1.00 once", "sound.play 6_4 1.00 once",
                                "sound.play End 1.00 once", "highlight.on UI/BackBtn/Star"}));
  EXPECT_FALSE(HasEvent("^highlight.on .*RightBtn", mark));
  EXPECT_FALSE(
      Obj(std::string("Holder/") + kBook + "/UI").transform().Find("RightBtn")->gameObject().activeSelf());
}

TEST_F(Book01Test, TheLastPagesCharacterPlaysItsTouchOnceThenIdlesAndAStopLeavesIt) {
  Open(4);
  RunFor(0.5);
  eng::FrameAnimationPlayer& clip = *Page(4).firstClip;
  Touch(4);
  EXPECT_EQ(clip.sequence, "play_1");
  RunFor(0.9);  // "play_1" lasts 1 s
  EXPECT_EQ(clip.sequence, "play_1");
  RunFor(0.2);
  EXPECT_EQ(clip.sequence, "idle_2");
  EXPECT_TRUE(clip.isPlaying());

  // A stop during "play_1" raises stop-play too, and the callback leaves it alone.
  Mgr().ResetFn();
  RunFor(0.5);
  Touch(4);
  RunFor(0.3);
  clip.Stop();
  RunFor(1.5);
  EXPECT_EQ(clip.sequence, "play_1");
  EXPECT_FALSE(clip.isPlaying());
}

TEST_F(Book01Test, APageWithoutItsHighlightRunsTheSameWay) {
  Open(0, [this] { Page(0).blink = nullptr; });
  size_t mark = Mark();
  RunFor(0.5);
  Touch(0);
  ASSERT_TRUE(RunUntil("highlight.on .*RightBtn/Star", 6));
  EXPECT_FALSE(HasEvent("Blink", mark));
  EXPECT_FALSE(HasEvent("^error"));
}

TEST_F(Book01Test, ReplayAfterTheTouchBringsBackTheBeforeStateAndTheOpening) {
  Open();
  RunFor(0.5);
  Touch(0);
  RunFor(3);  // the after picture is shown
  qv_b_eng_sub1_book01_p01& p = Page(0);
  ASSERT_EQ(States(p.BGList), (std::vector<bool>{false, true}));
  size_t mark = Mark();
  Mgr().ResetFn();
  EXPECT_EQ(States(p.BGList), (std::vector<bool>{true, false}));
  EXPECT_EQ(States(p.ImageList), (std::vector<bool>{true, false}));
  EXPECT_EQ(p.firstClip->sequence, "idle_1");
  EXPECT_FALSE(p.touchBtn->interactable);
  RunFor(0.1);
  EXPECT_TRUE(p.touchBtn->interactable);
  EXPECT_EQ(Story(mark),
            (std::vector<std::string>{"sound.stop 2_4", "caption Eat breakfast.", "sound.play 2_1 1.00 once",
                                      "highlight.on pageParent/Page_01/Blink"}));
  EXPECT_TRUE(Mgr().AudioCon()->BGMSndItem()->playing());
}

TEST_F(Book01Test, LeavingTheSceneDuringALineEndsTheBookQuietly) {
  Open();
  RunFor(0.5);
  Touch(0);
  RunFor(0.5);
  size_t mark = Mark();
  engine().CreateEmptyScene("Next");
  RunFor(3);
  EXPECT_EQ(Events(mark), (std::vector<std::string>{"caption.off", "scene Next"}));
}

}  // namespace
