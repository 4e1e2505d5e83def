/*
 * Runs the intro scene in the engine and judges it by its event lines: the order of the video
 * events, the backdrop colour, and that the end, a tap or both lead to a single request for the
 * main menu. A test calls Boot first, then loads the intro itself or an app-state object that
 * leads to it, and then steps frames. Boot also switches on the debug log, which the checks on
 * "log" lines depend on. The parameterized fixtures vary the moment of the tap, the presence of
 * the menu and the source of the scene prefix.
 */
#include "menus/IntroVideo_Controll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "platform/input/input.h"
#include "platform/video/videosystem.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

namespace fs = std::filesystem;

const eng::Color kBlue{30.f / 255.f, 110.f / 255.f, 168.f / 255.f, 1.f};

// The app's intro scene in a content folder of its own, beside a stand-in main menu, so the
// tests do not depend on the rest of the demo content.
class IntroTest : public EngineTest {
 protected:
  // The prefix only names the scenes in the build list; the files stay intro.json and main.json.
  // The catalogue holds just what is passed, so an empty map leaves the intro's video unlisted.
  void Boot(const std::string& prefix = "qv_b_eng", bool withMain = true,
            std::map<std::string, double> videos = {{"qv_b_eng_intro.mp4", 1.0}}) {
    std::string content = dir_.path() + "/content";
    fs::create_directories(content + "/scenes");
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/assets/scenes/qv_b_eng_Intro.json",
                  content + "/scenes/intro.json", fs::copy_options::overwrite_existing);
    std::ofstream(content + "/scenes/main.json") << R"({"format": 1, "objects": [{"name": "MainMenu"}]})";
    // The list stays open until it is written, so the menu entry can be left out. With prefix
    // "demo" and a menu it lists demo_Intro and demo_Main; main.json is written either way.
    std::string build = R"({"scenes": [{"name": ")" + prefix + R"(_Intro", "file": "intro.json"})";
    if (withMain) build += R"(, {"name": ")" + prefix + R"(_Main", "file": "main.json"})";
    std::ofstream(content + "/scenes/build.json") << build << "]}";
    auto s = settings_;
    s.contentRoot = content;
    // The files must exist by now, and the log switch, build list and catalogue come after the
    // restart so that they apply to the engine under test.
    Restart(s);
    engine().trace().SetLogEnabled(true);
    engine().LoadBuildList();
    engine().system<eng::VideoSystem>().SetCatalogue(std::move(videos));
  }
  // The name is fixed, so this suits only a Boot with the default prefix.
  void OpenIntro() { eng::SceneManager::LoadScene("qv_b_eng_Intro"); }

  eng::Ref<IntroVideo_Controll> intro() { return eng::FindObjectOfType<IntroVideo_Controll>(); }
  eng::Ref<eng::RawImage> picture() { return Obj("IntroCanvas/VideoImage").GetComponent<eng::RawImage>(); }
  // A press and release on the full-screen control, over two frames.
  void Tap() { engine().system<eng::InputSystem>().Tap({640, 360}); }

  // Compares whole lines, without their times.
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& e : Events())
      if (e == line) ++n;
    return n;
  }
  int CountMatching(const std::string& pattern) const {
    int n = 0;
    std::regex re(pattern, std::regex::extended);
    for (auto& e : Events())
      if (std::regex_search(e, re)) ++n;
    return n;
  }
  // Log and error lines are included, so an unexpected one also breaks an exact comparison.
  std::vector<std::string> VideoRoad() const {
    return EventsOf(
        {"scene", "video.open", "video.play", "video.pause", "video.stop", "video.end", "log", "error"});
  }
};

TEST_F(IntroTest, EndOpensTheMainMenuDirectlyOnce) {
  Boot();
  OpenIntro();
  ASSERT_TRUE(RunUntil("^[0-9.]+ scene qv_b_eng_Main$", 3));
  // Runs on after the menu has opened, so that a second load would show up in the list below.
  RunFor(2);
  EXPECT_EQ(VideoRoad(),
            (std::vector<std::string>{"scene qv_b_eng_Intro", "video.open qv_b_eng_intro.mp4", "log OnReady",
                                      "video.play", "log OnResize", "log OnFirstFrameReady", "video.end",
                                      "log OnEnd", "video.stop", "scene qv_b_eng_Main"}));
}

// The two flags say which log lines the run is expected to contain, given how early the tap comes.
struct TapCase {
  const char* name;
  int framesBefore;  // frames run before the tap is queued
  bool ready;
  bool firstFrame;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class IntroTapTest : public IntroTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(IntroTapTest, TapStopsTheVideoAndOpensTheMainMenuOnce) {
  const TapCase& c = GetParam();
  Boot();
  OpenIntro();
  Step(c.framesBefore);
  // Marked after the intro has been requested and before the tap, so the list below holds what the
  // tap caused. The absence of video.end there shows that the video was cut short.
  size_t mark = Mark();
  Tap();
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Main", 1));
  RunFor(2);
  EXPECT_EQ(EventsOf({"video.stop", "video.end", "scene"}, mark),
            (std::vector<std::string>{"video.stop", "scene qv_b_eng_Main"}));
  EXPECT_EQ(HasEvent("^log OnReady$"), c.ready);
  // Without a first frame the picture was never turned white: the blue backdrop was the last shown.
  EXPECT_EQ(HasEvent("^log OnFirstFrameReady$"), c.firstFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntroTapTest,
                         ::testing::Values(TapCase{"WhileOpening", 0, false, false},
                                           TapCase{"BeforeTheFirstFrame", 1, true, false},
                                           TapCase{"WhilePlaying", 30, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The end and a tap arriving in one frame: the menu is asked for once. Without the menu in the
// build each request is an error line of its own, which shows a second request.
class IntroSameFrameTest : public IntroTest, public ::testing::WithParamInterface<bool> {};

TEST_P(IntroSameFrameTest, EndAndTapInOneFrameAskForTheMenuOnce) {
  const bool withMain = GetParam();
  Boot("qv_b_eng", withMain);
  OpenIntro();
  // One frame brings the scene up, so that the controller and its player can be found.
  Step();
  eng::Ref<IntroVideo_Controll> self = intro();
  eng::Ref<eng::VideoPlayer> player = self->m_srcVideo;
  // Added after the intro's own listener, so the tap comes right after its end handler.
  player->onEnd.AddListener(self.get(), std::function<void()>([self] { self->TouchBtnFn(); }));
  RunFor(2);
  EXPECT_EQ(Count("log OnEnd"), 1);
  if (withMain) {
    EXPECT_EQ(Count("scene qv_b_eng_Main"), 1);
    EXPECT_FALSE(intro());
  } else {
    // The pattern ends after the scene name, leaving the rest of the message free.
    EXPECT_EQ(CountMatching("^error SceneManager.LoadScene: Scene 'qv_b_eng_Main'"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, IntroSameFrameTest, ::testing::Values(true, false), [](const auto& info) {
  return std::string(info.param ? "WithMain" : "WithoutMain");
});

TEST_F(IntroTest, AfterAnErrorTheBackdropWaitsForATap) {
  Boot("qv_b_eng", true, {});  // the intro is not in the catalogue
  OpenIntro();
  // Time enough to show that the error alone does not open the menu.
  RunFor(5);
  EXPECT_EQ(Count("log OnError"), 1);
  EXPECT_FALSE(HasEvent("^video.end"));
  EXPECT_FALSE(HasEvent("^scene qv_b_eng_Main"));
  EXPECT_EQ(picture()->color, kBlue);
  Tap();
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Main", 1));
  RunFor(1);
  EXPECT_EQ(Count("scene qv_b_eng_Main"), 1);
}

TEST_F(IntroTest, BackdropIsBlueUntilTheFirstFrameThenWhite) {
  Boot();
  OpenIntro();
  eng::Ref<eng::RawImage> pic = picture();
  EXPECT_EQ(pic->color, kBlue);
  // The colour is checked before each step, so blue must hold in every frame up to the one that
  // logs the first picture. The loop gives up after 10 frames, and the assertion after it then
  // fails.
  for (int frame = 0; frame < 10 && !HasEvent("^log OnFirstFrameReady$"); ++frame) {
    EXPECT_EQ(pic->color, kBlue) << "frame " << frame;
    Step();
  }
  ASSERT_TRUE(HasEvent("^log OnFirstFrameReady$"));
  EXPECT_EQ(pic->color, eng::Color::white());
}

// The video is the catalogue's only entry, and the prefix names both scenes in the build list.
struct StateCase {
  const char* name;
  bool dataManager;
  const char* prefix;
  const char* video;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class IntroStateTest : public IntroTest, public ::testing::WithParamInterface<StateCase> {};

// With the app-state object its prefix and intro file are used; without it, the app's own.
TEST_P(IntroStateTest, PrefixAndVideoComeFromTheAppStateWhenThereIsOne) {
  const StateCase& c = GetParam();
  Boot(c.prefix, true, {{c.video, 1.0}});
  if (c.dataManager) {
    LoadSceneText(R"([{"name": "DataManager", "components": [{"type": "DataManager"}], "children": [
                       {"name": "BackCanvas", "active": false}, {"name": "DupgeCanvas", "active": false}]}])",
                  "Boot");
    // The object must exist before its fields can be set, and they are set before RunUntil runs
    // the frames that lead to the intro.
    ASSERT_TRUE(DataManager::current);
    DataManager::current->projectFolder = c.prefix;
    DataManager::current->introVideoUrl = c.video;
    // Offline, the app-state object goes straight to the intro of its prefix.
    services().SetReachability(eng::NetworkReachability::NotReachable);
  } else {
    OpenIntro();
  }
  std::string main = std::string(c.prefix) + "_Main";
  ASSERT_TRUE(RunUntil("scene " + main, 3));
  RunFor(1);
  EXPECT_EQ(EventsOf({"video.open"}), (std::vector<std::string>{std::string("video.open ") + c.video}));
  EXPECT_EQ(Count("scene " + main), 1);
}

// The second case uses names unlike the app's own, so falling back to those could not pass.
INSTANTIATE_TEST_SUITE_P(Cases, IntroStateTest,
                         ::testing::Values(StateCase{"WithoutDataManager", false, "qv_b_eng",
                                                     "qv_b_eng_intro.mp4"},
                                           StateCase{"WithDataManager", true, "demo", "demo_intro.mp4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroTest, DestroyedIntroStopsItsPlayer) {
  Boot();
  OpenIntro();
  Step(10);
  // The player is fetched while the intro exists, because intro() can't lead to it after the
  // destruction.
  eng::Ref<eng::VideoPlayer> player = intro()->m_srcVideo;
  ASSERT_TRUE(player->isPlaying());
  eng::Destroy(intro());
  Step();
  EXPECT_EQ(player->state(), eng::VideoState::Stopped);
  // A stopped player must not bring up the menu later either.
  RunFor(2);
  EXPECT_FALSE(HasEvent("scene qv_b_eng_Main"));
}

}  // namespace
