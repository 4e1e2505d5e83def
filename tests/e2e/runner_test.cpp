// The runner on the demo content with its own local service, driven by scenarios.
#include "runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/input/input.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

class RunnerTest : public ::testing::Test {
 protected:
  struct Result {
    int code;
    std::string trace;
  };
  Result Play(const std::string& script, RunnerOptions options = {}) {
    RunnerOptions demo = testing_support::DemoOptions(dir_.path());
    // The folders are set whatever the caller passed, so a test can hand over options with only
    // the field it cares about, such as offline.
    options.contentRoot = demo.contentRoot;
    options.dataDir = demo.dataDir;
    auto run = testing_support::PlayScript(options, script);
    return {run.code, run.trace};
  }
  static bool Has(const std::string& trace, const std::string& text) {
    return trace.find(text) != std::string::npos;
  }
  testing_support::TempDir dir_;
};

TEST_F(RunnerTest, StartUpRoadReachesTheIntroThroughTheLocalService) {
  auto r = Play("until \"scene qv_b_eng_Intro\" 30\n");
  ASSERT_EQ(r.code, 0) << r.trace;
  EXPECT_TRUE(Has(r.trace, "scene qv_b_eng_Splash\n"));
  // The check stops before the port, which differs from run to run. The service's paths are looked
  // for separately below.
  EXPECT_TRUE(Has(r.trace, " http GET http://127.0.0.1:"));
  EXPECT_TRUE(Has(r.trace, "/service/version.aspx?appid=1017 ok "));
  EXPECT_TRUE(Has(r.trace, "/service/list.aspx?appid=1017 ok "));
  EXPECT_TRUE(Has(r.trace, "scene qv_b_eng_Intro\n"));
}

TEST_F(RunnerTest, ExitPopupOpensClosesAndQuits) {
  auto r = Play(testing_support::ScenarioText("startup.txt"),
                testing_support::ScenarioOptions("startup.txt", dir_.path()));
  ASSERT_EQ(r.code, 0) << r.trace;
  EXPECT_TRUE(Has(r.trace, "BackCanvas\n"));  // shown by `show` while the popup is open
  EXPECT_TRUE(Has(r.trace, "YesBtn [tap]"));
  EXPECT_TRUE(Has(r.trace, " quit\n"));
}

// Lines of a trace as time and event, "<time> <kind> <details>".
std::vector<std::pair<double, std::string>> Lines(const std::string& trace) {
  // For example "1.25 scene qv_b_eng_Main" becomes the pair 1.25 and "scene qv_b_eng_Main".
  std::vector<std::pair<double, std::string>> out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    size_t sp = line.find(' ');
    if (sp == std::string::npos) continue;
    try {
      // std::stod throws when the text before the first space does not begin with a number, and
      // the handler then drops that line.
      out.emplace_back(std::stod(line.substr(0, sp)), line.substr(sp + 1));
    } catch (const std::exception&) {
      // `show` output and other lines without a time
    }
  }
  return out;
}

TEST_F(RunnerTest, HomeButtonClicksThenChangesSceneAfterTheClick) {
  auto r = Play(testing_support::ScenarioText("home_back.txt"),
                testing_support::ScenarioOptions("home_back.txt", dir_.path()));
  ASSERT_EQ(r.code, 0) << r.trace;
  // The clicks and scenes after the intro, in order, with the click's length (0.4 s) between
  // the home button's click and the scene change it starts.
  const std::string click = "sound.play BtnSnd 1.00 once";
  std::vector<std::pair<double, std::string>> road;
  bool afterIntro = false;
  for (auto& [t, e] : Lines(r.trace)) {
    // The flag is set before the test below it, so the intro's own line becomes the first entry of
    // the road.
    if (e == "scene qv_b_eng_Intro") afterIntro = true;
    if (afterIntro && (e.rfind("scene ", 0) == 0 || e == click)) road.emplace_back(t, e);
  }
  std::vector<std::string> events;
  for (auto& [t, e] : road) events.push_back(e);
  // This has to be an ASSERT: the indices 6 and 7 used below exist only if the list has its nine
  // entries.
  ASSERT_EQ(events, (std::vector<std::string>{"scene qv_b_eng_Intro", "scene qv_b_eng_Main",
                                              click,  // sound on again; turning it off played nothing
                                              click, "scene qv_b_eng_Loading", "scene qv_b_eng_sub2_Menu",
                                              click, "scene qv_b_eng_Loading", "scene qv_b_eng_Main"}))
      << r.trace;
  // Entry 6 is the home button's click and entry 7 the loading scene it leads to. The tolerance
  // absorbs rounding: 1.4 - 1.0 is slightly less than 0.4 in doubles.
  EXPECT_GE(road[7].first - road[6].first, 0.4 - 1e-9);
  // The upper bound leaves 0.2 s for frames, so a change that waits for much more than the click
  // fails too.
  EXPECT_LT(road[7].first - road[6].first, 0.6);
}

TEST_F(RunnerTest, QuitAndTheEndOfAScriptCloseTheAppWithItsStoreWritten) {
  // The book list's "use" flags are kept in memory only until the store is next written.
  std::ifstream listFile(testing_support::DemoOptions(dir_.path()).contentRoot +
                         "/service/service/list.aspx");
  std::string bookUse;
  // Entries that enable, disable and enable a book give "1,0,1"; an entry without the key counts
  // as 0.
  for (auto& entry : nlohmann::json::parse(listFile))
    bookUse += std::string(bookUse.empty() ? "" : ",") + (entry.value("use", false) ? "1" : "0");
  // The store keeps the flags as a string that contains brackets, not as a JSON array, hence the
  // quotes around them.
  bookUse = R"("bookUse": "[)" + bookUse + R"(]")";
  // With no book enabled, a store that never received the list's flags could look the same, and
  // the search below would prove nothing.
  ASSERT_NE(bookUse, R"("bookUse": "[0,0,0,0,0,0,0,0,0,0]")") << "the demo list enables a book";
  // The `wait 1` after it runs only in the second round; in the first the script has already quit.
  // Both rounds must close in the same way.
  for (const char* last : {"quit\n", ""}) {
    SCOPED_TRACE(*last ? "quit" : "end of the script");
    // Without this the second round could pass on the file that the first one wrote.
    std::filesystem::remove(dir_.path() + "/prefs.json");
    auto r = Play(std::string("until \"scene qv_b_eng_Intro\" 30\n") + last + "wait 1\n");
    ASSERT_EQ(r.code, 0) << r.trace;
    auto lines = testing_support::WithoutTimes(r.trace);
    // Taking end() - 2 below is valid only with at least two lines.
    ASSERT_GE(lines.size(), 2u);
    // The order matters: the store is written before the app quits, and nothing is traced after
    // that.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"prefs.save", "quit"}));
    std::ifstream in(dir_.path() + "/prefs.json");
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_TRUE(Has(saved.str(), bookUse)) << saved.str();
  }
}

TEST_F(RunnerTest, OfflineStartMakesNoRequest) {
  RunnerOptions o;
  o.offline = true;
  // The limit is 1 s, not the 30 s of the online start, as no answer has to be waited for.
  auto r = Play("until \"scene qv_b_eng_Intro\" 1\n", o);
  ASSERT_EQ(r.code, 0) << r.trace;
  // The spaces on both sides match the event's kind, not an address inside some other line.
  EXPECT_FALSE(Has(r.trace, " http "));
}

TEST_F(RunnerTest, BadCommandsFailWithAReason) {
  // Besides unknown commands and missing objects, the list covers a finger moved, lifted or
  // cancelled without being down, a finger number beyond 9, a missing coordinate, an unknown phase
  // and one finger put down twice.
  for (const char* script : {"jump\n", "tap Nowhere/At/All\n", "until \"never happens\" 0.5\n", "wait soon\n",
                             "touch 0 move 10 10\n", "touch 0 up 10 10\n", "touch 0 cancel\n",
                             "touch 10 down 1 1\n", "touch 0 down 1\n", "touch 0 push 1 1\n",
                             "touch 0 down 1 1 0 down 2 2\n", "touch\n", "wheel soon\n"}) {
    auto r = Play(script);
    // A code of 1, not -1, means that the runner started and the command itself was refused.
    EXPECT_EQ(r.code, 1) << script;
  }
}

TEST_F(RunnerTest, TouchLinesDriveSeveralFingersInOneFrame) {
  std::ostringstream out;
  // The runner is driven directly, not through a script, so that the engine's input can be
  // examined between two commands.
  AppRunner runner(testing_support::DemoOptions(dir_.path()), out);
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  auto& input = runner.engine().system<eng::InputSystem>();
  // A line is checked whole: a bad event after a good one queues neither.
  EXPECT_FALSE(runner.Execute("touch 1 down 5 5 1 push 1 1", error));
  // Finger 1's valid `down` came first in the line, so it would be queued here if events were
  // taken one by one.
  EXPECT_FALSE(input.FingerQueuedDown(1));
  int64_t frame = runner.engine().frameCount();
  ASSERT_TRUE(runner.Execute("touch 0 down 100 100 2 down 300 100", error)) << error;
  // Events of different fingers share a frame: two fingers go down and the count rises by one.
  EXPECT_EQ(runner.engine().frameCount(), frame + 1);
  ASSERT_EQ(input.touchCount(), 2);
  ASSERT_TRUE(runner.Execute("touch 2 up 350 120 0 cancel", error)) << error;
  // GetTouch takes a place in the list, not a finger's number: place 0 is finger 0 and place 1 is
  // finger 2, although the line names finger 2 first.
  EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(1).phase, eng::TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).position, eng::Vec2(350, 120));
  // A finger's second event waits for the next frame.
  frame = runner.engine().frameCount();
  ASSERT_TRUE(runner.Execute("touch 0 down 10 10 0 move 20 10", error)) << error;
  // `down` and `move` of the same finger take one frame each, so the count rises by two and the
  // phase left to see is that of the second.
  EXPECT_EQ(runner.engine().frameCount(), frame + 2);
  EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Moved);
  ASSERT_TRUE(runner.Execute("wheel -2", error)) << error;
  EXPECT_EQ(input.scrollDelta(), -2);
}

TEST_F(RunnerTest, TouchesUnderADialogFailNamingItAndHowToAnswerIt) {
  std::ostringstream out;
  RunnerOptions options = testing_support::DemoOptions(dir_.path());
  // With everything granted no dialog would appear, and there would be nothing to refuse the
  // touches.
  options.allGranted = false;
  AppRunner runner(options, out);
  std::string error;
  ASSERT_TRUE(runner.Start(error)) << error;
  ASSERT_TRUE(runner.Execute("wait 0.1", error)) << error;
  ASSERT_TRUE(runner.Execute("tap ConfirmBtn", error)) << error;
  ASSERT_TRUE(
      runner.Execute("until \"permission.request android.permission.WRITE_EXTERNAL_STORAGE\" 1", error))
      << error;
  // Each touch command fails alike and changes nothing: no frame runs, nothing is queued.
  auto refused = [&](const std::string& expected) {
    // The count is taken before the four commands and compared after them, so a frame run by one
    // of them shows up.
    const int64_t frame = runner.engine().frameCount();
    for (const char* line : {"tap ConfirmBtn", "press ConfirmBtn", "touch 0 down 640 360", "gui Play"}) {
      SCOPED_TRACE(line);
      // Clearing the message keeps the previous command's reason from passing for this one's.
      error.clear();
      EXPECT_FALSE(runner.Execute(line, error));
      // The message starts with the command's own name: for "tap ConfirmBtn" it is "tap: " and
      // then the expected reason.
      const std::string command = std::string(line).substr(0, std::string(line).find(' '));
      EXPECT_EQ(error, command + ": " + expected);
    }
    EXPECT_EQ(runner.engine().frameCount(), frame);
    // The frame count alone would miss a touch that is queued for the next frame, so the input's
    // queue is checked as well.
    EXPECT_FALSE(runner.engine().system<eng::InputSystem>().pending());
  };
  refused(
      "the system's permission dialog for android.permission.WRITE_EXTERNAL_STORAGE is up; answer it with "
      "grant "
      "WRITE_EXTERNAL_STORAGE, deny WRITE_EXTERNAL_STORAGE or deny-always WRITE_EXTERNAL_STORAGE");
  // This answer is the one that brings up the app's own popup, the second kind of dialog that has
  // to block touches.
  ASSERT_TRUE(runner.Execute("deny-always WRITE_EXTERNAL_STORAGE", error)) << error;
  ASSERT_TRUE(runner.Execute("until \"popup \" 1", error)) << error;
  // The reason lists the popup's buttons by label, and `popup dismiss` as a further answer that is
  // not a button.
  refused(
      "the popup \"앱 권한 허용을 거절하셨습니다.\" is up; answer it with popup 허용하기, popup 닫기 or "
      "popup dismiss");
  // Answered, the scene takes touches again.
  ASSERT_TRUE(runner.Execute("popup 닫기", error)) << error;
  ASSERT_TRUE(runner.Execute("until \"permission.request android.permission.CAMERA\" 1", error)) << error;
  ASSERT_TRUE(runner.Execute("grant CAMERA", error)) << error;
  ASSERT_TRUE(runner.Execute("until \"scene qv_b_eng_Splash\" 1", error)) << error;
  // The same line was refused twice above, so its success shows that the block ends with the
  // dialog.
  EXPECT_TRUE(runner.Execute("touch 0 down 640 360", error)) << error;
}

TEST_F(RunnerTest, UntilLooksAtEachLineAfterTheLastMatch) {
  // The first frame writes the splash scene's line, then the saved preferences'.
  struct Case {
    const char* script;
    int code;
  };
  // The search resumes at the line after the last match, not at the next frame. In the first case
  // the limit of 0 leaves no time for later frames, so the match has to come from a line already
  // written.
  for (const Case& c : {
           Case{"until \"scene qv_b_eng_Splash\" 1\nuntil \"prefs.save\" 0\n", 0},  // later in the same frame
           Case{"until \"prefs.save\" 1\nuntil \"scene qv_b_eng_Splash\" 0.2\n", 1},  // earlier: not new
           Case{"until \"scene qv_b_eng_Splash\" 1\nuntil \"scene qv_b_eng_Splash\" 0.2\n", 1},  // matched once
       }) {
    auto r = Play(c.script);
    EXPECT_EQ(r.code, c.code) << c.script << r.trace;
  }
}

TEST_F(RunnerTest, HelpListsTheCommands) {
  auto r = Play("help\n");
  ASSERT_EQ(r.code, 0) << r.trace;
  for (const char* command : {"wait SECONDS", "tap PATH", "touch ID down|move|up X Y", "wheel NOTCHES",
                              "until PATTERN [SECONDS]", "goto SCENE", "quit"})
    EXPECT_TRUE(Has(r.trace, command)) << command;
}

}  // namespace

namespace {

class RunnerCommandTest : public ::testing::Test {
 protected:
  // The start is here and not in a constructor because ASSERT needs a function returning void.
  // When it fails, the test's body is not run.
  void SetUp() override {
    runner_ = std::make_unique<AppRunner>(testing_support::DemoOptions(dir_.path()), out_);
    std::string error;
    ASSERT_TRUE(runner_->Start(error)) << error;
  }
  // Members are destroyed in reverse order, so the runner goes first, while the stream and the
  // data folder it was given still exist.
  testing_support::TempDir dir_;
  std::ostringstream out_;
  std::unique_ptr<AppRunner> runner_;
};

TEST_F(RunnerCommandTest, CountsAndDurationsOutOfRangeFailWithTheirReasonAndRunNothing) {
  struct Case {
    const char* command;
    const char* error;
  };
  // Each reason quotes the argument as it was typed, so 1e300 is not written out in digits. The
  // values inf and nan matter because they parse as numbers, and nan compares false with both ends
  // of a range.
  for (const Case& c : {
           Case{"frames 99999999999", "frames: expected a whole count from 0 to 1000000, not 99999999999"},
           Case{"frames inf", "frames: expected a whole count from 0 to 1000000, not inf"},
           Case{"frames nan", "frames: expected a whole count from 0 to 1000000, not nan"},
           Case{"frames -1", "frames: expected a whole count from 0 to 1000000, not -1"},
           Case{"frames 2.5", "frames: expected a whole count from 0 to 1000000, not 2.5"},
           Case{"wait nan", "wait: expected seconds from 0 to 86400, not nan"},
           Case{"wait inf", "wait: expected seconds from 0 to 86400, not inf"},
           Case{"wait 1e300", "wait: expected seconds from 0 to 86400, not 1e300"},
           Case{"until \"never\" nan", "until: expected seconds from 0 to 86400, not nan"},
           Case{"until \"never\" -inf", "until: expected seconds from 0 to 86400, not -inf"},
           Case{"drag nan 10", "drag: expected X Y"},
           Case{"drag 10 1e300", "drag: expected X Y"},
           Case{"wheel inf", "wheel: expected a number of notches"},
           Case{"touch 0 down inf 1", "touch: expected X Y after 0 down"},
           Case{"touch nan down 1 1", "touch: expected a finger from 0 to 9, not nan"},
       }) {
    const int64_t frame = runner_->engine().frameCount();
    std::string error;
    EXPECT_FALSE(runner_->Execute(c.command, error)) << c.command;
    EXPECT_EQ(error, c.error) << c.command;
    // An unchanged count shows that the argument was checked before any frame ran.
    EXPECT_EQ(runner_->engine().frameCount(), frame) << c.command;
  }
  std::string error;
  ASSERT_TRUE(runner_->Execute("frames 3", error)) << error;
  ASSERT_TRUE(runner_->Execute("wait 0.5", error)) << error;
  // A frame lasts 1/60 s, so three frames and half a second make 0.05 + 0.5 = 0.55 s. Any time
  // added by the refused commands would show here too.
  EXPECT_NEAR(runner_->engine().time(), 3.0 / 60 + 0.5, 1e-6);
}

TEST_F(RunnerCommandTest, UntilMatchesInLinearTimeAndRefusesPatternsNestedTooDeep) {
  std::string error;
  // Backtracking takes hours over a line of fifty characters here; the limit is what ends it.
  EXPECT_FALSE(runner_->Execute("until (.*)*~$ 2", error));
  // Only the beginning of the message is compared; rfind from position 0 finds the text there or
  // not at all.
  EXPECT_EQ(error.rfind("until (.*)*~$: no match within 2", 0), 0u) << error;
  // The engine's clock reached the limit, so the command kept looking for the full 2 s instead of
  // giving up early.
  EXPECT_GE(runner_->engine().time(), 2 - 1e-6);

  const int64_t frame = runner_->engine().frameCount();
  // One depth is far beyond the limit and one just past it, 1001 groups. Both must give the same
  // reason.
  for (int depth : {20000, kMostPatternNesting + 1}) {
    error.clear();
    EXPECT_FALSE(
        runner_->Execute("until " + std::string(depth, '(') + "x" + std::string(depth, ')') + " 1", error));
    EXPECT_EQ(error, "bad pattern: groups nest more than 1000 deep") << depth;
  }
  EXPECT_FALSE(runner_->Execute("until \"scene (qv\" 1", error));
  EXPECT_EQ(error, "bad pattern: scene (qv (missing ): scene (qv)");
  // The count dates from before the too deep patterns, so this covers them as well as the unclosed
  // group.
  EXPECT_EQ(runner_->engine().frameCount(), frame) << "a bad pattern runs nothing";

  // At the bound, and in POSIX extended syntax.
  const int depth = kMostPatternNesting;
  // Exactly 1000 nested groups are still accepted, and the pattern must also match, here the line
  // of the saved preferences.
  ASSERT_TRUE(
      runner_->Execute("until " + std::string(depth, '(') + "prefs" + std::string(depth, ')') + " 1", error))
      << error;
  // The anchor and the digit class match the time at the start of a trace line, so patterns see
  // the whole line and not only the event.
  ASSERT_TRUE(runner_->Execute("until \"^[[:digit:].]+ (scene|http) [^ ]{3,}\" 30", error)) << error;
}

TEST_F(RunnerCommandTest, PathsNameAnyEndOfAnObjectsPathAndSayWhyNoneIsFound) {
  std::string error;
  // The books exist only in this menu, so each test path below needs it open. The last step runs
  // 60 more frames, one second, after the scene's line.
  for (const char* step : {"until \"scene qv_b_eng_Intro\" 30", "goto qv_b_eng_sub1_Menu",
                           "until \"scene qv_b_eng_sub1_Menu\" 10", "frames 60"})
    ASSERT_TRUE(runner_->Execute(step, error)) << step << ": " << error;
  const std::string train = "Canvas/ScrollView/ContentAnchor/Train/";
  struct Case {
    std::string path;
    std::string error;
  };
  // The four cases are a name shared by several objects, an inactive object, a path that begins in
  // the middle of a name and one that ends with a slash. Only whole names count, so "ook_01" does
  // not find "Book_01".
  for (const Case& c : {
           Case{"DownIcon", "DownIcon is not unique: " + train + "Book_01/Book_Front/Button/DownIcon, " +
                                train + "Book_02/Book_Front/Button/DownIcon, " + train +
                                "Book_03/Book_Front/Button/DownIcon"},
           Case{"Book_01/Book_Front/Button/PlayIcon", "Book_01/Book_Front/Button/PlayIcon is inactive: " +
                                                          train + "Book_01/Book_Front/Button/PlayIcon"},
           Case{"ook_01/Book_Front/Button/DownIcon", "no object at ook_01/Book_Front/Button/DownIcon"},
           Case{"Train/Book_01/", "no object at Train/Book_01/"},
       }) {
    const int64_t frame = runner_->engine().frameCount();
    error.clear();
    EXPECT_FALSE(runner_->Execute("tap " + c.path, error)) << c.path;
    // Only as much of the message as the case gives is compared, because the list of candidates
    // may go on after the third book.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.path;
    EXPECT_EQ(runner_->engine().frameCount(), frame) << c.path;
  }
  // The end of a path names the object: its download starts.
  ASSERT_TRUE(runner_->Execute("tap Book_01/Book_Front/Button/DownIcon", error)) << error;
  ASSERT_TRUE(runner_->Execute("until \"http GET .*qv_b_eng_sub1_book01/AssetBundleInfo\" 5", error))
      << error;
}

}  // namespace
