#pragma once
// AnimationSystem: moves the playing frame animation players on, in the animation step of the
// frame (after tweens, before audio), in the order they started. Made on first use through
// Engine::Current().system<AnimationSystem>(); players add themselves when they start.
#include <vector>

#include "platform/anim/frame_animation_player.h"
#include "platform/core/engine.h"
#include "platform/core/ref_list.h"

namespace eng {

class AnimationSystem final : public FrameSystem {
 public:
  static constexpr Slot kSlot = Slot::Animation;

  void Add(FrameAnimationPlayer& player);
  void Tick(double dt) override;
  void Reset() override { players_.Clear(); }

 private:
  RefList<FrameAnimationPlayer> players_;
};

}  // namespace eng
