#pragma once
// The scene's clips (AudioList, on the object tagged "AudioList") and its audio controller
// (Audio_Controller, on the object tagged "ObjectManager"): the sound-name table and the
// narration, effect and music slots with the stops every page and menu uses.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/component.h"
#include "sound/AudioManager.h"

class AudioList : public eng::Component {
 public:
  std::vector<std::shared_ptr<const eng::AudioClip>> audioClip;
  std::map<std::string, std::shared_ptr<const eng::AudioClip>> audioiItems;

  void Awake() override;
  // A name missing from the table ends the step that asked.
  std::shared_ptr<const eng::AudioClip> GetAudioClip(const std::string& audioName) const;
  int GetLenth() const { return static_cast<int>(audioClip.size()); }
};

// Sound key to clip name.
using SoundNameTable = std::map<std::string, std::string>;

class Audio_Controller : public eng::Component {
 public:
  eng::Ref<AudioList> audioList;
  std::shared_ptr<Sound> bgmSndItem;
  std::shared_ptr<Sound> naSndItem;
  std::shared_ptr<Sound> fxSndItem;
  std::shared_ptr<const SoundNameTable> soundNameDic;  // null until the scene's controller hands it over

  void Awake() override;

  eng::Ref<AudioList> Audio_List() const { return audioList; }
  // Storing a sound in a slot does not stop the one it replaces.
  const std::shared_ptr<Sound>& BGMSndItem() const { return bgmSndItem; }
  void BGMSndItem(std::shared_ptr<Sound> s) { bgmSndItem = std::move(s); }
  const std::shared_ptr<Sound>& NaSndItem() const { return naSndItem; }
  void NaSndItem(std::shared_ptr<Sound> s) { naSndItem = std::move(s); }
  const std::shared_ptr<Sound>& FxSndItem() const { return fxSndItem; }
  void FxSndItem(std::shared_ptr<Sound> s) { fxSndItem = std::move(s); }
  const std::shared_ptr<const SoundNameTable>& SoundNameDic() const { return soundNameDic; }
  void SoundNameDic(std::shared_ptr<const SoundNameTable> table) { soundNameDic = std::move(table); }

  void NaSndStop();
  void FxSndStop();
  void BgmSndStop();
  // Pauses the music slot's sound (true) or resumes it where it was (false); a music toggle's
  // listener.
  void BgmSndPause(bool _isPause);
  // Stops and finishes every playing sound but the music and a playing click.
  void SoundAllStop();
};
