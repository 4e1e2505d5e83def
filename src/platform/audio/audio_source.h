#pragma once
// AudioSource: plays one clip (and any number of one-shots) on its object. Headless: nothing is
// heard; the play position advances with simulated time in the animation step of the frame, by
// deltaTime x frequency samples a frame from the frame after the one it started in. So a clip of
// length L started at T ends in the first frame at or after T + L: the frame in which a wait of
// Seconds(L) started with it resumes.
//
// Trace: every start is `sound.play <clip> <volume, 2 decimals> loop|once` (the source's volume
// and loop flag at that moment; a one-shot's volume times its scale), a stop by code (or by
// deactivating the object or disabling the source) is `sound.stop <clip>`, a clip that ends by
// itself is `sound.end <clip>`. Pausing and resuming write nothing; a source whose object or
// itself is destroyed falls silent without a line.
//
// PlayAs is Play for a source whose owner gives it its volume and loop flag a little later (a
// sound player, at its next per-frame update): the start line shows those values, what is heard
// from then on, instead of the defaults the source has for that moment.
//
// A new source plays at full volume without loop until told otherwise. A clip that ended by
// itself keeps its position at the clip's end (timeSamples == samples) until it is played again
// or stopped, so that callers can see that it played through.
#include <memory>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;  // plays the clip each time the source becomes active and enabled
  bool mute = false;

  // Paused: resumes where it paused (no trace line). Playing: restarts from the beginning.
  // Otherwise starts from the position set since the last stop (0 after an end).
  void Play();
  void PlayAs(float volumeToCome, bool loopToCome);
  // Holds the clip and the one-shots where they are; isPlaying reads false meanwhile.
  void Pause();
  void UnPause();
  // Ends the clip and every one-shot; the position goes back to 0.
  void Stop();
  // Plays another clip once beside the source's own, at volume x volumeScale; Stop, Pause and
  // deactivation act on it too.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  // The source's own clip is playing (not paused, not ended); one-shots do not count.
  bool isPlaying() const;
  // Play position of the source's own clip, in seconds and in samples.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);

  void OnEnable() override;
  void OnDisable() override;

  // Engine side: brings every voice up to the given time.
  void Advance(double now);
  // Ends every voice without a trace line (the source is going away).
  void Silence();
  bool hasVoices() const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // samples
    float volume = 1;
    bool oneShot = false;
    double at = 0;  // the simulated time the position stands for
  };
  void start(Voice& v, double position, float vol, bool loops);
  // Moves the voice on to `now`; true when it ended there.
  bool sync(Voice& v, double now);

  Voice main_;
  bool mainActive_ = false;  // started and neither stopped nor ended
  std::vector<Voice> oneShots_;
  bool paused_ = false;
};

}  // namespace eng
