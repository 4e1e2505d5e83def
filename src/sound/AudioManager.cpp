/*
 * Plays clips through one audio source per Sound and keeps the sounds in a list on the
 * AudioManager component. Creating a sound passes through Setup, which registers it, adding its
 * source to the manager's object, and then stores its settings. AudioManager::Update drives the
 * listed sounds: each copies its volume and loop flag to its source and calls Finish once its clip
 * has played through. Finish resumes what the sound had paused, runs the callback and destroys the
 * source. The Sound stays listed without a source until playing(true) registers it again and gives
 * it a new one.
 */
#include "sound/AudioManager.h"

#include <algorithm>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"

eng::Ref<AudioManager> AudioManager::_instance;

namespace {
const auto kAudioManager = eng::Register<AudioManager>("AudioManager");
// Clears the remembered player when a new run begins, since a static outlives the run; the comma
// expression only supplies a value to initialise the constant with.
const bool kReset = (eng::Engine::OnNewRun([] { AudioManager::_instance = nullptr; }), true);
}  // namespace

// ---- Sound ----

std::string Sound::MissingClipMessage(const std::string& name) {
  return "Couldn't find AudioClip with name '" + name +
         "'. Are you sure the file is in a folder named 'Resources'?";
}

Sound::Sound(const std::string& newName) : name(newName) {
  clip = eng::GlobalAssets().Find<eng::AudioClip>(name);
  if (!clip) throw eng::MissingObject(MissingClipMessage(name));
}

Sound::Sound(std::shared_ptr<const eng::AudioClip> adClip, const std::string& newName)
    : name(newName), clip(std::move(adClip)) {
  // Tests the member, because the parameter has already been moved from.
  if (!clip) throw eng::MissingObject(MissingClipMessage(name));
}

float Sound::progress() const {
  eng::AudioSource* s = source.get();
  // A sound whose source is gone reads 0, so finished() is false and Update does not finish it a
  // second time.
  if (!s || !clip) return 0;
  // An empty clip has played through as soon as it starts.
  if (clip->samples <= 0) return 1;
  // Position 22050 in a clip of 44100 samples gives 0.5; without the casts, integer division would
  // give 0 until the end.
  return static_cast<float>(s->timeSamples()) / static_cast<float>(clip->samples);
}

// A looping sound never counts as finished, so it ends only when something calls Finish or clears
// the loop flag.
bool Sound::finished() const { return !loop && progress() >= 1; }

bool Sound::playing() const {
  eng::AudioSource* s = source.get();
  return s && s->isPlaying();
}

void Sound::playing(bool value) {
  // Registering comes first because PlayOrPause cannot play without a source, and a finished sound
  // has lost its own. The sound must already know its audioManager, which RegisterSound sets.
  if (value) audioManager->RegisterSound(shared_from_this());
  PlayOrPause(value, interrupts);
}

bool Sound::mute() const {
  eng::AudioSource* s = source.get();
  return s && s->mute;
}

void Sound::mute(bool value) {
  if (eng::AudioSource* s = source.get()) s->mute = value;
}

// With pauseOthers, playing pauses the other sounds and remembers them, and pausing asks those
// same sounds to play again. If A and B play while C is paused, starting D lists A and B;
// finishing D resumes these two and leaves C paused. The nested calls pass false, so the effect
// goes one level deep.
void Sound::PlayOrPause(bool play, bool pauseOthers) {
  if (pauseOthers) {
    if (play) {
      // Drops the list of an earlier play, so that a later pause resumes only what this play
      // interrupted.
      interruptedSounds.clear();
      if (AudioManager* m = audioManager.get())
        for (auto& s : m->sounds)
          if (s.get() != this && s->playing()) interruptedSounds.push_back(s);
    }
    auto others = interruptedSounds;
    for (auto& w : others)
      if (auto s = w.lock()) s->PlayOrPause(!play, false);
  }
  // Checked after the others are handled, so even a sound without a source pauses or resumes them.
  eng::AudioSource* s = source.get();
  if (!s) return;
  // The source keeps its defaults until Update; the trace shows what is heard from then on.
  if (play && !s->isPlaying())
    s->PlayAs(volume, loop);
  else
    s->Pause();
}

void Sound::Finish() {
  // The callback may drop the last owner of this sound.
  auto self = shared_from_this();
  // Passes true whatever the interrupts flag says: a sound that paused nothing has an empty list,
  // so nothing is resumed.
  PlayOrPause(false, true);
  if (callback) {
    // Runs a copy, so the callback may replace or clear the member while it is executing.
    auto fn = callback;
    fn(*this);
  }
  eng::Destroy(source);
  source = nullptr;
}

void Sound::Update() {
  if (eng::AudioSource* s = source.get()) {
    s->loop = loop;
    s->volume = volume;
  }
  if (finished()) Finish();
}

void Sound::stop() {
  // Halts the source only; the callback and the interrupted sounds wait for Finish.
  eng::AudioSource* s = source.get();
  if (s && s->isPlaying()) s->Stop();
}

void Sound::Reset() {
  if (eng::AudioSource* s = source.get()) s->SetTimeSamples(0);
}

// ---- AudioManager ----

eng::Ref<AudioManager> AudioManager::Main() {
  // A remembered player that is being destroyed is passed over, so new sounds do not attach to an
  // object about to go.
  if (AudioManager* m = _instance.get())
    if (!m->life().destroying && !m->gameObject().isDestroying()) return _instance;
  if (auto found = eng::FindObjectOfType<AudioManager>()) {
    _instance = found;
    return _instance;
  }
  eng::GameObject* obj = eng::NewGameObject("AudioManager");
  _instance = obj->AddComponent<AudioManager>();
  return _instance;
}

std::shared_ptr<Sound> AudioManager::PlayNewSoundClip(std::shared_ptr<const eng::AudioClip> adCpip,
                                                      const std::string& soundName, float volume, bool loop,
                                                      bool interrupts, Sound::Callback callback) {
  auto sound = NewSoundClip(std::move(adCpip), soundName, volume, loop, interrupts, std::move(callback));
  // Registers a second time after Setup, which changes nothing: the sound is already listed and
  // has its source.
  sound->playing(true);
  return sound;
}

std::shared_ptr<Sound> AudioManager::NewSoundClip(std::shared_ptr<const eng::AudioClip> adCpip,
                                                  const std::string& soundName, float volume, bool loop,
                                                  bool interrupts, Sound::Callback callback) {
  return Setup(std::make_shared<Sound>(std::move(adCpip), soundName), volume, loop, interrupts,
               std::move(callback));
}

std::shared_ptr<Sound> AudioManager::PlayNewSound(const std::string& soundName, float volume, bool loop,
                                                  bool interrupts, Sound::Callback callback) {
  auto sound = NewSound(soundName, volume, loop, interrupts, std::move(callback));
  sound->playing(true);
  return sound;
}

std::shared_ptr<Sound> AudioManager::NewSound(const std::string& soundName, float volume, bool loop,
                                              bool interrupts, Sound::Callback callback) {
  return Setup(std::make_shared<Sound>(soundName), volume, loop, interrupts, std::move(callback));
}

std::shared_ptr<Sound> AudioManager::Setup(std::shared_ptr<Sound> sound, float volume, bool loop,
                                           bool interrupts, Sound::Callback callback) {
  // The settings can follow registration because RegisterSound reads only the clip; volume and
  // loop reach the source in PlayOrPause or Update.
  RegisterSound(sound);
  sound->volume = volume;
  sound->loop = loop;
  sound->interrupts = interrupts;
  sound->callback = std::move(callback);
  return sound;
}

void AudioManager::RegisterSound(const std::shared_ptr<Sound>& sound) {
  // A duplicate entry would update the sound twice in each pass.
  if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end()) sounds.push_back(sound);
  sound->audioManager = eng::Ref<AudioManager>(this);
  // An existing source is kept, so registering again does not lose the playback position.
  if (!sound->source) {
    auto src = gameObject().AddComponent<eng::AudioSource>();
    // The sound decides when it plays, never the source's own activation.
    src->playOnAwake = false;
    src->clip = sound->clip;
    sound->source = src;
  }
}

void AudioManager::Update() {
  // Over a copy: sounds may be made or finished during the pass.
  auto pass = sounds;
  // A sound added during this pass gets its first Update in the next one.
  for (auto& s : pass) eng::Engine::Current().Guard("Sound.Update", [&] { s->Update(); });
}
