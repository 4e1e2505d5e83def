/*
 * Keeps one playing flag in step with the component: OnEnable and Play can raise it, Stop and
 * OnDisable clear it.
 */
#include "platform/particles/particle_system.h"

#include "platform/assets/registry.h"

namespace eng {

namespace {
const auto kParticleSystem = Register<ParticleSystem>("ParticleSystem")
                                 .Field("playOnAwake", &ParticleSystem::playOnAwake)
                                 .Method("Play", &ParticleSystem::Play)
                                 .Method("Stop", &ParticleSystem::Stop);
}  // namespace

void ParticleSystem::Play() {
  // Without this check a disabled component could be marked as playing after OnDisable had already
  // cleared the flag.
  if (isActiveAndEnabled()) playing_ = true;
}

std::string ParticleSystem::ShowState() const { return playing_ ? "particles playing" : "particles stopped"; }

void ParticleSystem::OnEnable() {
  if (playOnAwake) playing_ = true;
}

}  // namespace eng
