#pragma once
// ParticleSystem: stars, sparks and the like, headless: nothing is drawn and nothing is traced,
// so what it promises is only its playing state (which the runner's show prints).
//  - With playOnAwake (the default) it starts playing each time its object becomes active in
//    the hierarchy with the component enabled, from the start.
//  - Stop() stops it; Play() starts it again. Deactivating the object or disabling the
//    component stops it too.
#include "platform/core/component.h"

namespace eng {

class ParticleSystem final : public Component {
 public:
  bool playOnAwake = true;

  bool isPlaying() const { return playing_; }
  // Does nothing while the object is inactive or the component disabled.
  void Play();
  void Stop() { playing_ = false; }

  void OnEnable() override;
  void OnDisable() override { playing_ = false; }
  // "particles playing" or "particles stopped".
  std::string ShowState() const override;

 private:
  bool playing_ = false;
};

}  // namespace eng
