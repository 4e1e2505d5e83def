/*
 * Checks the life of a VideoPlayer against exact frame numbers: opening, ready, first frame,
 * pausing, seeking, the end and errors. A VideoWatcher in the scene subscribes to the player's
 * events, reacts by playing, stopping, reopening or destroying, and logs what it hears with the
 * frame it came in. The tests compare that log with the engine's trace, which tells what the
 * player did even when no listener was left to hear it. File lengths come from a catalogue:
 * VideoPlayerTest sets it in code, while VideoCatalogueTest writes it to a content folder and
 * restarts the engine on it.
 */
#include "platform/video/videoplayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/assets/registry.h"
#include "platform/video/videosystem.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Shared by the tests of this file and cleared by hand: in the VideoPlayerTest constructor, in
// RestartWith, and in loops that restart the engine per case.
std::vector<std::string> g_log;

// Entries have the form "31:end", the frame number first, so one comparison of the list checks
// both the order of the events and their timing.
void Record(const std::string& what) {
  g_log.push_back(std::to_string(Engine::Current().frameCount()) + ":" + what);
}

// Subscribes to a player as the app's screens do, and records each event with its frame.
class VideoWatcher : public Component {
 public:
  Ref<VideoPlayer> player;
  std::string file;  // opened at Start when set
  // When false the player stays ready, which leaves the play call to the test.
  bool playOnReady = true;
  std::string nextOnEnd;  // stopped and opened once when the first video ends
  bool destroyPlayerOnReady = false;

  // Subscribes before opening, so nothing that Open leads to can be missed. An empty file leaves
  // the player alone, and the test then calls Open itself.
  void Start() override {
    player->onReady.AddListener(this, &VideoWatcher::OnReady);
    player->onFirstFrameReady.AddListener(this, &VideoWatcher::OnFirstFrameReady);
    player->onError.AddListener(this, &VideoWatcher::OnError);
    player->onEnd.AddListener(this, &VideoWatcher::OnEnd);
    player->onResize.AddListener(this, &VideoWatcher::OnResize);
    if (!file.empty()) player->Open(file);
  }
  void OnReady() {
    Record("ready");
    // Returns before the play call, since the player's object has just been given up for
    // destruction.
    if (destroyPlayerOnReady) return Destroy(&player->gameObject());
    if (playOnReady) player->Play();
  }
  void OnFirstFrameReady() { Record("firstFrame"); }
  void OnError(int code, int extra) { Record("error " + std::to_string(code) + " " + std::to_string(extra)); }
  void OnResize() { Record("resize"); }
  void OnEnd() {
    Record("end");
    if (nextOnEnd.empty()) return;
    player->Stop();
    // The exchange empties nextOnEnd as it hands the name over. Without that, the end of the
    // second video would open it again, and so on without end.
    player->Open(std::exchange(nextOnEnd, ""));
  }
};

// Destroys an object in its Update of a given frame, before the players advance.
class Reaper : public Component {
 public:
  Ref<GameObject> target;
  int frame = 0;
  // Compares for equality, so it acts in a single frame and does nothing if that frame has already
  // gone by when the scene loads.
  void Update() override {
    if (Engine::Current().frameCount() == frame) Destroy(target);
  }
};

const auto kWatcher = Register<VideoWatcher>("VideoWatcher")
                          .Field("player", &VideoWatcher::player)
                          .Field("file", &VideoWatcher::file)
                          .Field("playOnReady", &VideoWatcher::playOnReady)
                          .Field("nextOnEnd", &VideoWatcher::nextOnEnd)
                          .Field("destroyPlayerOnReady", &VideoWatcher::destroyPlayerOnReady);
// Registered under a name other than the class's own: scene text has to say "VideoReaper".
const auto kReaper =
    Register<Reaper>("VideoReaper").Field("target", &Reaper::target).Field("frame", &Reaper::frame);

// a.mp4 plays 30 frames at 60 per second, b.mp4 15.
class VideoPlayerTest : public EngineTest {
 protected:
  // Sets the lengths directly, so these tests do not depend on a catalogue file. At 60 frames a
  // second, 0.5 s is the 30 frames and 0.25 s the 15 on which the expected end frames rest.
  VideoPlayerTest() {
    g_log.clear();
    engine().system<VideoSystem>().SetCatalogue({{"a.mp4", 0.5}, {"b.mp4", 0.25}});
  }
  // A player "Video" watched from "Screen"; extra objects may follow.
  void Load(const std::string& watcherFields, const std::string& more = "") {
    // Both arguments are pasted into the JSON as they are. The watcher fields follow a comma and
    // so must not be empty, and extra objects have to bring their own leading comma.
    LoadSceneText(R"([{"name": "Video", "components": [{"type": "VideoPlayer"}]},
                      {"name": "Screen", "components": [{"type": "VideoWatcher", "fields":
                        {"player": {"ref": "Video"}, )" +
                  watcherFields + "}}]}" + more + "]");
  }
  // Looks the object up on each call, so it stays usable in lambdas that run after a restart has
  // replaced the scene.
  VideoPlayer& player() { return *Obj("Video").GetComponent<VideoPlayer>(); }
  // The player's trace lines with their time stamps.
  std::vector<std::string> VideoLines() const {
    std::vector<std::string> out;
    for (auto& l : engine_->trace().lines())
      if (l.find(" video.") != std::string::npos) out.push_back(l);
    return out;
  }
  // Gives the same events without time stamps, for tests that care about order alone. Pass a mark
  // to leave out what happened before it.
  std::vector<std::string> VideoEvents(size_t from = 0) const {
    return EventsOf({"video.open", "video.play", "video.pause", "video.stop", "video.end"}, from);
  }
};

TEST_F(VideoPlayerTest, ReadyFirstFrameAndEndArriveOnTheirFrames) {
  Load(R"("file": "a.mp4")");  // opened in Start, frame 0
  // Runs frames 0 to 16. Play was called at frame 1, in the ready event, so by frame 16 the video
  // has advanced 15 frames, half of its 30.
  Step(17);
  EXPECT_EQ(player().state(), VideoState::Playing);
  EXPECT_DOUBLE_EQ(player().time(), 15.0 / 60.0);  // advancing from frame 2 on
  EXPECT_FLOAT_EQ(player().positionFraction(), 0.5f);
  EXPECT_EQ(player().lengthMs(), 500);
  Step(23);
  // The end falls on frame 31, the play at frame 1 plus 30 frames; the trace below gives the same
  // moment as 0.517 s.
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:ready", "2:resize", "2:firstFrame", "31:end"}));
  EXPECT_EQ(VideoLines(),
            (std::vector<std::string>{"0.000 video.open a.mp4", "0.017 video.play", "0.517 video.end"}));
  EXPECT_EQ(player().state(), VideoState::End);
  EXPECT_DOUBLE_EQ(player().time(), 0.5);
  EXPECT_FLOAT_EQ(player().positionFraction(), 1.0f);
}

TEST_F(VideoPlayerTest, PauseKeepsTheTimeAndPushesTheEndBack) {
  Load(R"("file": "a.mp4")");
  Step(11);
  EXPECT_DOUBLE_EQ(player().time(), 9.0 / 60.0);  // as of frame 10, played from frame 1
  // A call between two steps counts as made at the time of the frame about to run. The pause
  // therefore adds the stretch since frame 10 to the time, rather than dropping it.
  player().Pause();                               // at the time of frame 11
  EXPECT_DOUBLE_EQ(player().time(), 10.0 / 60.0) << "brought up to the pause";
  Step(20);
  EXPECT_EQ(player().state(), VideoState::Paused);
  EXPECT_DOUBLE_EQ(player().time(), 10.0 / 60.0);
  player().Play();  // at the time of frame 31
  Step(30);
  // 10 of the 30 frames had been played at the pause, and play resumed at frame 31, so the end
  // comes at 31 + 20 = 51. The paused frames count for nothing.
  EXPECT_EQ(g_log.back(), "51:end");  // 20 frames of playing left
  EXPECT_EQ(VideoEvents(), (std::vector<std::string>{"video.open a.mp4", "video.play", "video.pause",
                                                     "video.play", "video.end"}));
}

TEST_F(VideoPlayerTest, StopGoesBackToTheStartAndPlayBeginsAgain) {
  Load(R"("file": "a.mp4")");
  Step(11);
  player().Stop();
  EXPECT_EQ(player().state(), VideoState::Stopped);
  EXPECT_EQ(player().time(), 0.0);
  EXPECT_EQ(player().positionFraction(), 0.0f);
  Step(5);
  EXPECT_EQ(player().time(), 0.0);
  // Frames 0 to 15 have run, so this play belongs to frame 16 and the full 30 frames end at 46.
  // Had the stop kept the time, the end would come earlier.
  player().Play();
  Step(40);
  // The full length again; the first frame of a file comes once.
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:ready", "2:resize", "2:firstFrame", "46:end"}));

  // After the end: stop, seek half way, play: the second half plays.
  player().Stop();
  // The seek is made while stopped and must survive the play call. That call falls on frame 56,
  // and the remaining 15 frames end at 71.
  player().SetPositionFraction(0.5f);
  EXPECT_DOUBLE_EQ(player().time(), 0.25);
  player().Play();
  Step(20);
  EXPECT_EQ(g_log.back(), "71:end");
  EXPECT_EQ(VideoEvents(),
            (std::vector<std::string>{"video.open a.mp4", "video.play", "video.stop", "video.play",
                                      "video.end", "video.stop", "video.play", "video.end"}));
}

TEST_F(VideoPlayerTest, PlayAfterTheEndStartsFromTheBeginning) {
  Load(R"("file": "b.mp4")");
  Step(20);
  ASSERT_EQ(player().state(), VideoState::End);
  // Needs no Stop first. The video ended at frame 16 and this call belongs to frame 20, which
  // shows time 0; the first advance is seen in frame 21.
  player().Play();
  Step(1);
  EXPECT_DOUBLE_EQ(player().time(), 0.0) << "the frame of the play";
  Step(1);
  EXPECT_DOUBLE_EQ(player().time(), 1.0 / 60.0);
}

TEST_F(VideoPlayerTest, AFileOpenedFromTheEndEventIsReadyNextFrame) {
  Load(R"("file": "a.mp4", "nextOnEnd": "b.mp4")");
  Step(60);
  // The second file is opened inside the end event of frame 31, is ready and played in 32, and
  // ends 15 frames later in 47. Its own resize and first frame events arrive as for a file opened
  // from scratch.
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:ready", "2:resize", "2:firstFrame", "31:end", "32:ready",
                                             "33:resize", "33:firstFrame", "47:end"}));
  EXPECT_EQ(VideoEvents(),
            (std::vector<std::string>{"video.open a.mp4", "video.play", "video.end", "video.stop",
                                      "video.open b.mp4", "video.play", "video.end"}));
}

TEST_F(VideoPlayerTest, UnknownFileGivesTheErrorEventNextFrame) {
  Load(R"("file": "missing.mp4")");
  Step(1);
  EXPECT_EQ(player().state(), VideoState::Opening);
  EXPECT_TRUE(g_log.empty());
  Step(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:error 1 0"}));
  EXPECT_EQ(player().state(), VideoState::Error);
  // Play after the failure must stay without effect: no further entry in the log and no play in
  // the trace.
  player().Play();
  Step(10);
  EXPECT_EQ(g_log.size(), 1u);
  EXPECT_EQ(VideoEvents(), (std::vector<std::string>{"video.open missing.mp4"}));
  // A file that is not in the catalogue is the listener's business, told through onError; it does
  // not count as an engine error in the trace.
  EXPECT_TRUE(EventsOf({"error"}).empty());
}

TEST_F(VideoPlayerTest, CallsThatDoNotApplyChangeNothing) {
  // Each case first brings the player into a state with reach, then makes the one call under test
  // with act.
  struct Case {
    const char* name;
    std::function<void()> reach;
    std::function<void(VideoPlayer&)> act;
  };
  auto open = [this] { player().Open("a.mp4"); };
  auto ready = [this] {
    player().Open("a.mp4");
    Step(1);
  };
  auto playing = [this, ready] {
    ready();
    player().Play();
    Step(3);
  };
  const std::vector<Case> cases = {
      {"play while opening", open, [](VideoPlayer& p) { p.Play(); }},
      {"pause while opening", open, [](VideoPlayer& p) { p.Pause(); }},
      {"seek while opening", open, [](VideoPlayer& p) { p.SetPositionFraction(0.5f); }},
      {"pause when ready", ready, [](VideoPlayer& p) { p.Pause(); }},
      {"play while playing", playing, [](VideoPlayer& p) { p.Play(); }},
      {"pause while paused",
       [this, playing] {
         playing();
         player().Pause();
       },
       [](VideoPlayer& p) { p.Pause(); }},
      {"stop while stopped",
       [this, playing] {
         playing();
         player().Stop();
       },
       [](VideoPlayer& p) { p.Stop(); }},
      {"play after an error",
       [this] {
         player().Open("missing.mp4");
         Step(1);
       },
       [](VideoPlayer& p) { p.Play(); }},
      {"stop with nothing open", [] {}, [](VideoPlayer& p) { p.Stop(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Has to follow each Restart and come before the file is opened. The file "missing.mp4" stays
    // out of it on purpose, as one case needs an open that fails.
    engine().system<VideoSystem>().SetCatalogue({{"a.mp4", 0.5}});
    Load(R"("playOnReady": false)");
    c.reach();
    // Snapshot and check have no frame between them, so a difference in state or time can come
    // only from the call itself. The mark likewise leaves out the trace events made on the way to
    // the state.
    const VideoState state = player().state();
    const double time = player().time();
    const size_t mark = Mark();
    c.act(player());
    EXPECT_EQ(player().state(), state);
    EXPECT_EQ(player().time(), time);
    EXPECT_TRUE(VideoEvents(mark).empty());
  }
}

TEST_F(VideoPlayerTest, StopWhileOpeningCancelsTheOpen) {
  Load(R"("playOnReady": false)");
  player().Open("a.mp4");
  player().Stop();
  Step(5);
  EXPECT_TRUE(g_log.empty());
  // The player is back to Idle, not Stopped, as there was no opened video to return to the start
  // of. The trace still holds the stop.
  EXPECT_EQ(player().state(), VideoState::Idle);
  EXPECT_EQ(VideoEvents(), (std::vector<std::string>{"video.open a.mp4", "video.stop"}));
}

TEST_F(VideoPlayerTest, EventsOfAGoneObjectAreNotDelivered) {
  struct Case {
    const char* name;
    std::string watcher;  // watcher fields
    std::string reap;     // object destroyed, empty for none
    int frame;            // in this frame's Update
    std::vector<std::string> log;
    bool ends;  // the video still ends (trace)
  };
  // Destroying the player silences the video altogether, even in frame 31 where it would have
  // ended. Destroying only the watcher leaves the video running to its end, so the trace has the
  // end while the log does not.
  const std::vector<Case> cases = {
      {"player destroyed before ready", R"("file": "a.mp4")", "Video", 1, {}, false},
      {"player destroyed while playing",
       R"("file": "a.mp4")",
       "Video",
       10,
       {"1:ready", "2:resize", "2:firstFrame"},
       false},
      {"player destroyed in the frame it ends",
       R"("file": "a.mp4")",
       "Video",
       31,
       {"1:ready", "2:resize", "2:firstFrame"},
       false},
      {"watcher destroyed while playing",
       R"("file": "a.mp4")",
       "Screen",
       10,
       {"1:ready", "2:resize", "2:firstFrame"},
       true},
      {"watcher destroyed in the frame the video ends",
       R"("file": "a.mp4")",
       "Screen",
       31,
       {"1:ready", "2:resize", "2:firstFrame"},
       true},
      {"ready listener destroys the player",
       R"("file": "a.mp4", "destroyPlayerOnReady": true)",
       "",
       0,
       {"1:ready"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    g_log.clear();
    engine().system<VideoSystem>().SetCatalogue({{"a.mp4", 0.5}});
    // Starts with a comma because Load appends it after the watcher's object. With nothing to
    // reap, the scene gets no reaper at all.
    std::string reaper = c.reap.empty()
                             ? ""
                             : R"(, {"name": "Reaper", "components": [{"type": "VideoReaper", "fields":
                                               {"target": {"ref": ")" +
                                   c.reap + R"("}, "frame": )" + std::to_string(c.frame) + "}}]}";
    Load(c.watcher, reaper);
    Step(40);
    EXPECT_EQ(g_log, c.log);
    EXPECT_EQ(!EventsOf({"video.end"}).empty(), c.ends);
    EXPECT_TRUE(EventsOf({"error"}).empty());
  }
}

TEST_F(VideoPlayerTest, AnInactivePlayerHoldsItsEvents) {
  Load(R"("file": "a.mp4")");
  GameObject& video = Obj("Video");
  video.SetActive(false);
  // The watcher is still active and opens the file in frame 0, so ready would be due in frame 1.
  // It is held back through frame 4 and delivered in frame 5, the first one with the player active
  // again.
  Step(5);
  EXPECT_TRUE(g_log.empty());
  video.SetActive(true);
  Step(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"5:ready"}));
}

// ---- the catalogue file ----

class VideoCatalogueTest : public EngineTest {
 protected:
  // A run whose content root holds the given catalogue text (none when null).
  void RestartWith(const char* catalogue) {
    namespace fs = std::filesystem;
    std::string root = dir_.path() + "/content";
    // The folder is shared by the runs of one test. Clearing it keeps an earlier case's catalogue
    // from standing in where the file is meant to be absent.
    fs::remove_all(root);
    fs::create_directories(root + "/videos");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the restart reads it.
    if (catalogue) std::ofstream(root + "/videos/videos.json") << catalogue;
    // Works on a copy, which leaves the fixture's own settings with their content root unchanged.
    eng::EngineSettings s = settings_;
    s.contentRoot = root;
    Restart(s);
    g_log.clear();
    LoadSceneText(R"([{"name": "Video", "components": [{"type": "VideoPlayer"}]},
                      {"name": "Screen", "components": [{"type": "VideoWatcher", "fields":
                        {"player": {"ref": "Video"}, "file": "a.mp4", "playOnReady": false}}]}])");
  }
};

TEST_F(VideoCatalogueTest, LengthsComeFromTheContentFile) {
  RestartWith(R"({"videos": [{"name": "a.mp4", "length": 150.5}, {"name": "b.mp4", "length": 2}]})");
  Step(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:ready"}));
  // Lengths are given in seconds and may be fractional: 150.5 becomes 150500 ms.
  EXPECT_EQ(Obj("Video").GetComponent<VideoPlayer>()->lengthMs(), 150500);
  EXPECT_TRUE(EventsOf({"error"}).empty());
}

TEST_F(VideoCatalogueTest, ABadCatalogueIsReportedAndEveryOpenFails) {
  // Pairs a catalogue text with a piece of the message it must cause; entries are counted from 0.
  // One bad entry spoils the whole file: in the last case the first "a.mp4" is well formed, yet
  // opening it fails.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {nullptr, "cannot read the video catalogue"},
      {"{\"videos\": [", "parse"},
      {R"({"files": []})", "expected {\"videos\""},
      {R"({"videos": [{"name": "a.mp4"}]})", "videos[0]: expected a length"},
      {R"({"videos": [{"name": "b.mp4", "length": 1}, {"length": 1}]})", "videos[1]: expected a file name"},
      {R"({"videos": [{"name": "a.mp4", "length": 0}]})", "videos[0]: the length must be above 0"},
      {R"({"videos": [{"name": "a.mp4", "length": 1}, {"name": "a.mp4", "length": 2}]})",
       "videos[1]: 'a.mp4' is listed twice"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(why);
    RestartWith(text);
    Step(2);
    // To the listener this looks the same as an unknown file. The reason is found only in the
    // single engine error, which has to name the system, the file and the fault.
    EXPECT_EQ(g_log, (std::vector<std::string>{"1:error 1 0"}));
    auto errors = EventsOf({"error"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("VideoSystem: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("videos.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(why), std::string::npos) << errors[0];
  }
}

// Reads the catalogue from the source tree and needs no engine. The names are built here a second
// time, so a video added to or dropped from the catalogue has to be changed here as well.
TEST(VideoDemoContent, TheCatalogueListsEveryVideoTheAppOpens) {
  auto lengths = VideoSystem::ReadCatalogue(std::string(QV_SOURCE_DIR) + "/assets/videos/videos.json");
  std::vector<std::string> names = {"qv_b_eng_intro.mp4", "qv_b_eng_titleSong.mp4"};
  for (int i = 1; i <= 10; ++i) {
    char song[64], chant[64];
    std::snprintf(song, sizeof song, "qv_b_eng_mg_song%02d_1M.mp4", i);
    std::snprintf(chant, sizeof chant, "qv_b_eng_chant%02d_1M.mp4", i);
    names.push_back(song);
    names.push_back(chant);
  }
  for (auto& n : names) {
    // Must stop the test on a missing name: the lookup by brackets on the next line would insert
    // it with length 0 and so distort the size compared at the end.
    ASSERT_TRUE(lengths.count(n)) << n;
    EXPECT_LE(lengths[n], 10.0) << n << " should be short enough to play through in a scenario";
  }
  // Together with the loop this makes the two sets equal: 2 names plus 10 pairs, 22 in all, and no
  // entry beyond them.
  EXPECT_EQ(lengths.size(), names.size());
}

}  // namespace
