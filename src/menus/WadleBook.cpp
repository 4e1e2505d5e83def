/*
 * Rocks and shakes a cover with tweens around a stored rest position, each play first going
 * through the stop so that repeated plays start from the same pose.
 */
#include "menus/WadleBook.h"

#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/tween/tween.h"

namespace {
const auto kRegistered = eng::Register<WadleBook>("WadleBook")
                             .Method("WadlePlay", &WadleBook::WadlePlay)
                             .Method("WadleStop", &WadleBook::WadleStop);
}  // namespace

void WadleBook::WadlePlay() {
  WadleStop();
  // Read after the stop has put the cover back; taken in mid-shake, an x of 103 instead of 100
  // would become the new rest.
  currentPos = transform().localPosition;
  eng::Ref<WadleBook> self(this);
  eng::Tween::rotateZ(gameObject(), -3, 0.25f).setOnComplete([self] {
    eng::GameObject& g = self->gameObject();
    const eng::Vec3 at = self->transform().localPosition;
    eng::Tween::rotateZ(g, 3, 0.5f).setLoopPingPong();
    eng::Tween::moveLocalX(g, at.x + 5, 0.2f).setLoopPingPong();
    eng::Tween::moveLocalY(g, at.y - 5, 0.2f).setLoopPingPong();
  });
}

void WadleBook::WadleStop() {
  // The first stop may come before currentPos holds a position, so it records one before restoring
  // it.
  if (!isInitPos) {
    currentPos = transform().localPosition;
    isInitPos = true;
  }
  if (eng::Tween::isTweening(gameObject())) eng::Tween::cancel(gameObject());
  transform().localRotation = eng::Quat::identity();
  transform().localPosition = currentPos;
}
