#pragma once
// Plays one pass of its clip's "play_1" when a collider tagged "COLLECT" is touched, then goes
// back to "idle_1" (which loops as the clip is set up). A touch during "play_1" does nothing.
#include "platform/anim/frame_animation_player.h"
#include "platform/core/component.h"

class Gaf_Controll final : public eng::Component {
 public:
  eng::Ref<eng::FrameAnimationPlayer> clip;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPassEnd(eng::FrameAnimationPlayer& player);
  int passListener_ = 0;
};
