#pragma once
// AudioListener: the ear of the scene. `volume` is the global listener volume (0 to 1); it
// belongs to the run and is back at 1 in every new Engine. Headless it changes nothing that is
// heard and nothing in the trace: sound.play lines carry the source's own volume.
#include "platform/core/component.h"

namespace eng {

class AudioListener : public Component {
 public:
  static float volume;
};

}  // namespace eng
