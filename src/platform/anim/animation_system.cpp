#include "platform/anim/animation_system.h"

#include <algorithm>

namespace eng {

void AnimationSystem::Add(FrameAnimationPlayer& player) { players_.Add(player); }

void AnimationSystem::Tick(double) {
  Engine& e = Engine::Current();
  const double now = e.time();
  // Handlers start and stop clips while we walk; the ones they start move from the next frame.
  auto snapshot = players_.Snapshot();
  for (auto& r : snapshot) {
    FrameAnimationPlayer* p = r.get();
    if (!p) continue;
    e.Guard("FrameAnimationPlayer", [&] { p->Advance(now); });
  }
  players_.Prune([](const FrameAnimationPlayer& p) { return p.isPlaying(); });
}

}  // namespace eng
