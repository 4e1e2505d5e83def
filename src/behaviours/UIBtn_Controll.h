#pragma once
// The shared home and back buttons: the pressed button turns itself off, the click plays, and
// after the click's length the scene changes through the loading scene.
#include <functional>
#include <string>
#include <utility>

#include "platform/core/component.h"
#include "platform/routine/routine.h"
#include "platform/ui/selectable.h"
#include "sound/Audio_Controller.h"

class UIBtn_Controll : public eng::Component {
 public:
  using DelayedAction = std::pair<float, std::function<void()>>;

  std::string btnSound = "BtnSnd";
  eng::Ref<AudioList> audioList;
  eng::Ref<Audio_Controller> audioCon;

  void Start() override;
  void OnDestroy() override;

  // Bound in the scene; each button passes itself.
  void HomeBtnClickFn(eng::Ref<eng::Button> homeBtn);
  void BackBtnClickFn(eng::Ref<eng::Button> backBtn);
  // The back-target rule, by the part of the scene name after the project prefix.
  void BackSceneFindFn(const std::string& sceneName);
  // Waits the delay in seconds, then runs the action.
  eng::Routine NaSoundDelayCall(DelayedAction param);

 private:
  void Press(eng::Button& button, std::function<void()> action);
  void HomeAction(eng::Ref<eng::Button> homeBtn);
  void BackAction(eng::Ref<eng::Button> backBtn);
};
