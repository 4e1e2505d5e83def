#include "platform/audio/audio_system.h"

#include <algorithm>

namespace eng {

void AudioSystem::Add(AudioSource& source) { sources_.Add(source); }

void AudioSystem::Tick(double) {
  const double now = Engine::Current().time();
  auto snapshot = sources_.Snapshot();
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
  sources_.Prune([](const AudioSource& s) { return s.hasVoices(); });
}

}  // namespace eng
