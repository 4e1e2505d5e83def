#pragma once
// VideoPlayer: the video player component, headless. It opens a file by name from the video
// catalogue (VideoSystem) and plays it against simulated time. Its events never arrive inside
// the call that causes them: ready (or error) comes one frame after Open, resize and first frame
// one frame after the first Play of an opened file, end in the frame in which the playing
// position reaches the length. The playing position moves with simulated time from the moment
// of a Play or a seek, whichever step of the frame makes it, and stands still while paused or
// while the player is not active and enabled; it is brought up to date in frame step 5 (and by
// a pause). So a video of length L played at time t ends in the frame of time t + L. A
// destroyed player delivers nothing.
//
// Trace: `video.open <file>`, `video.play`, `video.pause`, `video.stop`, `video.end`, one line
// per change of state (a call that changes nothing writes nothing).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace eng {

// An event of the player. Every listener belongs to a component and is skipped once that
// component is destroyed, so a late event never reaches a freed subscriber.
template <class... Args>
class VideoEvent {
 public:
  template <class C>
  int AddListener(C* owner, void (C::*method)(Args...)) {
    Ref<C> ref(owner);
    return AddListener(owner, [ref, method](Args... args) { (ref.checked().*method)(args...); });
  }
  int AddListener(Component* owner, std::function<void(Args...)> fn) {
    listeners_.push_back({next_, Ref<Component>(owner), std::move(fn)});
    return next_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Calls every listener whose owner lives, in the order they were added; a failing one ends
  // only itself (an `error` trace line named by step).
  void Invoke(const std::string& step, Args... args) const {
    auto copy = listeners_;
    for (auto& e : copy) {
      Component* owner = e.owner.get();
      if (!owner || owner->life().destroying) continue;
      Engine::Current().Guard(step, [&] { e.fn(args...); });
    }
  }

 private:
  struct Entry {
    int id;
    Ref<Component> owner;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> listeners_;
  int next_ = 1;
};

enum class VideoState { Idle, Opening, Ready, Playing, Paused, Stopped, End, Error };

class VideoPlayer : public Component {
 public:
  // Error code of a file that cannot be opened (not in the catalogue); the extra code is 0.
  static constexpr int kErrorOpenFailed = 1;

  // Opens a file by name, replacing whatever was open: ready or error follows next frame.
  void Open(const std::string& file);
  // From Ready, Paused or Stopped; from End it starts again at the beginning (or where a seek
  // after the end put it). Otherwise nothing.
  void Play();
  // Only while playing.
  void Pause();
  // Back to the beginning, the file stays open; while opening, the open is cancelled.
  void Stop();

  VideoState state() const { return state_; }
  bool isPlaying() const { return state_ == VideoState::Playing; }
  const std::string& fileName() const { return file_; }
  // Length and playing position in seconds; the length is 0 until ready.
  double length() const { return length_; }
  double time() const { return time_; }
  int64_t lengthMs() const;
  // The playing position as a fraction of the length (0 while there is no length).
  float positionFraction() const;
  // Seeks, the fraction clamped to [0, 1]; only once a file is ready.
  void SetPositionFraction(float fraction);
  float volume() const { return volume_; }
  void SetVolume(float value);

  VideoEvent<> onReady;
  VideoEvent<> onFirstFrameReady;
  VideoEvent<> onEnd;
  VideoEvent<int, int> onError;  // errorCode, errorCodeExtra
  VideoEvent<> onResize;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // One frame of playback (frame step 5, by VideoSystem), at the frame's time.
  void Advance(int64_t frame, double now);

 private:
  bool alive() const { return !life().destroying; }
  bool hasFile() const;
  // Brings a playing position up to `now`.
  void sync(double now);

  VideoState state_ = VideoState::Idle;
  std::string file_;
  double length_ = 0;
  double time_ = 0;
  double at_ = 0;  // the simulated time that time_ stands for, while playing
  float volume_ = 1;
  bool known_ = false;              // the opening file is in the catalogue
  double pendingLength_ = 0;        // its length, given at ready
  bool firstFramePending_ = false;  // the opened file has shown no frame yet
  int64_t openFrame_ = 0;           // frame of the Open call
  int64_t playFrame_ = 0;           // frame of the last Play call
};

}  // namespace eng
