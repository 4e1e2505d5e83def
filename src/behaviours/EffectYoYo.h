#pragma once
// Pulsing highlights. ResetEffect shows the object and starts an endless opacity pulse;
// CancleTween stops it, restores full opacity and hides the object. EffectYoYo drives a UI
// image, EffectYoYo_Sprite a sprite renderer; an object without its image kind pulses through
// alpha tweens instead (of its UI rectangle, or of the object as a whole).
//
// A highlight hidden with its parent keeps its pulse (tweens run on inactive objects) and is
// pulsing when shown again; only CancleTween hides it.
//
// Trace: `highlight.on <path>` at every ResetEffect, `highlight.off <path>` when its pulse stops:
// by CancleTween, or when its object leaves the hierarchy's activity with its pulse already
// ended (a page that is left ends every tween of the scene before its children go). A
// highlight destroyed with its scene stops without a line.
#include "platform/core/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_renderer.h"

template <class Img>
class PulseHighlight : public eng::Component {
 public:
  int boxID = 0;  // the tween engine's id of the current tween; 0 is never one
  bool isDelay = true;
  eng::Ref<Img> currentImg;

  bool IsDelay() const { return isDelay; }
  void IsDelay(bool value) { isDelay = value; }

  void Awake() override;
  void OnDisable() override;
  void ResetEffect(bool _isDelay);
  void CancleTween();

 private:
  // The fallback target's alpha tween to `to` over `time`, as its own id.
  int FallbackAlpha(float to, float time);
  void StartFallbackPulse();
  float StartDelay() const;
  bool pulsing_ = false;  // its highlight.on is the last line it wrote
};

class EffectYoYo final : public PulseHighlight<eng::Image> {};
class EffectYoYo_Sprite final : public PulseHighlight<eng::SpriteRenderer> {};
