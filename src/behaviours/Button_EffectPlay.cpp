/*
 * Until the button is pressed, OnGUI only draws it; a press overwrites nowScene with the active
 * scene's name and loads the scene by that name.
 */
#include "behaviours/Button_EffectPlay.h"

#include "platform/assets/registry.h"
#include "platform/core/scene.h"

namespace {
const auto kButton =
    eng::Register<Button_EffectPlay>("Button_EffectPlay").Field("nowScene", &Button_EffectPlay::nowScene);
}  // namespace

void Button_EffectPlay::OnGUI() {
  if (!eng::GUI::Button({20, 40, 80, 20}, " Play")) return;
  eng::Scene* scene = eng::SceneManager::GetActiveScene();
  if (!scene) throw eng::MissingObject("the active scene");
  nowScene = scene->name();
  eng::SceneManager::LoadScene(nowScene);
}
