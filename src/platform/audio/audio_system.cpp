#include "platform/audio/audio_system.h"

#include <algorithm>

namespace eng {

void AudioSystem::Add(AudioSource& source) {
  for (auto& r : sources_)
    if (r.get() == &source) return;
  sources_.emplace_back(&source);
}

void AudioSystem::Tick(double) {
  const double now = Engine::Current().time();
  auto snapshot = sources_;
  for (auto& r : snapshot) {
    AudioSource* s = r.get();
    if (!s) continue;
    // Its object left at once when destroyed; it falls silent before it is freed.
    if (s->life().destroying) {
      s->Silence();
      continue;
    }
    s->Advance(now);
  }
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r.get() || !r.get()->hasVoices(); });
}

}  // namespace eng
