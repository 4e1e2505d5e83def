/*
 * Turns play requests into voices whose positions follow simulated time. PlayAs and PlayOneShot
 * fill a voice and hand it to start, which stamps it, traces it and adds the source to
 * AudioSystem. That system's Tick calls Advance, where sync moves a voice by the time since its
 * stamp and ends or wraps it. A position holds only for the moment in the voice's `at`, so code
 * that seeks or resumes must renew the stamp too.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/assets/registry.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"

namespace eng {

namespace {
// As the routine waits do: a clip of length L started at T ends in the first frame at T + L.
constexpr double kTimeEpsilon = 1e-6;

double Now() { return Engine::Current().time(); }

std::string PlayDetails(const AudioClip& c, float volume, bool loop) {
  char vol[32];
  std::snprintf(vol, sizeof vol, "%.2f", static_cast<double>(volume));
  return c.name + " " + vol + (loop ? " loop" : " once");
}
}  // namespace

// The voice's clip must be set before this call, since the trace line reads its name. Adding the
// source at each start matters because AudioSystem drops sources that have no voices left.
void AudioSource::start(Voice& v, double position, float vol, bool loops) {
  v.position = position;
  v.volume = vol;
  v.at = Now();
  Engine& e = Engine::Current();
  e.trace().Write("sound.play", PlayDetails(*v.clip, vol, loops));
  e.system<AudioSystem>().Add(*this);
}

void AudioSource::Play() { PlayAs(volume, loop); }

void AudioSource::PlayAs(float volumeToCome, bool loopToCome) {
  if (!isActiveAndEnabled()) {
    Engine::Current().trace().Log("Can not play a disabled audio source");
    return;
  }
  if (paused_) {
    // A pause may hold one-shots alone; UnPause then resumes them and the main clip still gets a
    // fresh start below.
    bool resumeOnly = mainActive_;
    UnPause();
    if (resumeOnly) return;
  }
  if (!clip) return;
  // A restart is one more start, not a stop; a stopped or seeked clip starts where it stands.
  double from = !mainActive_ && main_.clip == clip ? main_.position : 0;
  // A clip that played through stands at its end and would end again at once, so it restarts:
  // 44100 of 44100 samples becomes 0.
  if (from + kTimeEpsilon * clip->frequency >= clip->samples) from = 0;
  main_.clip = clip;
  main_.oneShot = false;
  mainActive_ = true;
  start(main_, from, volumeToCome, loopToCome);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Engine::Current().trace().Log("Can not play a disabled audio source");
    return;
  }
  Voice v;
  v.clip = std::move(oneShot);
  v.oneShot = true;
  // Stored before start runs, so that the position and stamp land in the list's element and not in
  // the local copy.
  oneShots_.push_back(v);
  start(oneShots_.back(), 0, volume * volumeScale, false);
}

void AudioSource::Pause() {
  if (paused_ || !hasVoices()) return;
  // Bring the positions up to now, so the pause holds them where they are.
  Advance(Now());
  // Advance may just have ended the last voice, and then there is nothing to hold.
  if (hasVoices()) paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  double now = Now();
  // Without new stamps the pause would count as playing time: paused at 2 s and resumed at 5 s,
  // the clip would jump 3 s ahead.
  main_.at = now;
  for (auto& v : oneShots_) v.at = now;
}

void AudioSource::Stop() {
  paused_ = false;
  if (mainActive_) {
    mainActive_ = false;
    Engine::Current().trace().Write("sound.stop", main_.clip->name);
  }
  for (auto& v : oneShots_) Engine::Current().trace().Write("sound.stop", v.clip->name);
  oneShots_.clear();
  // Also reached when the clip had already ended, which clears the end position that sync leaves.
  main_.position = 0;
}

void AudioSource::Silence() {
  paused_ = false;
  mainActive_ = false;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return mainActive_ && !paused_; }
bool AudioSource::hasVoices() const { return mainActive_ || !oneShots_.empty(); }

float AudioSource::time() const {
  const AudioClip* c = main_.clip ? main_.clip.get() : clip.get();
  if (!c || c->frequency <= 0) return 0;
  return static_cast<float>(main_.position / c->frequency);
}

// The tolerance, here in samples, keeps a sum such as 22049.9999999 from reading as 22049.
int AudioSource::timeSamples() const { return static_cast<int>(std::floor(main_.position + kTimeEpsilon)); }

void AudioSource::SetTimeSamples(int samples) {
  // An idle source takes over the newly assigned clip, so that PlayAs finds the two equal and
  // keeps the position set here. A playing voice keeps its own clip.
  if (!main_.clip || (!mainActive_ && main_.clip != clip)) {
    main_.clip = clip;
    main_.oneShot = false;
  }
  if (!main_.clip) return;
  main_.position = std::clamp(static_cast<double>(samples), 0.0, static_cast<double>(main_.clip->samples));
  main_.at = Now();
}

void AudioSource::SetTime(float seconds) {
  const AudioClip* c = main_.clip ? main_.clip.get() : clip.get();
  if (!c) return;
  // Rounding matters because 0.7f lies just below 0.7: at 44100 Hz truncation would give 30869
  // instead of 30870.
  SetTimeSamples(static_cast<int>(std::lround(static_cast<double>(seconds) * c->frequency)));
}

bool AudioSource::sync(Voice& v, double now) {
  double elapsed = now - v.at;
  v.at = now;
  const AudioClip& c = *v.clip;
  if (elapsed > 0) v.position += elapsed * c.frequency;
  double end = static_cast<double>(c.samples);
  if (v.position + kTimeEpsilon * c.frequency < end) return false;
  // `loop` is read as it stands now, not as PlayAs traced it. An empty clip ends even when
  // looping, as fmod by 0 gives no number.
  if (!v.oneShot && loop && end > 0) {
    v.position = std::fmod(v.position, end);
    // A position just short of the end passes the test above but is left unchanged by fmod, so it
    // is moved to 0 here.
    if (v.position + kTimeEpsilon * c.frequency >= end) v.position = 0;
    return false;
  }
  v.position = end;
  if (&v == &main_) mainActive_ = false;
  Engine::Current().trace().Write("sound.end", c.name);
  return true;
}

void AudioSource::Advance(double now) {
  if (paused_) return;
  if (mainActive_) sync(main_, now);
  // After an erase the next voice slides into slot i, so i moves on only when nothing was removed.
  for (size_t i = 0; i < oneShots_.size();) {
    if (sync(oneShots_[i], now))
      oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
    else
      ++i;
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Destruction is silent; deactivation and disabling are a stop.
  if (life().destroying)
    Silence();
  else
    Stop();
}

static const auto kAudioSource = Register<AudioSource>("AudioSource")
                                     .Field("clip", &AudioSource::clip)
                                     .Field("volume", &AudioSource::volume)
                                     .Field("loop", &AudioSource::loop)
                                     .Field("playOnAwake", &AudioSource::playOnAwake)
                                     .Field("mute", &AudioSource::mute)
                                     .Method("Play", &AudioSource::Play)
                                     .Method("Pause", &AudioSource::Pause)
                                     .Method("UnPause", &AudioSource::UnPause)
                                     .Method("Stop", &AudioSource::Stop);

}  // namespace eng
