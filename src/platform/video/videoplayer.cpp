/*
 * Runs the states of a video against simulated time, without touching any picture data. Open,
 * Play, Pause, Stop and seeks change the state at once, while Advance, called by VideoSystem,
 * delivers the events in later frames. time_ is the playing position and at_ the moment it was
 * last brought up to date; sync adds the difference, so code that changes one has to keep the
 * other in step. Open also registers the player with VideoSystem, without which Advance would not
 * be called.
 */
#include "platform/video/videoplayer.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/registry.h"
#include "platform/video/videosystem.h"

namespace eng {

namespace {
// Accumulated frame times fall a hair short of a whole length; still the last frame.
constexpr double kEndSlack = 1e-9;

void Note(const std::string& kind, const std::string& details = "") {
  Engine::Current().trace().Write(kind, details);
}

double Now() { return Engine::Current().time(); }
}  // namespace

// With time_ at 1.0 and at_ at 10.0, a call at 10.5 gives 1.5. When not playing only at_ moves, so
// that stretch is never added.
void VideoPlayer::sync(double now) {
  if (state_ == VideoState::Playing && now > at_) time_ += now - at_;
  at_ = now;
}

bool VideoPlayer::hasFile() const {
  switch (state_) {
    case VideoState::Ready:
    case VideoState::Playing:
    case VideoState::Paused:
    case VideoState::Stopped:
    case VideoState::End:
      return true;
    default:
      return false;
  }
}

void VideoPlayer::Open(const std::string& file) {
  Engine& e = Engine::Current();
  VideoSystem& sys = e.system<VideoSystem>();
  sys.Add(this);
  auto length = sys.FindLength(file);
  Note("video.open", file);
  file_ = file;
  // The result of the lookup is only kept here; Advance turns it into ready or error in a later
  // frame.
  known_ = length.has_value();
  pendingLength_ = length.value_or(0);
  state_ = VideoState::Opening;
  length_ = 0;
  time_ = 0;
  firstFramePending_ = false;
  openFrame_ = e.creationFrame();
}

void VideoPlayer::Play() {
  switch (state_) {
    case VideoState::Ready:
    case VideoState::Paused:
    case VideoState::Stopped:
      break;
    case VideoState::End:
      // A seek after the end leaves time_ below the length, and playing goes on from there.
      if (time_ >= length_) time_ = 0;
      break;
    default:
      return;
  }
  state_ = VideoState::Playing;
  // Without this the next sync would add the time spent paused or stopped.
  at_ = Now();
  playFrame_ = Engine::Current().creationFrame();
  Note("video.play");
}

void VideoPlayer::Pause() {
  if (state_ != VideoState::Playing) return;
  // OnDisable has already counted the time up to the disabling; another sync here would add the
  // time spent disabled.
  if (isActiveAndEnabled()) sync(Now());
  state_ = VideoState::Paused;
  Note("video.pause");
}

void VideoPlayer::Stop() {
  if (state_ == VideoState::Opening) {
    // Nothing is shown yet; the open simply never completes.
    state_ = VideoState::Idle;
    Note("video.stop");
    return;
  }
  if (!hasFile()) return;
  // Rewinds before the state check, so a stopped player that was moved by a seek goes back to 0
  // too, without a trace line.
  time_ = 0;
  if (state_ == VideoState::Stopped) return;
  state_ = VideoState::Stopped;
  Note("video.stop");
}

int64_t VideoPlayer::lengthMs() const { return std::llround(length_ * 1000.0); }

float VideoPlayer::positionFraction() const {
  return length_ > 0 ? static_cast<float>(time_ / length_) : 0.0f;
}

void VideoPlayer::SetPositionFraction(float fraction) {
  if (!hasFile()) return;
  time_ = static_cast<double>(std::clamp(fraction, 0.0f, 1.0f)) * length_;
  at_ = Now();
}

void VideoPlayer::SetVolume(float value) { volume_ = std::clamp(value, 0.0f, 1.0f); }

void VideoPlayer::OnEnable() { at_ = Now(); }

void VideoPlayer::OnDisable() { sync(Now()); }

void VideoPlayer::OnDestroy() {
  // Both lookups may come back null, and then there is no list to leave.
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* sys = e->systemIfAny<VideoSystem>()) sys->Remove(this);
}

void VideoPlayer::Advance(int64_t frame, double now) {
  // Listeners may destroy the player, pause it or open another file: look again after each.
  if (state_ == VideoState::Opening && frame > openFrame_) {
    if (known_) {
      state_ = VideoState::Ready;
      length_ = pendingLength_;
      firstFramePending_ = true;
      onReady.Invoke("VideoPlayer.onReady");
    } else {
      state_ = VideoState::Error;
      onError.Invoke("VideoPlayer.onError", kErrorOpenFailed, 0);
    }
    if (!alive()) return;
  }
  if (state_ != VideoState::Playing || frame <= playFrame_) return;

  if (firstFramePending_) {
    // The picture takes the video's size with its first frame.
    firstFramePending_ = false;
    onResize.Invoke("VideoPlayer.onResize");
    if (!alive()) return;
    // A resize listener that pauses still gets the first frame; one that opens another file does
    // not, as the state is then Opening.
    if (hasFile()) onFirstFrameReady.Invoke("VideoPlayer.onFirstFrameReady");
    if (!alive() || state_ != VideoState::Playing) return;
  }

  sync(now);
  if (time_ + kEndSlack < length_) return;
  // Set to the exact length because the slack may end playback just short of it, and Play restarts
  // from 0 only when time_ has reached length_.
  time_ = length_;
  state_ = VideoState::End;
  Note("video.end");
  onEnd.Invoke("VideoPlayer.onEnd");
}

namespace {
const auto kVideoPlayer = Register<VideoPlayer>("VideoPlayer")
                              .Method("Open", &VideoPlayer::Open)
                              .Method("Play", &VideoPlayer::Play)
                              .Method("Pause", &VideoPlayer::Pause)
                              .Method("Stop", &VideoPlayer::Stop);
}  // namespace

}  // namespace eng
