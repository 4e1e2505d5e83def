/*
 * Registers the component type and, during static initialization, the hook through which each
 * Engine constructor resets the shared volume.
 */
#include "platform/audio/audio_listener.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"

namespace eng {

float AudioListener::volume = 1;

namespace {
const bool kResetPerRun = [] {
  Engine::OnNewRun([] { AudioListener::volume = 1; });
  return true;
}();
}  // namespace

static const auto kAudioListener = Register<AudioListener>("AudioListener");

}  // namespace eng
