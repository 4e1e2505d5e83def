/*
 * Runs the main menu from the first wait for sounds to the change of scene. Awake collects buttons
 * and lights and starts InitSoundPlay, which puts the characters into their idle loop once the
 * clips are there. GoToMunje then locks the buttons, stores the choice in selectNum and starts the
 * character's "play_1"; the clip's stop event leads through FirstClip_Callback to ChangeScene.
 * isIdle2 lets that last step happen once per visit. Button, light and character belong together
 * by index.
 */
#include "menus/qv_b_eng_Main_ObjectManager.h"

#include <cstdio>

#include "app/DataManager.h"
#include "menus/MenuParts.h"
#include "platform/assets/registry.h"
#include "platform/core/scene.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite_renderer.h"

namespace {
const auto kMain = eng::Register<qv_b_eng_Main_ObjectManager>("qv_b_eng_Main_ObjectManager")
                       .Field("firstClip", &qv_b_eng_Main_ObjectManager::firstClip)
                       .Field("btn_group", &qv_b_eng_Main_ObjectManager::btn_group)
                       .Field("popLight_group", &qv_b_eng_Main_ObjectManager::popLight_group)
                       .Field("moreApps_Popup", &qv_b_eng_Main_ObjectManager::moreApps_Popup)
                       .Method("GoToMunje", &qv_b_eng_Main_ObjectManager::GoToMunje)
                       .Method("CloseBtn_Fn", &qv_b_eng_Main_ObjectManager::CloseBtn_Fn)
                       .Method("MoreAppsPopup_OnOff", &qv_b_eng_Main_ObjectManager::MoreAppsPopup_OnOff)
                       .Method("MoreAppCheck", &qv_b_eng_Main_ObjectManager::MoreAppCheck);
const auto kSkew = eng::Register<qv_b_eng_Main_SkewLoop>("qv_b_eng_Main_SkewLoop");
}  // namespace

qv_b_eng_Main_ObjectManager::qv_b_eng_Main_ObjectManager()
    : MenuController({{"touch", "BtnSnd"}, {"bgm", "main_bgm"}, {"hat", "HatClick"}}) {
  MakeMoreAppTables();
}

void qv_b_eng_Main_ObjectManager::Awake() {
  FindAudioCon();
  // The routine awaits the clip list before it touches btnList and popLightList, which are filled
  // further down.
  StartCoroutine("InitSoundPlay", InitSoundPlay());
  // Every visit of the main menu starts the three menus afresh.
  DataManager::isFirstSub1 = false;
  DataManager::isFirstSub2 = false;
  DataManager::isFirstSub3 = false;
  if (moreApps_Popup) moreApps_Popup->SetActive(false);
  // The order of the children is the index: button i and light i go with firstClip[i], so
  // reordering a group in the scene changes which character answers.
  btnList.clear();
  for (eng::GameObject* child : btn_group->liveChildren())
    btnList.push_back(child->GetComponent<eng::Button>());
  popLightList.clear();
  for (eng::GameObject* child : popLight_group->liveChildren()) {
    popLightList.emplace_back(child);
    child->SetActive(false);
  }
}

void qv_b_eng_Main_ObjectManager::Start() {
  eng::Ref<qv_b_eng_Main_ObjectManager> self(this);
  // Each listener id is kept beside its clip, since OnDestroy needs both to remove it.
  for (auto& clip : firstClip)
    clipListeners_.emplace_back(clip, clip->AddStopPlayListener([self](eng::FrameAnimationPlayer& c) {
      if (self) self->FirstClip_Callback(c);
    }));
}

void qv_b_eng_Main_ObjectManager::OnDestroy() {
  for (auto& [clip, id] : clipListeners_)
    if (clip) clip->RemoveListener(id);
  clipListeners_.clear();
}

void qv_b_eng_Main_ObjectManager::OnDisable() {
  StopCoroutine("NaSoundDelayCall");
  StopCoroutine("InitSoundPlay");
}

eng::Routine qv_b_eng_Main_ObjectManager::InitSoundPlay() {
  co_await WaitForClipList();
  HandOverTable();
  StartMusic();
  isIdle2 = false;
  // No choice yet; ChangeScene ignores -1.
  selectNum = -1;
  for (int i = 0; i < static_cast<int>(firstClip.size()); ++i) {
    menus::At(btnList, i, "main menu buttons")->interactable = true;
    menus::At(popLightList, i, "main menu pop lights")->SetActive(false);
    eng::FrameAnimationPlayer& clip = *firstClip[static_cast<size_t>(i)];
    clip.SetSequence("idle_1", true);
    clip.playAutomatically = true;
    clip.wrapMode = eng::WrapMode::Loop;
    clip.gameObject().SetActive(true);
  }
}

void qv_b_eng_Main_ObjectManager::GoToMunje(int _num) {
  // Buttons that answer before the clips are there wait for the sounds like the rest.
  if (!SoundsReady()) return;
  // Bindings count from 1 and the lists from 0, so button 3 uses index 2.
  const int index = _num - 1;
  // Checked before anything changes, so a wrong binding leaves the menu as it is.
  menus::At(firstClip, index, "main menu characters").checked();
  menus::At(popLightList, index, "main menu pop lights").checked();
  // All buttons are locked before the click sound, so a second press cannot replace selectNum
  // while the first is still playing out.
  for (int i = 0; i < static_cast<int>(firstClip.size()); ++i)
    menus::At(btnList, i, "main menu buttons")->interactable = false;
  selectNum = _num;
  eng::Ref<qv_b_eng_Main_ObjectManager> self(this);
  TouchSndFn([self, _num, index] {
    eng::Debug::Log("NUM: " + std::to_string(_num));
    menus::At(self->popLightList, index, "main menu pop lights")->SetActive(true);
    menus::At(self->firstClip, index, "main menu characters")->SetSequence("play_1", true);
    self->PlayKey("hat", false);
  });
}

void qv_b_eng_Main_ObjectManager::FirstClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  // The listener hears every sequence of the clip, so a stop during "idle_1" must not change the
  // scene.
  if (!_Clip.isPlaying() || _Clip.currentSequenceIndex() != _Clip.SequenceIndex("play_1")) return;
  // InitSoundPlay set the clip to loop, so it is halted here at its end frame.
  _Clip.GotoAndStop(_Clip.frameCount());
  if (isIdle2) return;
  isIdle2 = true;
  ChangeScene();
}

void qv_b_eng_Main_ObjectManager::ChangeScene() {
  DataManager* dm = DataManager::current.get();
  std::string target;
  // The numbers do not follow the scene names: 2 opens sub3 and 3 opens sub2. Both clear the two
  // play-list flags, so a list chosen earlier does not carry over.
  switch (selectNum) {
    case 1:
      target = "qv_b_eng_sub1_Menu";
      break;
    case 2:
      target = "qv_b_eng_sub3_Menu";
      if (dm) dm->isSongPlayList = dm->isChantPlayList = false;
      break;
    case 3:
      target = "qv_b_eng_sub2_Menu";
      if (dm) dm->isSongPlayList = dm->isChantPlayList = false;
      break;
    case 4:
      target = "qv_b_eng_Video";
      if (dm) {
        dm->currentVideoType = DataManager::VideoType::Title;
        // The address and the return scene are both built from projectFolder: "abc" gives
        // "abc_titleSong.mp4" and "abc_Main".
        dm->videoUrl = dm->projectFolder + "_titleSong.mp4";
        dm->backSceneName = dm->projectFolder + "_Main";
      }
      break;
    default:
      return;
  }
  if (dm) {
    // With the app state present the target is only noted, before the loading scene is opened;
    // without it, Load goes to the target directly.
    dm->nextSceneName = target;
    dm->GoToLoad(dm->projectFolder + "_Loading");
  } else {
    StartCoroutine("Load", Load(target));
  }
}

// Takes the name by value because ChangeScene's local string is gone once the routine has been
// suspended.
eng::Routine qv_b_eng_Main_ObjectManager::Load(std::string scene) {
  eng::Resources::UnloadUnusedAssets();
  eng::Debug::Log("about to " + scene + " load!");
  auto async = eng::SceneManager::LoadSceneAsync(scene);
  if (!async) throw eng::MissingObject("the build holds no scene '" + scene + "'");
  // Activation is held back, so the new scene cannot take over before the loop has seen progress
  // reach 0.9.
  async->allowSceneActivation = false;
  while (async->progress() < 0.9f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", async->progress());
    eng::Debug::Log(std::string("loading ") + buf);
    co_await eng::NextFrame();
  }
  async->allowSceneActivation = true;
  eng::Debug::Log(scene + " loaded!!");
}

void qv_b_eng_Main_ObjectManager::CloseBtn_Fn() {
  // Without the app state there is no popup to show, and the press does nothing.
  if (DataManager* dm = DataManager::current.get()) dm->SetBackPopupVisible(true);
}

void qv_b_eng_Main_SkewLoop::Start() {
  mat = GetComponent<eng::SpriteRenderer>()->material;
  // The tween's lambda shares ownership of the material, so it stays valid for as long as the
  // tween can call it.
  std::shared_ptr<eng::Material> m = mat;
  // One pass takes 2 s and the next runs backwards, so a full sway from 0.025 to -0.025 and back
  // takes 4 s.
  eng::Tween::value(gameObject(), 0.025f, -0.025f, 2.f)
      .setEase(eng::Ease::Linear)
      .setLoopPingPong()
      .setOnUpdate([m](float v) { m->SetFloat("_HorizontalSkew", v); });
}
