/*
 * Runs the permission requests as a chain of callbacks rather than a loop. Awake copies the
 * scene's lists, Start shows the explanation popup if something is missing, and the popup's button
 * enters RequestPermission_Check. That method asks for the entry at wantedPermissions_Count, and
 * the handlers for the answers update the count or the second-try flags and lead back to it. A
 * visit to the settings page rejoins the chain through OnApplicationFocus. PermissionScale is
 * independent of all this and sets its parent's scale on each update.
 */
#include "permissions/RequestPermission.h"

#include <algorithm>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/services/permissions.h"
#include "platform/services/services.h"

using eng::Debug;

namespace {
const auto kItem = eng::Register<PermissionItem>("PermissionItem")
                       .Field("m_IconImage", &PermissionItem::m_IconImage)
                       .Field("m_Content", &PermissionItem::m_Content);
const auto kRequest = eng::Register<RequestPermission>("RequestPermission")
                          .Field("mPermissionAskType", &RequestPermission::mPermissionAskType)
                          .Field("_AndroidPermissionType", &RequestPermission::_AndroidPermissionType)
                          .Field("_AndroidTitleText", &RequestPermission::_AndroidTitleText)
                          .Field("_AndroidContentText", &RequestPermission::_AndroidContentText)
                          .Field("_IosPermissionType", &RequestPermission::_IosPermissionType)
                          .Field("_IosTitleText", &RequestPermission::_IosTitleText)
                          .Field("_IosContentText", &RequestPermission::_IosContentText)
                          .Field("LandscapePopup", &RequestPermission::LandscapePopup)
                          .Field("PortraitPopup", &RequestPermission::PortraitPopup)
                          .Field("m_LandscapeItems", &RequestPermission::m_LandscapeItems)
                          .Field("m_PortraitItems", &RequestPermission::m_PortraitItems)
                          .Field("LandscapeHowToContents", &RequestPermission::LandscapeHowToContents)
                          .Field("PortraitHowToContents", &RequestPermission::PortraitHowToContents)
                          .Field("m_IconSprite", &RequestPermission::m_IconSprite)
                          .Method("On_Check_Button", &RequestPermission::On_Check_Button)
                          .Method("NextStage", &RequestPermission::NextStage);
const auto kScale = eng::Register<PermissionScale>("PermissionScale");

// Entry `index` of a list the scene gives; a short list ends the step.
template <class List>
auto& Entry(List& list, int index, const char* what) {
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    throw eng::BadInput(std::string(what) + ": no entry " + std::to_string(index) + " among " +
                        std::to_string(list.size()));
  return list[static_cast<size_t>(index)];
}
}  // namespace

void PermissionItem::Setting(std::shared_ptr<const eng::Sprite> sprite, const std::string& str) {
  m_IconImage->sprite = std::move(sprite);
  m_Content->text = str;
}

std::string RequestPermission::AndroidName(PermissionType type) {
  switch (type) {
    case PermissionType::Write:
      return "android.permission.WRITE_EXTERNAL_STORAGE";
    case PermissionType::Camera:
      return "android.permission.CAMERA";
    case PermissionType::Location:
      return "android.permission.ACCESS_FINE_LOCATION";
    case PermissionType::Mic:
      return "android.permission.RECORD_AUDIO";
    case PermissionType::Bluetooth:
      return "android.permission.BLUETOOTH";
  }
  return "";
}

void RequestPermission::Awake() {
  // The marker is written after the wipe, because DeleteAll would remove it as well and the next
  // start would erase the store again.
  if (!eng::PlayerPrefs::HasKey("IsPermissionSave")) {
    eng::PlayerPrefs::DeleteAll();
    eng::PlayerPrefs::SetString("IsPermissionSave", "F");
  }
  // The three lists are matched by position: entry i of the types, titles and texts together fills
  // row i of the popup.
  mPermissionType = _AndroidPermissionType;
  m_TitleText = _AndroidTitleText;
  m_ContentText = _AndroidContentText;
  WantedPermissions.clear();
  for (PermissionType type : mPermissionType) WantedPermissions.push_back(AndroidName(type));
  // One flag per permission, telling whether its second try is used up. Unlimite never reads the
  // flags, so they are not sized for it.
  if (mPermissionAskType == PermissionAskType::OneMoreAsk)
    m_IsCheckOneAsk.assign(WantedPermissions.size(), false);
  first_Check = true;
  eng::Ref<RequestPermission> self(this);
  // The handler may be called when the component is gone or inactive, so it tests for both before
  // passing the change on. The returned number is what OnDestroy needs to remove it.
  focusListener_ = eng::Engine::Current().services().AddFocusListener([self](bool focus) {
    if (self && self->isActiveAndEnabled()) self->OnApplicationFocus(focus);
  });
}

void RequestPermission::OnDestroy() {
  // CurrentOrNull allows for an engine that is already gone at shutdown; then there is nothing to
  // unregister from.
  if (eng::Engine* engine = eng::Engine::CurrentOrNull())
    engine->services().RemoveFocusListener(focusListener_);
}

// first_Check is set in Awake and cleared here, so the opening check runs once for each Awake.
void RequestPermission::Start() {
  if (!first_Check) return;
  first_Check = false;
  CallPermission();
}

// An empty list counts as all granted, so a scene that wants no permissions goes straight to the
// next stage.
bool RequestPermission::AllGranted() const {
  return std::all_of(WantedPermissions.begin(), WantedPermissions.end(), [](const std::string& name) {
    return eng::PermissionPlugin::IsPermissionGranted(name);
  });
}

void RequestPermission::NextStage() { eng::SceneManager::LoadScene(1); }

// Only explains: no request is made here. The popup it shows leads to On_Check_Button, which
// starts the asking.
void RequestPermission::CallPermission() {
  if (AllGranted()) {
    Debug::Log("모든 퍼미션 확인 완료...");
    NextStage();
    return;
  }
  const int width = eng::Screen::width();
  const int height = eng::Screen::height();
  // A square screen is not landscape and gets the portrait popup.
  const bool landscape = width > height;
  Debug::Log("권한이 없습니다, 권한 승인을 해주세요");
  // The log names how the device is held; the layout goes by width and height.
  const bool heldLandscape = eng::Screen::orientation() == eng::ScreenOrientation::LandscapeLeft;
  Debug::Log(std::string("screen : ") + (heldLandscape ? "LandscapeLeft" : "Portrait"));
  auto& rows = landscape ? m_LandscapeItems : m_PortraitItems;
  auto& howTo = landscape ? LandscapeHowToContents : PortraitHowToContents;
  eng::Ref<eng::GameObject> popup = landscape ? LandscapePopup : PortraitPopup;
  for (int i = 0; i < static_cast<int>(WantedPermissions.size()); ++i) {
    PermissionItem& row = *Entry(rows, i, "permission popup rows");
    // The icon is picked by the type's value, the title and text by position. If Camera (1) is
    // listed first, row 0 shows icon 1 with title 0 and text 0.
    const int type = static_cast<int>(Entry(mPermissionType, i, "permission types"));
    row.Setting(Entry(m_IconSprite, type, "permission icons"),
                "<b>" + Entry(m_TitleText, i, "permission titles") +
                    "</b> : " + Entry(m_ContentText, i, "permission explanations"));
    row.gameObject().SetActive(true);
  }
  Entry(howTo, 0, "permission how-to objects")->SetActive(true);
  popup->SetActive(true);
}

void RequestPermission::On_Check_Button() {
  Debug::Log("권한 체크 버튼");
  // Only the count restarts. The flags in m_IsCheckOneAsk stay, so a second try that was used
  // remains used.
  wantedPermissions_Count = 0;
  RequestPermission_Check();
}

// Asks for at most one permission per call and returns; the answer's callback brings control back.
// The whole list is tested first on each call, so the chain ends as soon as the last missing
// permission is granted, wherever the count stands.
void RequestPermission::RequestPermission_Check() {
  if (AllGranted()) {
    Debug::Log("모든 퍼미션 확인 완료..");
    NextStage();
    return;
  }
  Debug::Log("권한이 없습니다, 권한 승인을 해주세요");
  if (wantedPermissions_Count < static_cast<int>(WantedPermissions.size())) {
    eng::Ref<RequestPermission> self(this);
    eng::PermissionCallbacks callbacks;
    // The answer can arrive after this component is gone, so each callback tests its reference
    // before using it.
    callbacks.granted = [self](const std::string&) {
      if (self) self->OnGranted();
    };
    callbacks.denied = [self](const std::string&) {
      if (self) self->OnDenied();
    };
    callbacks.deniedAndDontAskAgain = [self](const std::string&) {
      if (self) self->OnDeniedAndDontAskAgain();
    };
    eng::PermissionPlugin::RequestPermission(
        {WantedPermissions[static_cast<size_t>(wantedPermissions_Count)]}, callbacks);
    return;
  }
  // The whole list has been asked. Unlimite keeps the explanation popup, whose confirm button
  // starts again from the first permission.
  if (mPermissionAskType == PermissionAskType::OneMoreAsk) NextStage();
}

void RequestPermission::OnGranted() {
  ++wantedPermissions_Count;
  RequestPermission_Check();
}

// Under OneMoreAsk the first denial at index 0 sets flag 0 and leaves the count, so the same
// permission is asked again; a second denial moves the count to 1. Under Unlimite a denial never
// moves the count.
void RequestPermission::OnDenied() {
  if (mPermissionAskType == PermissionAskType::OneMoreAsk) {
    const size_t i = static_cast<size_t>(wantedPermissions_Count);
    if (i >= m_IsCheckOneAsk.size())
      throw eng::BadInput("no second-try flag for permission " + std::to_string(i));
    if (m_IsCheckOneAsk[i]) {
      ++wantedPermissions_Count;
      RequestPermission_Check();
      return;
    }
    m_IsCheckOneAsk[i] = true;
  }
  eng::Permission::RequestUserPermission(
      Entry(WantedPermissions, wantedPermissions_Count, "wanted permissions"));
  RequestPermission_Check();
}

// Offers two ways on. The first button opens the settings page and keeps the count, so the same
// permission is checked on return. The second gives this permission up and moves to the next.
void RequestPermission::OnDeniedAndDontAskAgain() {
  eng::Ref<RequestPermission> self(this);
  eng::NativePopup::Show(
      "앱 권한 허용을 거절하셨습니다.",
      "'거부 및 다시묻지 않음'을 체크후셨을 경우\n[앱정보] - [권한]에서 권한을 허용할 수 있습니다.",
      {"허용하기", "닫기"},
      {[self] {
         self->on_PermissionSetting = false;
         self->PermissionSetting();
       },
       [self] {
         ++self->wantedPermissions_Count;
         self->RequestPermission_Check();
       }},
      nullptr);
}

void RequestPermission::PermissionSetting() {
  try {
    const std::string package = eng::AndroidActivity::PackageName();
    // Set before the page opens, because opening it takes the focus and OnApplicationFocus looks
    // for this flag. If the package name cannot be read, the line is not reached and a later loss
    // of focus is not mistaken for the settings page.
    on_PermissionSetting = true;
    eng::AndroidActivity::StartApplicationDetailsSettings(package);
  } catch (const std::exception& e) {
    Debug::Log(e.what());
  }
}

// Works in two steps: losing the focus with on_PermissionSetting set arms checkOnReturn_, and the
// next gain runs the check once. Other focus changes, such as those around a permission dialog,
// match neither branch.
void RequestPermission::OnApplicationFocus(bool focus) {
  // Asking while the settings page covers the app would put the request behind it: the check
  // waits for the app to come back.
  if (!focus && on_PermissionSetting) {
    on_PermissionSetting = false;
    checkOnReturn_ = true;
  } else if (focus && checkOnReturn_) {
    checkOnReturn_ = false;
    RequestPermission_Check();
  }
}

// ---- PermissionScale ----

void PermissionScale::Start() {
  eng::Transform* parent = transform().parent();
  if (!parent) throw eng::MissingObject("PermissionScale on " + gameObject().name + " has no parent object");
  objSceneParent = eng::Ref<eng::GameObject>(&parent->gameObject());
}

// For 1080 x 2400 the sides' ratio is 0.45, below one half, so the device aspect is 2.22 against a
// target of 1.78 and the scale is 0.8. For 1080 x 1920 the ratio is 0.56 and the result is 0.
float PermissionScale::ScaleFor(int width, int height) {
  const float shortSide = static_cast<float>(std::min(width, height));
  const float longSide = static_cast<float>(std::max(width, height));
  // The short side is tested first, so a zero size never reaches the division. A screen of exactly
  // 2 to 1 still counts as not elongated.
  if (shortSide <= 0 || shortSide / longSide >= 0.5f) return 0;
  const float deviceAspect = longSide / shortSide;
  // The target is 16/9 wide or 9/16 high; taken long side over short side like the device, a
  // portrait screen shrinks as much as the same screen held in landscape.
  const float targetAspect = width > height ? 16.f / 9.f : 1.f / (9.f / 16.f);
  return 1.f / (deviceAspect / targetAspect);
}

// Recomputed on each update, so a rotation or resize is picked up. The scale is assigned, not
// multiplied, so repeating it does not add up; a result of 0 leaves the last scale in place.
void PermissionScale::Update() {
  if (!objSceneParent) return;  // reported when it started
  const float scale = ScaleFor(eng::Screen::width(), eng::Screen::height());
  if (scale > 0) objSceneParent->transform().localScale = {scale, scale, scale};
}
