/*
 * Starts one endless tween on its own rectangle, which Awake stores for Start; the turning itself
 * is a static function so that other wheels can share it.
 */
#include "menus/Wheel_Loop.h"

#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/tween/tween.h"

namespace {
const auto kRegistered =
    eng::Register<Wheel_Loop>("Wheel_Loop").Field("wheel_speed", &Wheel_Loop::wheel_speed);
}  // namespace

void Wheel_Loop::Awake() { currentRT = eng::Ref<eng::RectTransform>(&transform()); }

void Wheel_Loop::Start() { TurnForever(*currentRT, wheel_speed); }

void Wheel_Loop::TurnForever(eng::RectTransform& rt, float seconds) {
  eng::Tween::rotateAround(rt.gameObject(), {0, 0, 1}, rt.rotation().z + 360, seconds).setLoopCount(0);
}
