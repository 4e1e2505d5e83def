// The demo scenes of screen fitting, the drawing and touch behaviours and the auxiliary loaders,
// each played through the runner on the demo content with its own service, from the app's start.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "runner.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

// Play() runs one scenario and fills trace_, the full output, and events_, its lines without
// times. Shows() and Lines() cut the printed trees out of the first, Matching() searches the
// second.
class DemoSceneTest : public ::testing::Test {
 protected:
  // The scenario with its options line, and the debug log, which the tests read.
  void Play(const std::string& scenario) {
    RunnerOptions options = testing_support::ScenarioOptions(scenario, dir_.path());
    options.log = true;
    std::string script = testing_support::ScenarioText(scenario);
    // Stops on an empty script, which would run without error and show nothing.
    ASSERT_FALSE(script.empty()) << scenario;
    auto run = testing_support::PlayScript(options, script);
    ASSERT_EQ(run.code, 0) << run.trace;
    trace_ = run.trace;
    // With the times gone, patterns can be anchored to the start of a line with ^.
    events_ = testing_support::WithoutTimes(trace_);
    EXPECT_TRUE(testing_support::Matching(events_, "^error ").empty()) << trace_;
  }
  // The trees `show` printed of the scene, in order, each up to the kept scene's.
  std::vector<std::string> Shows(const std::string& scene) const {
    std::vector<std::string> out;
    // The newline belongs to the search, so a scene whose name merely begins the same does not
    // match.
    const std::string head = "# " + scene + "\n";
    for (size_t at = trace_.find(head); at != std::string::npos; at = trace_.find(head, at + 1))
      out.push_back(trace_.substr(at, trace_.find("# DontDestroyOnLoad", at) - at));
    return out;
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  std::vector<std::string> Matching(const std::string& pattern) const {
    return testing_support::Matching(events_, pattern);
  }
  // The line renderers of a tree, as `show` prints them up to the colour.
  static std::vector<std::string> Lines(const std::string& tree) {
    std::vector<std::string> out;
    // Gives "line (-3.00, 0.00, 0.00) (3.00, 0.00, 0.00)" for a line between those points. [^}]*
    // keeps a match within one pair of braces, and a line of another width is not found.
    std::regex re("Line \\{(line [^}]*) width 0.10 colour");
    for (std::sregex_iterator it(tree.begin(), tree.end(), re), end; it != end; ++it) out.push_back((*it)[1]);
    return out;
  }

  testing_support::TempDir dir_;
  std::string trace_;
  std::vector<std::string> events_;
};

TEST_F(DemoSceneTest, ScreenFittingOnAWidePhoneAndOnATablet) {
  // The screens are those of the scenarios' options lines.
  struct Case {
    const char* scenario;
    bool noDensity;
    std::vector<std::string> shown;
    std::string ratio;
  };
  // The numbers follow from the ratio. Wide: 0.4615385 x 16/9 = 0.8205, the viewport's width, with
  // half the rest, 0.090, left of it; its inverse, 1.21875, is the scale printed as 1.22. Tablet:
  // 0.75 x 16/9 = 1.3333, whose inverse 0.75 is both the viewport's height and the scale, with
  // 0.125 below it. Frame is 16:9 in both, as 800 x 16/9 = 1422.22.
  const Case cases[] = {
      {"screenfit_wide.txt",
       false,
       {"Main Camera {camera size 4.00 at (0.00, 0.00, -10.00) viewport (0.090, 0.000, 0.821, 1.000)}\n",
        "Tree {at (2.44, 1.22, 0.00) scale (1.22, 1.22, 1.22)}\n",
        "Rock {at (-3.66, -2.44, 0.00) scale (1.22, 1.22, 1.22)}\n",
        "Flower {at (6.09, 2.44, 0.00) scale (1.35, 1.35, 1.35)}\n",
        "Sparkle {particles playing} {at (0.00, 3.00, 0.00) scale (1.35, 1.35, 1.35)}\n",
        "  Frame {size 1422.22 x 800.00} {collider 1422.22 x 800.00}\n",
        "    PageContent {size 900.00 x 300.00}\n", "    RowContent {size 300.00 x 400.00}\n",
        "EventSystem {drag threshold 62}\n"},
       "log 0.4615385"},
      {"screenfit_4x3.txt",
       true,
       {"Main Camera {camera size 4.00 at (0.00, 0.00, -10.00) viewport (0.000, 0.125, 1.000, 0.750)}\n",
        "Tree {at (1.50, 0.75, 0.00) scale (0.75, 0.75, 0.75)}\n",
        "Flower {at (3.75, 1.50, 0.00) scale (0.83, 0.83, 0.83)}\n",
        "  Frame {size 1422.22 x 800.00} {collider 1422.22 x 800.00}\n", "EventSystem {drag threshold 10}\n"},
       "log 0.75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Play(c.scenario);
    auto shows = Shows("demo_ScreenFit");
    ASSERT_EQ(shows.size(), 1u) << trace_;
    for (const std::string& line : c.shown) EXPECT_TRUE(Has(shows[0], line)) << line << shows[0];
    // Anchored at both ends, so the ratio must be the whole line and be logged a single time.
    EXPECT_EQ(Matching("^" + c.ratio + "$").size(), 1u);
    // Without a density the drag threshold stays at 10, the value in the second case's EventSystem
    // line, and a warning says so once. With one there is no warning.
    EXPECT_EQ(Matching("^log warning: SetThreshold: .*stays at 10 pixels$").size(), c.noDensity ? 1u : 0u);
  }
}

TEST_F(DemoSceneTest, LinesFromOneStarToAnother) {
  Play("dragline.txt");
  auto shows = Shows("demo_DragLine");
  ASSERT_EQ(shows.size(), 5u) << trace_;
  // The finished line, with an end on each star: StarA at x = -3 and StarB at x = 3. It stays in
  // the tree from the first show on, so each later list begins with it.
  const std::string ab = "line (-3.00, 0.00, 0.00) (3.00, 0.00, 0.00)";
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines(shows[0]), V{ab});  // to StarB: stays
  EXPECT_EQ(Lines(shows[1]), V{ab});  // over nothing: gone
  // The second line starts exactly on StarA though its free end is just 0.11 away; the next show
  // has that end on StarB.
  EXPECT_EQ(Lines(shows[2]),
            (V{ab, "line (-3.00, 0.00, 0.00) (-2.89, 0.11, 0.00)"}));  // over StarA: attached
  EXPECT_EQ(Lines(shows[3]), (V{ab, ab}));                             // carried on to StarB
  EXPECT_EQ(Lines(shows[4]), (V{ab, ab}));                             // Sleepy draws nothing
}

TEST_F(DemoSceneTest, FreeLinesAcrossTheScreen) {
  Play("freelines.txt");
  auto shows = Shows("demo_FreeLines");
  ASSERT_EQ(shows.size(), 2u) << trace_;
  const std::string first = "line (-4.00, 2.00, 0.00) (2.00, -1.00, 0.00)";
  EXPECT_EQ(Lines(shows[0]), std::vector<std::string>{first});
  // The second line has both ends at one point and still counts as a line beside the first, which
  // is unchanged.
  EXPECT_EQ(Lines(shows[1]),
            (std::vector<std::string>{first, "line (4.00, -2.00, 0.00) (4.00, -2.00, 0.00)"}));
}

TEST_F(DemoSceneTest, AScratchPaintsWhereTheFingerGoes) {
  Play("scratch.txt");
  auto shows = Shows("demo_Scratch");
  ASSERT_EQ(shows.size(), 3u) << trace_;
  // The picture starts fully hidden, so every pixel counted later was painted by the finger.
  EXPECT_TRUE(Has(shows[0], "ScratchImage [tap] {texture 400x300, none shown}\n")) << shows[0];
  // A disc of radius 30 around the middle of the texture, (200, 150): x runs from 200 - 30 to 200
  // + 30 and y from 150 - 30 to 150 + 30. The points with dx² + dy² <= 900 number 2821.
  EXPECT_TRUE(
      Has(shows[1], "ScratchImage [tap] {texture 400x300, 2821 pixels shown (x 170 to 230, y 120 to 180)}\n"))
      << shows[1];
  // Down to the lower left corner, where a quarter circle is painted.
  EXPECT_TRUE(Has(shows[2], "pixels shown (x 0 to 230, y 0 to 180)}\n")) << shows[2];
  EXPECT_EQ(Matching("^log Drag$").size(), 1u);
  EXPECT_EQ(Matching("^log Image not found!!$").size(), 1u);
}

TEST_F(DemoSceneTest, TheToggleShowsItsTwoStates) {
  Play("toggle.txt");
  auto shows = Shows("demo_Toggle");
  ASSERT_EQ(shows.size(), 3u) << trace_;
  // One of the two images is opaque and the other clear in each state, so a half-made switch
  // matches neither text.
  const std::string on = "SoundToggle [tap] {background alpha 0.00, checkmark alpha 1.00}\n";
  const std::string off = "SoundToggle [tap] {background alpha 1.00, checkmark alpha 0.00}\n";
  EXPECT_TRUE(Has(shows[0], on)) << shows[0];
  EXPECT_TRUE(Has(shows[1], off)) << shows[1];
  EXPECT_TRUE(Has(shows[2], on)) << shows[2];
  EXPECT_EQ(Matching("^log SoundToggle$").size(), 3u);
}

TEST_F(DemoSceneTest, OnePassOfTheClipForATouch) {
  Play("clip_touch.txt");
  auto shows = Shows("demo_ClipTouch");
  ASSERT_EQ(shows.size(), 4u) << trace_;
  EXPECT_TRUE(Has(shows[0], "Girl {clip idle_1 frame 1 playing}\n"));
  EXPECT_TRUE(Has(shows[1], "Girl {clip play_1 frame 5 playing}\n"));
  // No frame is given here, unlike above: what counts is that the idle clip is back.
  EXPECT_TRUE(Has(shows[2], "Girl {clip idle_1 "));
  EXPECT_TRUE(Has(shows[3], "Girl {clip idle_1 "));
  // Logs from before the scene, made on the way from the app's start, are left out. If the scene
  // never came, the list is empty and the comparison fails.
  auto from = std::find(events_.begin(), events_.end(), "scene demo_ClipTouch");
  std::vector<std::string> logs =
      testing_support::Matching(std::vector<std::string>(from, events_.end()), "^log ");
  // The whole list in order: play_1 comes once, after the click. Its first frame is 5, where the
  // second show finds it.
  EXPECT_EQ(logs,
            (std::vector<std::string>{"log 2", "log Start frame: 1", "log End frame: 4", "log Start frame: 5",
                                      "log End frame: 12", "log idle_1", "log click", "log play_1"}));
}

TEST_F(DemoSceneTest, TheImmediateModeButtonReloadsTheScene) {
  Play("reload.txt");
  // Once for the first opening, once for the button.
  EXPECT_EQ(Matching("^scene demo_Reload$").size(), 2u);
  EXPECT_TRUE(Has(trace_, "# gui\n\" Play\" [tap] at (20, 40) 80 x 20 by EffectButton\n")) << trace_;
}

TEST_F(DemoSceneTest, TheEarlyDownloadThenTheBundleLoad) {
  Play("early_download.txt");
  // An exact list: the info file is written before the bundle, and nothing else goes into the
  // folder.
  EXPECT_EQ(Matching("^file\\.write Data/01/"),
            (std::vector<std::string>{"file.write Data/01/AssetBundleInfo.txt",
                                      "file.write Data/01/book01.bundle"}));
  // One request for each of the two files, so the later load of the pages fetched neither again.
  EXPECT_EQ(Matching("^http GET .*/early/book01/").size(), 2u);
  auto shows = Shows("demo_BundleLoad");
  ASSERT_EQ(shows.size(), 3u) << trace_;
  EXPECT_TRUE(Has(shows[0], "\nContent\nCanvas\n")) << shows[0];  // the pages are kept hidden
  // One page is in view at a time: Page_03 takes the place of Page_02 in the next show.
  EXPECT_TRUE(Has(shows[1], "\nContent\n  Page_02\nCanvas\n")) << shows[1];
  EXPECT_TRUE(Has(shows[2], "\nContent\n  Page_03\nCanvas\n")) << shows[2];
  EXPECT_TRUE(Has(trace_, "\"에셋로드\" [tap] at (200, 0) 180 x 50 by AssetBundleLoad\n"));
}

TEST_F(DemoSceneTest, TheEarlyBookButtonDownloadsThenOpensTheBook) {
  Play("book_button.txt");
  auto shows = Shows("demo_BookButton");
  ASSERT_EQ(shows.size(), 2u) << trace_;
  for (auto& s : shows) EXPECT_TRUE(Has(s, "    Dim_Btn [tap]\n")) << s;
  // Written and logged as a first download a single time. The opening then finds the version
  // unchanged and goes straight on to the book.
  EXPECT_EQ(Matching("^file\\.write Data/01/qv_b_eng_sub1_book01\\.bundle$").size(), 1u);
  EXPECT_EQ(Matching("^log 처음 받음!!$").size(), 1u);
  EXPECT_EQ(Matching("^log 버젼이 같음 => Contents CallBack$").size(), 1u);
  EXPECT_EQ(Matching("^scene qv_b_eng_Contaner$").size(), 1u);
}

TEST_F(DemoSceneTest, TheTestComponentsAtWork) {
  Play("test_components.txt");
  // The books in use on the demo service, one digit a book.
  std::string inUse;
  const auto table = nlohmann::json::parse(std::ifstream(std::string(QV_SOURCE_DIR) + "/assets/books/books.json"));
  // Builds the expected line in the order of the table: a book in use adds 1, another 0.
  for (const auto& book : table["books"]) inUse += book["use"].get<bool>() ? "1" : "0";
  EXPECT_EQ(Matching("^log " + inUse + "$").size(), 1u) << inUse;
  auto shows = Shows("demo_Tests");
  ASSERT_EQ(shows.size(), 4u) << trace_;
  // Paused after a second, still there a second later, then put back.
  std::smatch m;
  // Both positions are captured, and m[0] keeps the whole text for the comparison with the next
  // show.
  ASSERT_TRUE(std::regex_search(
      shows[0], m, std::regex("Background \\{backward x ([0-9.]+), forward x ([0-9.]+), paused\\}")))
      << shows[0];
  // Both parts start at the values that the third show has again, 1160 and 540, so smaller numbers
  // prove that they moved before the pause.
  EXPECT_LT(std::stof(m[1]), 1160.f);
  EXPECT_LT(std::stof(m[2]), 540.f);
  // The same text to the last digit a second later: a background still moving would print other
  // positions.
  EXPECT_TRUE(Has(shows[1], m[0].str()));
  EXPECT_TRUE(Has(shows[2], "Background {backward x 1160.00, forward x 540.00}\n"));
  EXPECT_TRUE(Has(shows[3], "\nSky\n  Star\n  Moon\n  Star\n")) << shows[3];
  EXPECT_EQ(Matching("^log 덥개: (True|False)$").size(),
            4u);  // the cover for 5 s, around the loading scene's
  EXPECT_EQ(Matching("^log qv_b_eng_Main loaded!!$").size(), 1u);
  // Other scenes may come before it; the run has to end in this one.
  EXPECT_EQ(Matching("^scene ").back(), "scene qv_b_eng_Main");
}

// w and h are what the options ask for, width and height what the engine must report.
TEST(RunnerScreenTest, TheScreenIsASettingOfTheRunAndGuiNeedsAButtonDrawn) {
  testing_support::TempDir dir;
  struct Case {
    int w, h;
    bool portrait;
    int width, height;
  };
  // The orientation decides which side is the width: 2340 x 1080 in portrait becomes 1080 x 2340,
  // and 1080 x 2340 without it is turned the other way. A size that already fits stays as it is.
  for (const Case& c : {Case{1280, 720, false, 1280, 720}, Case{2340, 1080, true, 1080, 2340},
                        Case{1080, 2340, false, 2340, 1080}}) {
    // The passes share one data folder, which serves one app at a time; each runner is gone at the
    // end of its pass, before the next starts.
    RunnerOptions options = testing_support::DemoOptions(dir.path());
    options.screenWidth = c.w;
    options.screenHeight = c.h;
    options.portrait = c.portrait;
    options.dpi = 0;
    std::ostringstream out;
    AppRunner runner(options, out);
    std::string error;
    ASSERT_TRUE(runner.Start(error)) << error;
    auto& s = runner.engine().services();
    EXPECT_EQ(s.screenWidth, c.width);
    EXPECT_EQ(s.screenHeight, c.height);
    EXPECT_EQ(s.dpi, 0);
    // The command fails with a message when no button of that label was drawn, rather than passing
    // silently.
    EXPECT_FALSE(runner.Execute("gui Play", error));
    EXPECT_EQ(error, "gui: no button Play was drawn");
    // Emptied so that the next comparison cannot be met by a message left over from this one.
    error.clear();
    EXPECT_FALSE(runner.Execute("gui", error));
    EXPECT_EQ(error, "gui: expected a label");
  }
}

}  // namespace
