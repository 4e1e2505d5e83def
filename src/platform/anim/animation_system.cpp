#include "platform/anim/animation_system.h"

#include <algorithm>

namespace eng {

void AnimationSystem::Add(FrameAnimationPlayer& player) {
  for (auto& r : players_)
    if (r.get() == &player) return;
  players_.emplace_back(&player);
}

void AnimationSystem::Tick(double) {
  Engine& e = Engine::Current();
  const double now = e.time();
  // Handlers start and stop clips while we walk; the ones they start move from the next frame.
  auto snapshot = players_;
  for (auto& r : snapshot) {
    FrameAnimationPlayer* p = r.get();
    if (!p) continue;
    e.Guard("FrameAnimationPlayer", [&] { p->Advance(now); });
  }
  std::erase_if(players_,
                [](const Ref<FrameAnimationPlayer>& r) { return !r.get() || !r.get()->isPlaying(); });
}

}  // namespace eng
