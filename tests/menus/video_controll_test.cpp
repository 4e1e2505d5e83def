// The video screen: the total time, the end of a single video and of a list, the bars and their
// one auto-hide, the seek bar, the portrait fit, the sound toggle and the way back.
#include "menus/Video_Controll.h"

#include <gtest/gtest.h>

#include <map>

#include "menus/menu_fixture.h"
#include "platform/video/videosystem.h"

using testing_support::MenuTest;
using VT = DataManager::VideoType;

namespace {

// Gives 21 videos the same length in seconds: the title song, ten songs and ten chants, with
// two-digit numbers as in song04.
std::map<std::string, double> Catalogue(double each) {
  std::map<std::string, double> c{{"qv_b_eng_titleSong.mp4", each}};
  for (int i = 1; i <= 10; ++i) {
    char song[64], chant[64];
    std::snprintf(song, sizeof song, "qv_b_eng_mg_song%02d_1M.mp4", i);
    std::snprintf(chant, sizeof chant, "qv_b_eng_chant%02d_1M.mp4", i);
    c[song] = c[chant] = each;
  }
  return c;
}

// Opens the video screen with chosen app-state fields and measures times from the moment playing
// begins, because the bars' auto-hide counts from there.
class VideoScreenTest : public MenuTest {
 protected:
  // The screen as the menus leave it; `each` is the length of every video.
  void Open(VT type, const std::string& url, bool playAll = false, double each = 4) {
    Launch(eng::RuntimePlatform::Android, false);
    // The fields are set once the intro scene is up and before the video scene loads, because the
    // screen picks its file from them when it opens.
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
    engine().system<eng::VideoSystem>().SetCatalogue(Catalogue(each));
    dm().currentVideoType = type;
    dm().videoUrl = url;
    // Both list flags are set together; the video type decides which list is played.
    dm().isSongPlayList = dm().isChantPlayList = playAll;
    dm().backSceneName = "qv_b_eng_sub2_Menu";
    eng::SceneManager::LoadScene("qv_b_eng_Video");
  }
  void OpenPlaying(VT type = VT::Song, const std::string& url = "qv_b_eng_mg_song04_1M.mp4",
                   double each = 4) {
    Open(type, url, false, each);
    ASSERT_TRUE(RunUntil("^[0-9.]+ video.play$", 1));
    // Taken in the frame that logged the play event. It is the zero point for RunTo.
    readyAt_ = engine().time();
  }
  // Searched on each call, since every opening creates a new screen.
  Video_Controll& vc() { return *eng::FindObjectOfType<Video_Controll>(); }
  eng::VideoPlayer& player() { return *vc().m_srcVideo; }
  float TopY() { return vc().topUI->localPosition.y; }
  float BottomY() { return vc().bottomUI->localPosition.y; }
  bool Shown(const eng::Ref<eng::Button>& b) { return b->gameObject().activeSelf(); }
  // Runs until the simulated time since ready.
  void RunTo(double sinceReady) { RunFor(readyAt_ + sinceReady - engine().time()); }
  double readyAt_ = 0;
};

TEST(VideoTimeText, MinutesAndSecondsOfTheLengthRoundedToEvenSeconds) {
  struct Case {
    int64_t ms;
    const char* text;
  };
  // Halves go to the even second: 150.5 s becomes 150 (02:30) and 151.5 s becomes 152 (02:32).
  // Hours are dropped: 3599.5 s rounds to 3600, a full hour, and shows 00:00, while 3725 s is 1 h
  // 2 min 5 s and shows 02:05.
  const Case cases[] = {{185000, "03:05"},  {150500, "02:30"}, {151500, "02:32"}, {3599500, "00:00"},
                        {3725000, "02:05"}, {0, "00:00"},      {59499, "00:59"}};
  for (const Case& c : cases) EXPECT_EQ(Video_Controll::TimeText(c.ms), c.text) << c.ms;
}

TEST_F(VideoScreenTest, ReadyShowsTheTotalTimeAndPlaysAtTheToggleVolume) {
  Open(VT::Song, "qv_b_eng_mg_song04_1M.mp4", false, 185);
  // Until the first frame is ready the picture is fully transparent and the play button does not
  // respond, so nothing can be started too early.
  EXPECT_EQ(vc().rawImage->color, (eng::Color{1, 1, 1, 0}));
  EXPECT_FALSE(vc().playBtn->interactable);
  ASSERT_TRUE(RunUntil("^[0-9.]+ video.open qv_b_eng_mg_song04_1M.mp4$", 1));
  ASSERT_TRUE(RunUntil("^[0-9.]+ log OnFirstFrameReady$", 1));
  // 185 s is 3 * 60 + 5.
  EXPECT_EQ(vc().totalTime->text, "03:05");
  EXPECT_TRUE(vc().isPlay);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_EQ(vc().rawImage->color, eng::Color::white());
  EXPECT_TRUE(vc().playBtn->interactable);
  EXPECT_TRUE(vc().pauseBtn->interactable);
  EXPECT_TRUE(Shown(vc().pauseBtn));
  EXPECT_FALSE(Shown(vc().playBtn));
  EXPECT_EQ(player().volume(), 1.f);
}

// In play-all mode the list's first entry opens whatever the url says. Type None opens nothing,
// even with a valid url.
TEST_F(VideoScreenTest, FileComesFromTheVideoFields) {
  struct Case {
    VT type;
    const char* url;
    bool playAll;
    const char* opened;  // empty: nothing
  };
  const Case cases[] = {
      {VT::Title, "qv_b_eng_titleSong.mp4", false, "qv_b_eng_titleSong.mp4"},
      {VT::Song, "qv_b_eng_mg_song04_1M.mp4", false, "qv_b_eng_mg_song04_1M.mp4"},
      {VT::Song, "qv_b_eng_mg_song04_1M.mp4", true, "qv_b_eng_mg_song01_1M.mp4"},
      {VT::Chant, "qv_b_eng_chant07_1M.mp4", false, "qv_b_eng_chant07_1M.mp4"},
      {VT::Chant, "qv_b_eng_chant07_1M.mp4", true, "qv_b_eng_chant01_1M.mp4"},
      {VT::None, "qv_b_eng_chant07_1M.mp4", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Open(c.type, c.url, c.playAll);
    RunFor(0.5);
    std::vector<std::string> expected;
    // An empty name means that no open event may appear, so the expected list stays empty.
    if (*c.opened) expected.push_back(std::string("video.open ") + c.opened);
    EXPECT_EQ(EventsOf({"video.open"}), expected);
    EXPECT_EQ(Shown(vc().backBtn), c.type != VT::Title) << "the title song has no back button";
  }
}

TEST_F(VideoScreenTest, SingleSongEndShowsThePopupAndTheBarsAtOnce) {
  OpenPlaying(VT::Song, "qv_b_eng_mg_song04_1M.mp4", 4);
  // The bars start to leave at 3 s and are gone by 3.7 s, shortly before the 4 s song ends. The
  // end therefore has to bring them back from 495 to 360.
  RunTo(3.7);
  ASSERT_FLOAT_EQ(TopY(), 495);  // hidden 3 s after ready
  ASSERT_TRUE(RunUntil("video.end", 1));
  EXPECT_FLOAT_EQ(TopY(), 360);
  EXPECT_FLOAT_EQ(BottomY(), -360);
  EXPECT_FALSE(vc().isHide);
  EXPECT_TRUE(vc().endPopup->activeSelf());
  EXPECT_TRUE(Shown(vc().playBtn));
  EXPECT_FALSE(Shown(vc().pauseBtn));
  EXPECT_FALSE(vc().isPlay);
  EXPECT_EQ(player().state(), eng::VideoState::Stopped);
  EXPECT_EQ(vc().m_srcSlider->value(), 0.f);
  EXPECT_EQ(vc().enBar->value(), 0.f);
  // Twice the usual 3 s wait, so an auto-hide started by the end would have shown.
  RunFor(6);
  EXPECT_FLOAT_EQ(TopY(), 360) << "no auto-hide after the end";

  size_t mark = Mark();
  // The stopped player starts again from 0, the popup closes, and the next end opens it again.
  vc().TouchPlayPauseBtn();  // the popup's replay
  EXPECT_EQ(EventsOf({"video.play", "sound.play"}, mark),
            (std::vector<std::string>{"video.play", "sound.play BtnSnd 1.00 once"}));
  EXPECT_FALSE(vc().endPopup->activeSelf());
  EXPECT_EQ(player().time(), 0.0);
  EXPECT_TRUE(vc().isPlay);
  ASSERT_TRUE(RunUntil("video.end", 5));
  EXPECT_TRUE(vc().endPopup->activeSelf());
}

TEST_F(VideoScreenTest, PlayListWrapsFromTheTenthEntryToTheFirst) {
  for (VT type : {VT::Song, VT::Chant}) {
    const bool songs = type == VT::Song;
    SCOPED_TRACE(songs ? "songs" : "chants");
    Open(type, "ignored.mp4", true, 0.25);
    std::vector<std::string> expected;
    // Eleven opens: the ten entries and then the first again, which only a wrap after the tenth
    // can give.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) {
      char name[64];
      std::snprintf(name, sizeof name,
                    songs ? "video.open qv_b_eng_mg_song%02d_1M.mp4" : "video.open qv_b_eng_chant%02d_1M.mp4",
                    i);
      expected.push_back(name);
    }
    for (size_t n = 0; n < expected.size(); ++n) ASSERT_TRUE(RunUntil("video.open", 2)) << n;
    EXPECT_EQ(EventsOf({"video.open"}), expected);
    // Eleven videos were opened but only ten have ended; the eleventh is just starting.
    EXPECT_EQ(Count("^video.end$"), 10);
    EXPECT_EQ(vc().currentPlayVideoIndex, 0);
    EXPECT_FALSE(vc().endPopup->activeSelf());
    // Long enough for the video to get ready, yet shorter than its 0.25 s length, so it must still
    // be playing.
    RunFor(0.2);
    EXPECT_TRUE(player().isPlaying()) << "its ready event plays it";
  }
}

TEST_F(VideoScreenTest, PortraitScreenScalesThePicture) {
  OpenPlaying();
  EXPECT_EQ(vc().videoUI->localScale, eng::Vec3(1, 1, 1));
  services().screenWidth = 1080;
  services().screenHeight = 1920;
  Step();
  // Width over height, 1080 / 1920 = 0.5625, applied to all three axes. In landscape the scale
  // goes back to 1 rather than growing.
  EXPECT_FLOAT_EQ(vc().videoUI->localScale.x, 0.5625f);
  EXPECT_EQ(vc().videoUI->localScale, eng::Vec3(0.5625f, 0.5625f, 0.5625f));
  services().screenWidth = 1920;
  services().screenHeight = 1080;
  Step();
  EXPECT_EQ(vc().videoUI->localScale, eng::Vec3(1, 1, 1));
}

// Only Main and the sub2 and sub3 menus lead anywhere. The log shows the part after the last
// underscore, which is Menu for sub1 as well, so that part alone does not decide the way.
TEST_F(VideoScreenTest, WayBackGoesWhereTheBackSceneSaysAfterTheClick) {
  struct Case {
    const char* back;
    const char* next;  // empty: stays
    const char* lastPart;
  };
  const Case cases[] = {{"qv_b_eng_Main", "qv_b_eng_Main", "Main"},
                        {"qv_b_eng_sub2_Menu", "qv_b_eng_sub2_Menu", "Menu"},
                        {"qv_b_eng_sub3_Menu", "qv_b_eng_sub3_Menu", "Menu"},
                        {"qv_b_eng_sub1_Menu", "", "Menu"},
                        {"qv_b_eng_Video", "", "Video"},
                        {"qv_b", "", "b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back);
    OpenPlaying();
    dm().backSceneName = c.back;
    // Preset to a known value, so that a back scene that leads nowhere can be seen to leave it
    // alone.
    dm().nextSceneName = "qv_b_eng_Video";
    size_t mark = Mark();
    Tap("VideoCanvas/TopUI/BackBtn");
    EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{"sound.play BtnSnd 1.00 once"});
    // The action waits for the click to finish: nothing at 0.3 s, done by 0.5 s.
    RunFor(0.3);
    EXPECT_FALSE(HasEvent("sssss", mark)) << "after the click's length";
    RunFor(0.2);
    EXPECT_TRUE(HasEvent(std::string("^log sssss: ") + c.lastPart + "$", mark));
    // The change goes through the loading scene, and nextSceneName tells where it leads from
    // there.
    EXPECT_EQ(HasEvent("^log Load Scene: qv_b_eng_Loading$", mark), *c.next != 0);
    EXPECT_EQ(dm().nextSceneName, *c.next ? c.next : "qv_b_eng_Video");
  }
}

TEST_F(VideoScreenTest, VolumeFollowsTheSoundToggle) {
  OpenPlaying();
  EXPECT_EQ(player().volume(), 1.f);
  Tap("VideoCanvas/TopUI/SoundBtn");
  EXPECT_EQ(player().volume(), 0.f);
  EXPECT_TRUE(dm().isMute);
  player().SetVolume(1);  // anything else that sets it is overruled in the next frame
  Step();
  EXPECT_EQ(player().volume(), 0.f);
  Tap("VideoCanvas/TopUI/SoundBtn");
  EXPECT_EQ(player().volume(), 1.f);

  // Sound stored off: the video starts silent.
  Launch(eng::RuntimePlatform::Android, false);
  ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
  // Stored before the video scene loads, so the volume must already be 0 at the play event, and it
  // must stay 0 in the frames after.
  dm().SaveIsMute_PP(true);
  dm().currentVideoType = VT::Title;
  dm().videoUrl = "qv_b_eng_titleSong.mp4";
  eng::SceneManager::LoadScene("qv_b_eng_Video");
  ASSERT_TRUE(RunUntil("video.play", 1));
  EXPECT_EQ(player().volume(), 0.f);
  RunFor(0.5);
  EXPECT_EQ(player().volume(), 0.f);
}

// A play after a stop restarts the auto-hide once: the bars hide 3 s later and stay hidden.
TEST_F(VideoScreenTest, PlayAfterAStopLeavesOneAutoHide) {
  // At 60 s the song cannot end during the test and bring the bars back by itself.
  OpenPlaying(VT::Song, "qv_b_eng_mg_song04_1M.mp4", 60);
  RunTo(1);
  vc().StopVideo();
  EXPECT_FLOAT_EQ(TopY(), 360);
  // The timer of the first play would have run out 3 s after ready, within this wait, so the stop
  // must have cancelled it.
  RunFor(4);
  EXPECT_FLOAT_EQ(TopY(), 360) << "stopped: no auto-hide";
  double played = engine().time();
  vc().TouchPlayPauseBtn();
  ASSERT_TRUE(player().isPlaying());
  RunFor(2.9);
  EXPECT_FLOAT_EQ(TopY(), 360);
  // Now 3.6 s after the play: the 3 s wait plus the time the bars need to travel.
  RunFor(0.7);
  EXPECT_FLOAT_EQ(TopY(), 495);
  EXPECT_FLOAT_EQ(BottomY(), -495);
  EXPECT_TRUE(vc().isHide);
  // Runs on to 9 s after the play. A leftover second timer would have moved the bars again by
  // then.
  RunFor(played + 9 - engine().time());
  EXPECT_FLOAT_EQ(TopY(), 495) << "no second timer shows them again";
  EXPECT_TRUE(vc().isHide);
}

TEST_F(VideoScreenTest, TapOnThePictureHidesAtOnceAndShowsUntilThreeSecondsAfterArriving) {
  OpenPlaying(VT::Song, "qv_b_eng_mg_song04_1M.mp4", 60);
  // One second in, well before the auto-hide at 3 s, so the tap is what hides the bars.
  RunTo(1);
  Tap("VideoCanvas/TouchArea");
  RunFor(0.6);
  EXPECT_FLOAT_EQ(TopY(), 495);
  RunFor(5);
  EXPECT_FLOAT_EQ(TopY(), 495) << "hidden by hand: no auto-show";
  double shown = engine().time();
  Tap("VideoCanvas/TouchArea");
  RunFor(shown + 0.6 - engine().time());
  EXPECT_FLOAT_EQ(TopY(), 360);
  // Counted from the tap, the bars would already be leaving at 3.0 s. They are still in place at
  // 3.4 s and gone by 4.2 s, so the 3 s begin only after their way in.
  RunFor(shown + 3.4 - engine().time());
  EXPECT_FLOAT_EQ(TopY(), 360) << "the wait starts when the bars have arrived";
  RunFor(shown + 4.2 - engine().time());
  EXPECT_FLOAT_EQ(TopY(), 495);
}

TEST_F(VideoScreenTest, SeekBarHoldsTheSliderAndSeeksOnTheFirstDragAndTheRelease) {
  OpenPlaying(VT::Song, "qv_b_eng_mg_song04_1M.mp4", 100);
  // Half a second before the auto-hide is due, so the press has to hold it off.
  RunTo(2.5);
  auto& input = engine().system<eng::InputSystem>();
  // The seek bar spans screen x 290 to 1090 at y 70 (the bottom bar's centre at -360).
  auto at = [](float fraction) { return eng::Vec2(290 + 800 * fraction, 70); };
  size_t mark = Mark();
  input.PressAt(at(0.25f));
  Step();
  EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{"sound.play BtnSnd 1.00 once"});
  EXPECT_FALSE(vc().m_bUpdate);
  // One second of a 100 s video moves playback by only 0.01, to roughly 0.035. A slider still
  // following it would be far from 0.25.
  RunFor(1);
  EXPECT_FLOAT_EQ(vc().m_srcSlider->value(), 0.25f) << "the slider stays under the finger";
  input.MoveTo(at(0.5f));
  Step();
  EXPECT_NEAR(player().positionFraction(), 0.5f, 0.01f) << "the first drag seeks";
  // The player stays near 0.5 while the bars already show 0.75; the release then takes the player
  // there.
  input.MoveTo(at(0.75f));
  Step();
  EXPECT_NEAR(player().positionFraction(), 0.5f, 0.01f) << "later drags move only the bars";
  EXPECT_FLOAT_EQ(vc().enBar->value(), 0.75f);
  RunFor(4);
  EXPECT_FLOAT_EQ(TopY(), 360) << "no auto-hide while the finger is down";
  double released = engine().time();
  input.Release();
  Step();
  EXPECT_NEAR(player().positionFraction(), 0.75f, 0.001f);
  EXPECT_TRUE(vc().m_bUpdate);
  // The auto-hide starts afresh at the release: bars in place at 2.9 s, hidden by 3.6 s.
  RunFor(released + 2.9 - engine().time());
  EXPECT_FLOAT_EQ(TopY(), 360);
  RunFor(0.7);
  EXPECT_FLOAT_EQ(TopY(), 495);

  // With the bars back, a second drag does not seek until the finger is lifted.
  Tap("VideoCanvas/TouchArea");
  RunFor(0.6);
  input.PressAt(at(0.1f));
  Step();
  input.MoveTo(at(0.3f));
  Step();
  float during = player().positionFraction();
  // Playback has simply gone on from 0.75, so neither the press at 0.1 nor the drag to 0.3 has
  // moved it.
  EXPECT_GT(during, 0.75f);
  input.Release();
  Step();
  EXPECT_NEAR(player().positionFraction(), 0.3f, 0.001f);
}

// With no app-state object the screen falls back to the title song, but it shows the back button
// and no end popup, the reverse of the title song opened from the app.
TEST_F(VideoScreenTest, WithoutTheAppStateTheTitleSongPlaysAndEndsWithoutPopup) {
  OpenAlone("qv_b_eng_Video");
  engine().system<eng::VideoSystem>().SetCatalogue(Catalogue(1));
  ASSERT_TRUE(RunUntil("video.end", 3));
  EXPECT_EQ(EventsOf({"video.open"}), std::vector<std::string>{"video.open qv_b_eng_titleSong.mp4"});
  EXPECT_TRUE(Shown(vc().backBtn));
  EXPECT_FALSE(vc().endPopup->activeSelf());
  size_t mark = Mark();
  Tap("VideoCanvas/TopUI/BackBtn");
  // Twice the half second in which the way back acts otherwise, so its absence is certain.
  RunFor(1);
  EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{"sound.play BtnSnd 1.00 once"});
  EXPECT_FALSE(HasEvent("sssss", mark)) << "without the app-state object the back action does nothing";
  EXPECT_FALSE(HasEvent("^error ", 0));
}

TEST_F(VideoScreenTest, TitleSongEndShowsThePopup) {
  OpenPlaying(VT::Title, "qv_b_eng_titleSong.mp4", 1);
  ASSERT_TRUE(RunUntil("video.end", 2));
  EXPECT_TRUE(vc().endPopup->activeSelf());
}

TEST_F(VideoScreenTest, DestroyedScreenStopsItsPlayer) {
  OpenPlaying();
  // Held separately, because once the screen is destroyed it can no longer be used to reach the
  // player.
  eng::Ref<eng::VideoPlayer> p = vc().m_srcVideo;
  eng::Destroy(eng::FindObjectOfType<Video_Controll>());
  Step();
  EXPECT_EQ(p->state(), eng::VideoState::Stopped);
}

}  // namespace
