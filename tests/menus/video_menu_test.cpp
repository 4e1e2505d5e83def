// The song and chant menus: the snap grid, the return to the last single video, the centred
// item's press, play-all, and the presses that must change nothing.
#include <gtest/gtest.h>

#include "menus/VideoMenu.h"
#include "menus/menu_fixture.h"
#include "platform/ui/event_system.h"

using testing_support::MenuTest;

namespace {

// One menu's scene and the values in which the two menus differ. Item n rests with the list at x =
// -width * n and the ten items repeat endlessly, so in the song menu -978 centres item 3, 0
// centres item 10 and +652 centres item 8.
struct MenuCase {
  const char* scene;
  const char* item;  // item name prefix
  float width;
  const char* bgm;
};
const MenuCase kSongs{"qv_b_eng_sub2_Menu", "Song", 326, "sub2_bgm"};
const MenuCase kChants{"qv_b_eng_sub3_Menu", "Chant", 410, "sub3_bgm"};

class VideoMenuTest : public MenuTest {
 protected:
  // Waits for the menu's music because presses are ignored until the clips are ready. The ASSERT
  // leaves only this helper when the wait fails; the calling test still runs on.
  void OpenReady(const MenuCase& m, bool withApp = true) {
    if (withApp)
      OpenWithApp(m.scene);
    else
      OpenAlone(m.scene);
    ASSERT_TRUE(RunUntil(std::string("^[0-9.]+ sound.play ") + m.bgm, 1));
  }
  // Looked up anew at every call, since tests that open a scene several times would otherwise hold
  // an object of the previous one. A menu scene must be loaded, as the result is dereferenced
  // unchecked.
  VideoMenu_ObjectManager& menu() { return *eng::FindObjectOfType<VideoMenu_ObjectManager>(); }
  VideoMenu_ScrollRectSnap& snap() { return *eng::FindObjectOfType<VideoMenu_ScrollRectSnap>(); }
  float ContentX() { return snap().contents->localPosition.x; }
  // The number is padded to two digits, so song 4 gives
  // "MenuCanvas/ScrollView/Content/Song_04/Button". The longest path has 45 characters and fits
  // the buffer.
  std::string ItemButton(const MenuCase& m, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "MenuCanvas/ScrollView/Content/%s_%02d/Button", m.item, n);
    return buf;
  }
  // Puts the list at x and lets it snap.
  void SnapFrom(float x) {
    snap().contents->localPosition.x = x;
    Step();  // the endless list follows
    // Starts the snap directly, without a drag or a glide before it. The half second that follows
    // lets its tween finish, so callers read a resting position.
    snap().CompleteFn(false);
    RunFor(0.5);
  }
  // Returns the zero-based dot only if exactly one is lit. Otherwise the result is negative and
  // tells the count: -100 for none, -102 for two, so it can't match an expected dot.
  int LitDot() {
    int lit = -1, count = 0;
    for (size_t i = 0; i < snap().naviToggleList.size(); ++i)
      if (snap().naviToggleList[i]->isOn()) {
        lit = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? lit : -100 - count;
  }
};

TEST_F(VideoMenuTest, SnapLandsOnTheNearestMultipleOfTheItemWidth) {
  struct Case {
    const MenuCase* menu;
    float from, to;
    int item;  // centred afterwards
  };
  // With songs, -1000 / 326 is about -3.07 and goes to -3 widths, while -1150 / 326 is about -3.53
  // and goes to -4. The starts at -163 and -205 lie exactly halfway between two items and must
  // land on 0. From 500 the list goes to +2 widths, which is item 8 of the repeated list.
  const Case cases[] = {
      {&kSongs, -1000, -978, 3}, {&kSongs, -1150, -1304, 4}, {&kSongs, -163, 0, 10},
      {&kSongs, 500, 652, 8},    {&kChants, -1000, -820, 2}, {&kChants, -1150, -1230, 3},
      {&kChants, -205, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " in " + c.menu->scene);
    OpenReady(*c.menu);
    SnapFrom(c.from);
    EXPECT_FLOAT_EQ(ContentX(), c.to);
    EXPECT_EQ(menu().SongIndex(), c.item);
    EXPECT_EQ(snap().currentIndex, c.item);
    // Dots count from 0 and items from 1, so item 10 lights dot 9.
    EXPECT_EQ(LitDot(), c.item - 1);
    // The centred item is the one under the centre marker.
    eng::Vec3 centre = snap().centerObj->transform().position();
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d", c.menu->item, c.item);
    EXPECT_NEAR(eng::GameObject::Find(name)->transform().position().x, centre.x, 1e-3);
  }
}

TEST_F(VideoMenuTest, ReturnAfterASingleVideoOpensAtThatVideo) {
  for (const MenuCase* m : {&kSongs, &kChants}) {
    SCOPED_TRACE(m->scene);
    Launch(eng::RuntimePlatform::Android, false);
    ASSERT_TRUE(RunUntil("scene qv_b_eng_Intro"));
    // References to the static fields, so the assignments below reach the state the menu reads
    // when it opens. They come after the launch and before the scene is loaded.
    bool& first = m == &kSongs ? DataManager::isFirstSub2 : DataManager::isFirstSub3;
    int& index = m == &kSongs ? DataManager::sub2_Index : DataManager::sub3_Index;
    first = true;
    // The stored index is zero-based: 3 means item 4, and the list must open at -1304 for songs
    // and -1640 for chants.
    index = 3;
    eng::SceneManager::LoadScene(m->scene);
    Step();
    EXPECT_FLOAT_EQ(ContentX(), -m->width * 4) << "set before the first frame";
    EXPECT_EQ(menu().SongIndex(), 4);
    // A second later the list must still be there, which shows that nothing started on opening
    // moves it away.
    RunFor(1);
    EXPECT_FLOAT_EQ(ContentX(), -m->width * 4);
    EXPECT_EQ(LitDot(), 3);
  }
}

TEST_F(VideoMenuTest, FirstVisitHasNoCentredItemUntilTheFirstSnap) {
  OpenReady(kSongs);
  // Items are numbered from 1, so 0 matches none of them and each tap below goes unanswered,
  // although the first dot is already lit.
  EXPECT_EQ(menu().SongIndex(), 0);
  EXPECT_EQ(LitDot(), 0);
  size_t mark = Mark();
  for (int n : {1, 2, 10}) Tap(ItemButton(kSongs, n));
  RunFor(1);
  EXPECT_TRUE(EventsOf({"sound.play", "error"}, mark).empty());
}

TEST_F(VideoMenuTest, OnlyTheCentredItemAnswers) {
  OpenReady(kSongs);
  SnapFrom(-1304);
  ASSERT_EQ(menu().SongIndex(), 4);
  size_t mark = Mark();
  Tap(ItemButton(kSongs, 3));
  Tap(ItemButton(kSongs, 5));
  RunFor(1);
  EXPECT_TRUE(EventsOf({"sound.play", "error"}, mark).empty()) << "not even the click";
  EXPECT_FALSE(HasEvent("Load Scene", mark));

  // Set to the opposite of the expected value, so that the check for false proves the press wrote
  // it.
  dm().isSongPlayList = true;
  Tap(ItemButton(kSongs, 4));
  // The mark still dates from before the taps on items 3 and 5, so this single click is the only
  // sound of all three taps.
  EXPECT_EQ(EventsOf({"sound.play"}, mark), std::vector<std::string>{"sound.play BtnSnd 1.00 once"});
  RunFor(0.3);
  EXPECT_FALSE(HasEvent("Load Scene", mark)) << "the change waits for the click";
  ASSERT_TRUE(RunUntil("Load Scene: qv_b_eng_Loading", 0.2));
  EXPECT_FALSE(dm().isSongPlayList);
  EXPECT_EQ(dm().currentVideoType, DataManager::VideoType::Song);
  EXPECT_EQ(DataManager::sub2_Index, 3);
  EXPECT_TRUE(DataManager::isFirstSub2);
  EXPECT_EQ(dm().videoUrl, "qv_b_eng_mg_song04_1M.mp4");
  EXPECT_EQ(dm().nextSceneName, "qv_b_eng_Video");
  EXPECT_EQ(dm().backSceneName, "qv_b_eng_sub2_Menu");
}

TEST_F(VideoMenuTest, ChantItemWritesTheChantFields) {
  OpenReady(kChants);
  // x = -2870 centres item 7, which is stored as index 6 but keeps its own number in the video's
  // name.
  SnapFrom(-410 * 7);
  Tap(ItemButton(kChants, 7));
  ASSERT_TRUE(RunUntil("Load Scene: qv_b_eng_Loading", 1));
  EXPECT_FALSE(dm().isChantPlayList);
  EXPECT_EQ(dm().currentVideoType, DataManager::VideoType::Chant);
  EXPECT_EQ(DataManager::sub3_Index, 6);
  EXPECT_TRUE(DataManager::isFirstSub3);
  // A chant must not touch the song menu's flag for returning.
  EXPECT_FALSE(DataManager::isFirstSub2);
  EXPECT_EQ(dm().videoUrl, "qv_b_eng_chant07_1M.mp4");
  EXPECT_EQ(dm().backSceneName, "qv_b_eng_sub3_Menu");
}

TEST_F(VideoMenuTest, PlayAllStartsAtTheFirstEntryWhateverIsCentred) {
  OpenReady(kSongs);
  SnapFrom(-326 * 6);
  // The flag and index are those a single play of item 6 would leave, and item 6 is centred too.
  // Play-all must overwrite both, so neither can pass by keeping its start value.
  DataManager::isFirstSub2 = true;
  DataManager::sub2_Index = 5;
  Tap("MenuCanvas/PlayAllBtn");
  ASSERT_TRUE(RunUntil("Load Scene: qv_b_eng_Loading", 1));
  EXPECT_TRUE(dm().isSongPlayList);
  EXPECT_EQ(dm().currentVideoType, DataManager::VideoType::Song);
  EXPECT_EQ(menu().SongIndex(), 1);
  EXPECT_EQ(DataManager::sub2_Index, 0);
  EXPECT_FALSE(DataManager::isFirstSub2) << "the menu opens at the start again";
  EXPECT_EQ(dm().videoUrl, "qv_b_eng_mg_song01_1M.mp4");
  EXPECT_EQ(dm().backSceneName, "qv_b_eng_sub2_Menu");
  EXPECT_FALSE(Obj("MenuCanvas/PlayAllBtn").GetComponent<eng::Button>()->interactable);
}

TEST_F(VideoMenuTest, PressesBeforeTheClipsAreReadyAreIgnored) {
  // Opened without OpenReady, which would wait for the music and so miss the time before the clips
  // are ready.
  OpenWithApp("qv_b_eng_sub2_Menu");
  size_t mark = Mark();
  // Gives the menu a valid item, so a missing selection number can't be the reason the presses do
  // nothing.
  menu().SongIndex(4);
  menu().SongBtnClickFn();  // nothing selected yet: ignored, not a failure
  menu().PlayListBtnClickFn();
  ASSERT_TRUE(RunUntil("sound.play sub2_bgm", 1));
  RunFor(1);
  EXPECT_EQ(EventsOf({"sound.play", "error"}, mark),
            std::vector<std::string>{"sound.play sub2_bgm 1.00 loop"});
  EXPECT_FALSE(HasEvent("Load Scene", mark));
}

// Presses the item's button handler with a given selected object, as a binding runs it.
TEST_F(VideoMenuTest, PressWithoutAProperSelectedItemEndsWithAnErrorAndChangesNothing) {
  OpenReady(kSongs);
  SnapFrom(-1304);
  auto es = eng::EventSystem::current();
  struct Case {
    const char* name;
    eng::GameObject* selected;
  };
  eng::GameObject* root = eng::GameObject::Find("ObjectManager").get();
  // The pointers are taken by path here, before the parent is renamed below; afterwards the path
  // with "NaviDots" would no longer lead to the dot.
  const Case cases[] = {
      {"nothing selected", nullptr},
      {"a root object", root},
      {"a child of an unnumbered parent", &Obj("MenuCanvas/ScrollView/Content")},
      {"a parent without digits", &Obj("MenuCanvas/NaviDots/Dot_04")},
  };
  // Dot_04's parent "NaviDots" carries no number; a name with letters after "_" neither.
  Obj("MenuCanvas/NaviDots").name = "Navi_Dots";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    es->SetSelectedGameObject(c.selected);
    size_t mark = Mark();
    // Guard returns false when the handler fails and logs the error under the given name, so the
    // loop can go on to the next case.
    EXPECT_FALSE(engine().Guard("SongBtnClickFn", [&] { menu().SongBtnClickFn(); }));
    RunFor(1);
    EXPECT_EQ(Count("^error SongBtnClickFn", mark), 1);
    EXPECT_TRUE(EventsOf({"sound.play"}, mark).empty());
    EXPECT_FALSE(HasEvent("Load Scene", mark));
  }
}

TEST_F(VideoMenuTest, IndexOutsideThePlayListChangesNothing) {
  OpenReady(kSongs);
  // These four values differ from what a successful press would write, so a handler that stored
  // part of its state before failing would be noticed.
  DataManager::isFirstSub2 = false;
  DataManager::sub2_Index = 2;
  dm().isSongPlayList = true;
  dm().currentVideoType = DataManager::VideoType::Title;
  size_t mark = Mark();
  // Valid positions run from 1 to 10; the values are just below, just above and negative.
  for (int index : {0, 11, -3})
    EXPECT_FALSE(engine().Guard("SongBtnGotoScene", [&] { menu().SongBtnGotoScene(index); })) << index;
  // An empty list leaves play-all without a first entry. Its failure is the fourth error, after
  // the three from the loop.
  dm().songPlayList.clear();
  EXPECT_FALSE(engine().Guard("PlayListBtnGotoScene", [&] { menu().PlayListBtnGotoScene(); }));
  EXPECT_EQ(Count("^error ", mark), 4);
  EXPECT_FALSE(DataManager::isFirstSub2);
  EXPECT_EQ(DataManager::sub2_Index, 2);
  EXPECT_TRUE(dm().isSongPlayList);
  EXPECT_EQ(dm().currentVideoType, DataManager::VideoType::Title);
  EXPECT_EQ(menu().SongIndex(), 0);
  EXPECT_FALSE(HasEvent("Load Scene", mark));
}

TEST_F(VideoMenuTest, WithoutTheAppStateTheItemsOnlyClick) {
  OpenReady(kSongs, false);
  // -652 centres item 2. One click is expected from it and one from play-all, with no error and no
  // scene change.
  SnapFrom(-652);
  size_t mark = Mark();
  Tap(ItemButton(kSongs, 2));
  Tap("MenuCanvas/PlayAllBtn");
  RunFor(1);
  EXPECT_EQ(EventsOf({"sound.play", "error", "scene"}, mark),
            (std::vector<std::string>{"sound.play BtnSnd 1.00 once", "sound.play BtnSnd 1.00 once"}));
}

// A fling glides on; the snap waits until a frame's movement is below 2 units, then 0.1 s.
TEST_F(VideoMenuTest, FlingSnapsOnceTheGlideHasDiedDown) {
  OpenReady(kSongs);
  auto& input = engine().system<eng::InputSystem>();
  input.PressAt({640, 200});  // below the items, on the scroll view itself
  Step();
  // The last three moves cover 70 to 80 pixels a frame, so the release leaves the list with speed.
  for (float x : {630.f, 560.f, 480.f, 400.f}) {
    input.MoveTo({x, 200});
    Step();
  }
  size_t mark = Mark();
  input.Release();
  Step();
  ASSERT_TRUE(HasEvent("^log OnPointerUp$", mark));
  EXPECT_GT(std::fabs(snap().scroll->velocity().x), 100.f) << "a fling";
  std::vector<float> xs{ContentX()};
  // The limit of 600 samples, 10 seconds at 60 frames a second, ends the loop if the snap never
  // comes.
  while (!HasEvent("^log Comp$", mark) && xs.size() < 600) {
    Step();
    xs.push_back(ContentX());
  }
  ASSERT_TRUE(HasEvent("^log Comp$", mark));
  // Before the snap's own tween (which moves in the frame of "Comp"): a glide of many frames,
  // then the stop once a frame moved less than 2 units, and 0.1 s (6 frames) at rest.
  const size_t comp = xs.size() - 1;
  // Also keeps the unsigned indices below, down to comp - 9, from wrapping round.
  ASSERT_GT(comp, 16u);
  EXPECT_GT(std::fabs(xs[1] - xs[0]), 2.f);
  // Stops before comp, because the snap's tween already moves the list in that frame.
  for (size_t i = comp - 6; i < comp; ++i) EXPECT_EQ(xs[i], xs[comp - 6]) << i;
  // Measured, as the snap does, from the previous position rounded down.
  EXPECT_LT(std::fabs(std::floor(xs[comp - 7]) - xs[comp - 6]), 2.f);
  EXPECT_GT(std::fabs(xs[comp - 8] - xs[comp - 9]), 0.f) << "it glided up to the stop";
  RunFor(0.5);
  float x = ContentX();
  // remainder gives the signed distance to the nearest multiple, so a tiny error on either side
  // stays near 0; with fmod, -651.9995 would give almost -326.
  EXPECT_NEAR(std::remainder(x, 326.f), 0.f, 1e-3);
  EXPECT_EQ(EventsOf({"sound.play"}, 0).back(), "sound.play sub2_drag 1.00 once");
}

}  // namespace
