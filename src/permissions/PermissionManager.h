#pragma once
// A simpler first scene: asks for the camera and then file access through the engine's own
// permission calls, explains a refusal with a native popup, and loads the splash by name. On
// the first run it shows an explanation and waits for its button.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/routine/routine.h"

class PermissionManager : public eng::Component {
 public:
  std::string APP_NAME = "핌보 영어";
  std::vector<std::string> m_RequestPermission = {"android.permission.CAMERA",
                                                  "android.permission.WRITE_EXTERNAL_STORAGE"};
  std::vector<std::string> m_PermissionName = {"카메라", "파일 접근"};
  int32_t m_iNum = 0;
  eng::Ref<eng::GameObject> popup;
  int dialog = 0;  // the native popup last shown

  void Start() override;

  void ClickBtn();
  void NextStage();
  // The argument is not used: the permission asked is the one at m_iNum.
  eng::Routine RequestPermission(int i);

 private:
  void GoOn();
};
