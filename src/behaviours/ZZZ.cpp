/*
 * Logs saved numbers, scrolls two background layers, and tries out a popup, a shuffle and a held
 * scene load. The three components share no state. In the background one, Play_BG keeps the ids of
 * the two tweens it starts, and Stop_BG and Pause_BG act on those ids, so they have an effect only
 * after a play.
 */
#include "behaviours/ZZZ.h"

#include <cmath>
#include <cstdio>

#include "app/DataManager.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/json.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"

namespace {
const auto kZZZ = eng::Register<ZZZ>("ZZZ").Method("LoadData", &ZZZ::LoadData);
const auto kZZZBG = eng::Register<ZZZBG>("ZZZBG")
                        .Field("bg_backward", &ZZZBG::bg_backward)
                        .Field("bg_foward", &ZZZBG::bg_foward)
                        .Field("backward_speed", &ZZZBG::backward_speed)
                        .Field("foward_speed", &ZZZBG::foward_speed)
                        .Method("Play_BG", &ZZZBG::Play_BG)
                        .Method("Stop_BG", &ZZZBG::Stop_BG)
                        .Method("Pause_BG", &ZZZBG::Pause_BG);
const auto kZZZTEST = eng::Register<ZZZTEST>("ZZZTEST")
                          .Method("SetDupge", &ZZZTEST::SetDupge)
                          .Method("DisableDupge", &ZZZTEST::DisableDupge)
                          .Method("Load", &ZZZTEST::StartLoad);

// The target is the mirror of the layer's x at the time of the call, and the third argument is a
// duration, so a larger "speed" field scrolls more slowly. From x 1160 with 60 seconds the layer
// covers 2320 units, about 39 a second; from 540 with 10 seconds it covers 1080, or 108 a second.
int Scroll(eng::RectTransform& layer, float seconds) {
  return eng::Tween::moveLocalX(layer.gameObject(), -layer.localPosition.x, seconds).setLoopCount(0).id;
}
}  // namespace

void ZZZ::LoadData() {
  std::string values;
  for (int v : eng::SaveHelper::LoadIntArray("bookUse", {})) values += std::to_string(v);
  eng::Debug::Log(values);
}

void ZZZBG::Play_BG() {
  backwardTween_ = Scroll(*bg_backward, backward_speed);
  fowardTween_ = Scroll(*bg_foward, foward_speed);
  isPause = false;
}

// The positions are put back because Play_BG derives its target from them: a layer left at -300
// would next scroll the other way, to 300. Only z is kept.
void ZZZBG::Stop_BG() {
  eng::Tween::cancel(backwardTween_);
  eng::Tween::cancel(fowardTween_);
  bg_backward->localPosition = {1160, 0, bg_backward->localPosition.z};
  bg_foward->localPosition = {540, 0, bg_foward->localPosition.z};
  isPause = false;
}

// A toggle: isPause tells which way to go, which is why Play_BG and Stop_BG both clear it.
void ZZZBG::Pause_BG() {
  if (!isPause) {
    eng::Tween::pause(backwardTween_);
    eng::Tween::pause(fowardTween_);
  } else {
    eng::Tween::resume(backwardTween_);
    eng::Tween::resume(fowardTween_);
  }
  isPause = !isPause;
}

std::string ZZZBG::ShowState() const {
  eng::RectTransform* back = bg_backward.get();
  eng::RectTransform* front = bg_foward.get();
  if (!back || !front) return "";
  char buf[96];
  std::snprintf(buf, sizeof buf, "backward x %.2f, forward x %.2f%s",
                static_cast<double>(back->localPosition.x), static_cast<double>(front->localPosition.x),
                isPause ? ", paused" : "");
  return buf;
}

void ZZZTEST::SetDupge() {
  eng::Debug::Log("dddd");
  if (!DataManager::current) return;
  DataManager::current->SetDupgePopupVisible(true);
  Invoke("DisableDupge", 5);
}

// Looks the DataManager up again, since it may have gone between SetDupge and this delayed call.
void ZZZTEST::DisableDupge() {
  if (DataManager* dm = DataManager::current.get()) dm->SetDupgePopupVisible(false);
}

// A forward Fisher-Yates shuffle: each place i swaps with a random place from i to the end. With
// four items, i = 1 and a draw of 0.5, left is 3, floor(1.5) is 1 and pick is 2. An empty list
// skips the loop, so size() - 1 cannot wrap.
std::vector<int>& ZZZTEST::ShuffleList(std::vector<int>& aList) {
  eng::Random& random = eng::Engine::Current().random();
  for (size_t i = 0; i < aList.size(); ++i) {
    const size_t left = aList.size() - i;
    size_t pick = i + static_cast<size_t>(std::floor(random.Range(0.f, 1.f) * static_cast<float>(left)));
    // A draw of exactly 1 would reach one past the end.
    if (pick >= aList.size()) pick = aList.size() - 1;
    std::swap(aList[i], aList[pick]);
  }
  return aList;
}

eng::Routine ZZZTEST::Load(std::string Scene) {
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(Scene);
  if (!op) throw eng::MissingObject("the scene " + Scene + " in the build");
  // Set before the first wait, so that the new scene cannot take over while the loop is still
  // logging progress.
  op->allowSceneActivation = false;
  eng::Debug::Log("about to " + Scene + " load!");
  while (op->progress() < 0.9f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(op->progress()));
    eng::Debug::Log(std::string("loading ") + buf);
    // Gives the frame back between checks; without it the loop would block the thread it runs on.
    co_await eng::NextFrame();
  }
  op->allowSceneActivation = true;
  // Logged as soon as activation is allowed, without waiting for it to finish.
  eng::Debug::Log(Scene + " loaded!!");
}
