/*
 * Turns a button press into a click sound, a wait of the clip's length and then a scene change.
 * Both click methods wrap their action in a lambda and hand it to Press, which starts the named
 * routine that runs it. The actions store the target scene in the DataManager and then ask it for
 * the loading scene. Start has to run before a press, because it finds the audio list that Press
 * uses.
 */
#include "behaviours/UIBtn_Controll.h"

#include <vector>

#include "app/DataManager.h"
#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"
#include "sound/AudioManager.h"

namespace {
const auto kUIBtn = eng::Register<UIBtn_Controll>("UIBtn_Controll")
                        .Field("btnSound", &UIBtn_Controll::btnSound)
                        .Field("audioList", &UIBtn_Controll::audioList)
                        .Field("audioCon", &UIBtn_Controll::audioCon)
                        .Method("HomeBtnClickFn", &UIBtn_Controll::HomeBtnClickFn)
                        .Method("BackBtnClickFn", &UIBtn_Controll::BackBtnClickFn)
                        .Method("BackSceneFindFn", &UIBtn_Controll::BackSceneFindFn);

// Keeps empty parts and returns at least one part, so back() is valid even for an empty text:
// "a__b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    size_t at = text.find(sep, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}
}  // namespace

// Both tagged objects must exist, as the lookups are used unchecked. What the scene set in the
// three registered fields is overwritten here.
void UIBtn_Controll::Start() {
  audioList = eng::GameObject::FindWithTag("AudioList")->GetComponent<AudioList>();
  btnSound = "BtnSnd";
  audioCon = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<Audio_Controller>();
}

// A press whose click has not ended when the scene goes does nothing.
void UIBtn_Controll::OnDestroy() { StopCoroutine("NaSoundDelayCall"); }

// One routine name serves both buttons, so a single action waits at a time: a back press during
// the home click's sound drops the home action.
void UIBtn_Controll::Press(eng::Button& button, std::function<void()> action) {
  button.interactable = false;
  StopCoroutine("NaSoundDelayCall");
  auto clip = audioList->GetAudioClip(btnSound);
  AudioManager::Main()->PlayNewSoundClip(clip, btnSound, 1, false, false, nullptr);
  StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({clip->length(), std::move(action)}));
}

void UIBtn_Controll::HomeBtnClickFn(eng::Ref<eng::Button> homeBtn) {
  // The lambda outlives this call, so it holds its own references to the component and the button.
  eng::Ref<UIBtn_Controll> self(this);
  Press(*homeBtn, [self, homeBtn] { self->HomeAction(homeBtn); });
}

void UIBtn_Controll::BackBtnClickFn(eng::Ref<eng::Button> backBtn) {
  eng::Ref<UIBtn_Controll> self(this);
  Press(*backBtn, [self, backBtn] { self->BackAction(backBtn); });
}

// The pair is taken by value because the routine reads the action after the wait, when the
// caller's temporary is gone.
eng::Routine UIBtn_Controll::NaSoundDelayCall(DelayedAction param) {
  co_await eng::Seconds(param.first);
  if (param.second) param.second();
}

void UIBtn_Controll::HomeAction(eng::Ref<eng::Button> homeBtn) {
  eng::Debug::Log("Go Main");
  DataManager* dm = DataManager::current.get();
  // Without a DataManager no scene change follows, so the button turned off by Press is given back
  // for another try.
  if (!dm) {
    homeBtn->interactable = true;
    return;
  }
  dm->nextSceneName = dm->projectFolder + "_Main";
  dm->GoToLoad(dm->projectFolder + "_Loading");
}

void UIBtn_Controll::BackAction(eng::Ref<eng::Button> backBtn) {
  DataManager* dm = DataManager::current.get();
  if (!dm) {
    backBtn->interactable = true;
    return;
  }
  BackSceneFindFn(dm->GetCurrentSceneName());
}

// Works on the fourth part of the name: "qv_b_eng_sub1_book01_p01" splits into six parts, parts[3]
// is "sub1", and the target is the project folder plus "_sub1_Menu". "Video" returns to the stored
// backSceneName instead.
void UIBtn_Controll::BackSceneFindFn(const std::string& sceneName) {
  std::vector<std::string> parts = Split(sceneName, '_');
  eng::Debug::Log("sssss: " + parts.back());
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  // The prefix "qv_b_eng" is three parts; a shorter name has no area and goes nowhere.
  const std::string area = parts.size() > 3 ? parts[3] : std::string();
  std::string next;
  if (area == "sub1")
    next = dm->projectFolder + "_sub1_Menu";
  else if (area == "sub2")
    next = dm->projectFolder + "_sub2_Menu";
  else if (area == "sub3")
    next = dm->projectFolder + "_sub3_Menu";
  else if (area == "Video")
    next = dm->backSceneName;
  else
    return;
  dm->nextSceneName = next;
  dm->GoToLoad(dm->projectFolder + "_Loading");
}
