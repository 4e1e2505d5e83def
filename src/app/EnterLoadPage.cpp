/*
 * Waits one scene load out in a coroutine started from Awake, moving the bar once a frame and
 * letting the new scene in after the cover is off.
 */
#include "app/EnterLoadPage.h"

#include "app/DataManager.h"
#include "platform/assets/registry.h"

namespace {
const auto kEnterLoadPage = eng::Register<EnterLoadPage>("EnterLoadPage").Field("Slider", &EnterLoadPage::Slider);
}  // namespace

void EnterLoadPage::Awake() {
  // The loading scene needs the app-state object: without it this step ends here.
  StartCoroutine("Load", Load(DataManager::current->nextSceneName));
}

eng::Routine EnterLoadPage::Load(std::string Scene) {
  eng::GC::Collect();
  eng::Debug::Log("about to " + Scene + " load!");
  auto async = eng::SceneManager::LoadSceneAsync(Scene);
  if (!async) throw eng::MissingObject("the build holds no scene '" + Scene + "'");
  async->allowSceneActivation = false;
  // Activation is held back, so 0.9 counts as loaded here; the bar is then set to 1 and gets one
  // frame to show it.
  while (async->progress() < 0.9f) {
    Slider->SetValue(async->progress());
    co_await eng::EndOfFrame();
  }
  Slider->SetValue(1.f);
  co_await eng::EndOfFrame();
  if (DataManager::current) DataManager::current->SetDupgePopupVisible(false);
  async->allowSceneActivation = true;
  eng::Debug::Log("Scene Load End2");
}
