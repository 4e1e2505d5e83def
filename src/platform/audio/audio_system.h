#pragma once
// AudioSystem: advances the play positions of the sources that sound, in the animation step of
// the frame (after tweens and frame animation). Made on first use through
// Engine::Current().system<AudioSystem>(); sources add themselves when they start.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/ref_list.h"

namespace eng {

class AudioSystem final : public FrameSystem {
 public:
  static constexpr Slot kSlot = Slot::Audio;

  void Add(AudioSource& source);
  void Tick(double dt) override;
  void Reset() override { sources_.Clear(); }

 private:
  RefList<AudioSource> sources_;
};

}  // namespace eng
