/*
 * Walks a list of permissions by index and then loads the splash scene. Start waits behind the
 * popup for ClickBtn, goes straight on when both are granted, or enters at the first one missing.
 * RequestPermission handles the entry at m_iNum and GoOn moves to the next, so the two alternate
 * until the list ends. A refusal is explained but does not stop the walk.
 */
#include "permissions/PermissionManager.h"

#include "platform/assets/registry.h"
#include "platform/core/scene.h"
#include "platform/services/permissions.h"
#include "platform/services/services.h"

namespace {
const auto kManager = eng::Register<PermissionManager>("PermissionManager")
                          .Field("popup", &PermissionManager::popup)
                          .Method("ClickBtn", &PermissionManager::ClickBtn)
                          .Method("NextStage", &PermissionManager::NextStage);

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}
}  // namespace

void PermissionManager::Start() {
  if (!eng::PlayerPrefs::HasKey("IsPermissionCheck")) {
    popup->SetActive(true);
    return;
  }
  const bool camera = eng::Permission::HasUserAuthorizedPermission(m_RequestPermission.at(0));
  if (camera && eng::Permission::HasUserAuthorizedPermission(m_RequestPermission.at(1))) {
    NextStage();
    return;
  }
  // With the camera granted, only entry 1 can be missing. Otherwise the walk starts at 0 and
  // reaches file access in its turn.
  m_iNum = camera ? 1 : 0;
  StartCoroutine(RequestPermission(m_iNum));
}

void PermissionManager::ClickBtn() {
  m_iNum = 0;
  // Stored before asking, so the popup is not shown again on later starts, whatever the user
  // answers.
  eng::PlayerPrefs::SetString("IsPermissionCheck", "True");
  StartCoroutine(RequestPermission(m_iNum));
}

void PermissionManager::NextStage() { eng::SceneManager::LoadScene("qv_b_eng_Splash"); }

eng::Routine PermissionManager::RequestPermission(int) {
  // A negative number turns into a huge index here, so the upper bound test catches it too.
  const size_t index = static_cast<size_t>(m_iNum);
  if (index >= m_RequestPermission.size() || index >= m_PermissionName.size())
    throw eng::BadInput("no permission " + std::to_string(m_iNum) + " to ask");
  const std::string permission = m_RequestPermission[index];
  if (!eng::Permission::HasUserAuthorizedPermission(permission)) {
    eng::Permission::RequestUserPermission(permission);
    // Gives the system's dialog time to take the focus; without the pause the wait below could end
    // before the dialog is up.
    co_await eng::Seconds(0.2);
    // The system's dialog has the focus until it closes.
    co_await eng::Until([] { return eng::Application::isFocused(); });
    if (!eng::Permission::HasUserAuthorizedPermission(permission)) {
      const std::string message = ReplaceAll(
          "{0} 권한이 없으면 앱이 정상 작동하지 않습니다.\n설정에서 {0} 권한을 허용하시고 앱 이용해주세요",
          "{0}", m_PermissionName[index]);
      eng::Ref<PermissionManager> self(this);
      auto goOn = [self] { self->GoOn(); };
      // Closed without its button, the popup goes on all the same: the scene has no other way out.
      dialog = eng::NativePopup::Show(APP_NAME, message, {"확인"}, {goOn}, goOn);
      // The popup's handlers call GoOn. Falling through to the call below would advance twice and
      // skip a permission.
      co_return;
    }
  }
  GoOn();
}

void PermissionManager::GoOn() {
  ++m_iNum;
  // With two entries, 0 becomes 1 and the second is asked; 1 becomes 2 and the splash loads.
  if (m_iNum < static_cast<int>(m_RequestPermission.size()))
    StartCoroutine(RequestPermission(m_iNum));
  else
    NextStage();
}
