#pragma once
// The scene's sound player and its playbacks. Every scene plays through one AudioManager,
// reached through AudioManager::Main(); it is made on first use and ends with its scene, and
// with it every Sound of the scene falls silent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

class AudioManager;

// One playback: one audio source playing one clip, with its own volume, loop flag and
// completion callback. Owned by shared pointer; its player keeps every one it made.
class Sound : public std::enable_shared_from_this<Sound> {
 public:
  using Callback = std::function<void(Sound&)>;

  eng::Ref<AudioManager> audioManager;
  std::string name;
  std::shared_ptr<const eng::AudioClip> clip;
  eng::Ref<eng::AudioSource> source;
  Callback callback;
  bool loop = false;
  bool interrupts = false;
  float volume = 1;
  // Weak: the player owns the sounds; these are only the ones this one paused.
  std::vector<std::weak_ptr<Sound>> interruptedSounds;

  // The clip of that name from the app's built-in resources; throws when there is none.
  explicit Sound(const std::string& newName);
  // Throws when the clip is null.
  Sound(std::shared_ptr<const eng::AudioClip> adClip, const std::string& newName);

  float progress() const;
  bool finished() const;
  bool playing() const;
  // True registers the sound with its player again (a new source when it has none); both
  // values then go to PlayOrPause with the sound's own interrupts flag.
  void playing(bool value);
  bool mute() const;
  void mute(bool value);

  void PlayOrPause(bool play, bool pauseOthers);
  void Finish();
  void Update();
  void stop();
  void Reset();

  static std::string MissingClipMessage(const std::string& name);
};

class AudioManager : public eng::Component {
 public:
  // The player remembered by Main.
  static eng::Ref<AudioManager> _instance;
  // Insertion order, so every pass over the sounds is repeatable; never pruned.
  std::vector<std::shared_ptr<Sound>> sounds;

  // The player of the loaded scenes, made when there is none.
  static eng::Ref<AudioManager> Main();

  std::shared_ptr<Sound> PlayNewSoundClip(std::shared_ptr<const eng::AudioClip> adCpip,
                                          const std::string& soundName, float volume, bool loop,
                                          bool interrupts, Sound::Callback callback);
  std::shared_ptr<Sound> NewSoundClip(std::shared_ptr<const eng::AudioClip> adCpip,
                                      const std::string& soundName, float volume, bool loop, bool interrupts,
                                      Sound::Callback callback);
  std::shared_ptr<Sound> PlayNewSound(const std::string& soundName, float volume, bool loop, bool interrupts,
                                      Sound::Callback callback);
  std::shared_ptr<Sound> NewSound(const std::string& soundName, float volume, bool loop, bool interrupts,
                                  Sound::Callback callback);
  void RegisterSound(const std::shared_ptr<Sound>& sound);

  void Update() override;

 private:
  std::shared_ptr<Sound> Setup(std::shared_ptr<Sound> sound, float volume, bool loop, bool interrupts,
                               Sound::Callback callback);
};
