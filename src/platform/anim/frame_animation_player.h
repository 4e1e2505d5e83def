#pragma once
// FrameAnimationPlayer: plays a FrameAnimation on its object (or on `target`), one sequence at
// a time or the whole animation, in loop or once wrap mode. It moves on in the animation step
// of the frame: the i-th frame of a sequence (counting from 0) is shown from i / frame rate
// seconds after the play started, and a pass of n frames lasts n / frame rate.
//
// Events, raised in the animation step (the start-play and stop-play of a call inside it):
//  - start-play: the clip goes from stopped to playing, and at every loop wrap;
//  - stop-play: at the end of every pass in loop mode (the clip jumps to the sequence's first
//    frame, raises stop-play, then start-play, and keeps playing); when a playing clip is
//    stopped, or a pass in once mode ends, the playing flag is cleared first, then stop-play;
//  - frame events of the animation, when their frame is shown, with the event's name.
// Content binds them (onStartPlay, onStopPlay, onFrameEvent with the event name as argument);
// code listens with the Add...Listener calls. A failing handler ends only itself.
//
// Frame numbers are the animation's, 1 to frameCount(); GotoAndPlay and GotoAndStop keep to
// the current sequence (a number before it goes to its first frame, after it to its last).
// Deactivation stops the clip where it is, silently; on activation, with playAutomatically,
// it plays its current sequence from the first frame. A clip on a destroyed object raises
// nothing more.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/frame_animation.h"
#include "platform/assets/registry.h"
#include "platform/core/component.h"

namespace eng {

enum class WrapMode { Loop, Once };

class FrameAnimationPlayer : public Component {
 public:
  using Listener = std::function<void(FrameAnimationPlayer& clip)>;
  using FrameEventListener = std::function<void(FrameAnimationPlayer& clip, const std::string& event)>;

  std::shared_ptr<const FrameAnimation> animation;
  std::string sequence;  // the current sequence; empty for the whole animation
  WrapMode wrapMode = WrapMode::Loop;
  bool playAutomatically = false;
  Ref<GameObject> target;  // takes the sprites; null for this object
  UIEvent onStartPlay;
  UIEvent onStopPlay;
  UIEvent onFrameEvent;

  // Goes to the first frame of the named sequence ("" for the whole animation) and plays from
  // there, or stops there. An unknown name ends the step.
  void SetSequence(const std::string& name, bool playNow);
  void PlaySequence(std::string name) { SetSequence(name, true); }
  // Plays on from the frame shown (from the first frame after a pass in once mode has ended).
  void Play();
  // Stops on the frame shown.
  void Stop();
  void GotoAndPlay(int frame);
  void GotoAndStop(int frame);

  bool isPlaying() const { return playing_; }
  int frameCount() const { return animation ? animation->frameCount() : 0; }
  // The frame number shown (0 without an animation).
  int currentFrame() const;
  // The sprite name of the frame shown ("" without an animation).
  std::string currentSprite() const;
  // -1 for the whole animation.
  int currentSequenceIndex() const { return seq_; }
  // -1 when the animation has no sequence of that name.
  int SequenceIndex(const std::string& name) const { return animation ? animation->SequenceIndex(name) : -1; }
  // Frames per second; the animation's own until set.
  float targetFrameRate() const;
  void SetTargetFrameRate(float fps);

  // Listener ids are unique across the three kinds.
  int AddStartPlayListener(Listener fn);
  int AddStopPlayListener(Listener fn);
  int AddFrameEventListener(FrameEventListener fn);
  void RemoveListener(int id);

  // "clip idle_1 frame 3 playing" ("clip" alone for the whole animation; "stopped").
  std::string ShowState() const override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Engine side: moves the clip on to the given time and raises what it passes.
  void Advance(double now);

 private:
  enum class Kind { StartPlay, StopPlay, FrameEvent };
  struct Entry {
    int id;
    Kind kind;
    Listener clip;
    FrameEventListener frame;
  };

  const FrameAnimation& need() const;
  void select(int seqIndex);
  void show(int offset);
  void startPlaying();
  void sync(double now);
  void raise(Kind kind, const std::string& event = std::string());
  int length() const { return last_ - first_ + 1; }

  int seq_ = -1;
  int first_ = 1, last_ = 1;  // frame numbers of the current sequence
  int shown_ = 0;             // offset of the frame shown within the sequence
  int raised_ = -1;           // last offset of this pass whose events went out
  double pos_ = 0;            // frames since the pass started
  double at_ = 0;             // the simulated time pos_ stands for
  bool playing_ = false;
  bool ended_ = false;  // a pass in once mode has ended
  float rate_ = 0;      // 0: the animation's own
  unsigned epoch_ = 0;  // moves on every call that changes what plays
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
