/*
 * Moves a clip along its frames by simulated time: Advance turns elapsed seconds into a fractional
 * position, then steps one frame at a time from raised_ up to it, so a long step still shows the
 * frames in between and raises their events. Calls that change what plays bump epoch_ and settle
 * the new state before raising anything, because a handler may call straight back in; Advance
 * compares epoch_ to notice that. select sets the frame range, show sends out a sprite, and
 * startPlaying joins the animation system.
 */
#include "platform/anim/frame_animation_player.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/anim/sprite_target.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"

namespace eng {

namespace {
// Float rates and the 1/60 s frame must not slip a frame at exact boundaries.
constexpr double kFrameEpsilon = 1e-6;

double Now() { return Engine::Current().time(); }
}  // namespace

const FrameAnimation& FrameAnimationPlayer::need() const {
  if (!animation)
    throw MissingObject("the animation of the FrameAnimationPlayer on " + gameObject().DescribeForError());
  return *animation;
}

// Sets only the range and the names for it; callers reset the position and call show themselves. A
// sequence from 4 to 9 gives first_ 4, last_ 9 and a length of 6. A non-negative index must be
// valid for the animation.
void FrameAnimationPlayer::select(int seqIndex) {
  const FrameAnimation& a = need();
  seq_ = seqIndex;
  if (seqIndex < 0) {
    first_ = 1;
    last_ = a.frameCount();
    sequence.clear();
  } else {
    const FrameSequence& s = a.sequences[static_cast<size_t>(seqIndex)];
    first_ = s.start;
    last_ = s.end;
    sequence = s.name;
  }
}

void FrameAnimationPlayer::show(int offset) {
  // Recorded before the checks, so currentFrame follows even when no sprite can be given. With
  // first_ 4 and offset 2, the index is 5, which is frame number 6.
  shown_ = offset;
  int index = first_ - 1 + offset;
  if (!animation || index < 0 || index >= animation->frameCount()) return;
  // An explicit target that is gone takes nothing; it never falls back to this object.
  GameObject* g = target.token() ? target.get() : &gameObject();
  if (g) ApplySprite(*g, animation->frames[static_cast<size_t>(index)]);
}

std::string FrameAnimationPlayer::ShowState() const {
  if (!animation) return "";
  return "clip" + (sequence.empty() ? std::string() : " " + sequence) + " frame " +
         std::to_string(currentFrame()) + (playing_ ? " playing" : " stopped");
}

int FrameAnimationPlayer::currentFrame() const { return animation ? first_ + shown_ : 0; }

std::string FrameAnimationPlayer::currentSprite() const {
  int index = first_ - 1 + shown_;
  if (!animation || index < 0 || index >= animation->frameCount()) return "";
  return animation->frames[static_cast<size_t>(index)];
}

float FrameAnimationPlayer::targetFrameRate() const {
  if (rate_ > 0) return rate_;
  return animation ? animation->frameRate : 0;
}

void FrameAnimationPlayer::SetTargetFrameRate(float fps) {
  // The frames already run keep the old rate.
  if (playing_ && isActiveAndEnabled()) sync(Now());
  // A negative rate becomes 0, which hands the speed back to the animation's own rate; it does not
  // pause the clip.
  rate_ = std::max(0.f, fps);
}

// Adds the frames run since at_, then moves at_ along so that the same time is not counted twice:
// 0.1 s at 30 frames per second adds 3.
void FrameAnimationPlayer::sync(double now) {
  pos_ += (now - at_) * static_cast<double>(targetFrameRate());
  at_ = now;
}

void FrameAnimationPlayer::startPlaying() {
  // The clock restarts here, so time spent stopped adds no frames. Callers set the position and
  // epoch_ first, since the start-play handlers run inside this call.
  at_ = Now();
  Engine::Current().system<AnimationSystem>().Add(*this);
  if (playing_) return;
  playing_ = true;
  raise(Kind::StartPlay);
}

void FrameAnimationPlayer::SetSequence(const std::string& name, bool playNow) {
  const FrameAnimation& a = need();
  int index = -1;
  if (!name.empty()) {
    index = a.SequenceIndex(name);
    // Thrown before anything is changed, so an unknown name leaves the clip as it was.
    if (index < 0) throw BadInput("no sequence '" + name + "' in the animation '" + a.name + "'");
  }
  ++epoch_;
  select(index);
  pos_ = 0;
  // show raises no events; with -1 here, those of the first frame go out in the next Advance.
  raised_ = -1;
  ended_ = false;
  at_ = Now();
  show(0);
  if (playNow) {
    startPlaying();
  } else if (playing_) {
    playing_ = false;
    raise(Kind::StopPlay);
  }
}

void FrameAnimationPlayer::Play() {
  need();
  if (playing_) return;
  ++epoch_;
  if (ended_) {
    raised_ = -1;
    ended_ = false;
    show(0);
  }
  // Drops the fraction, so the frame shown gets its full time again. raised_ stays, and events
  // already raised for that frame are not repeated.
  pos_ = shown_;
  startPlaying();
}

void FrameAnimationPlayer::Stop() {
  if (!playing_) return;
  ++epoch_;
  playing_ = false;
  pos_ = shown_;
  raise(Kind::StopPlay);
}

void FrameAnimationPlayer::GotoAndPlay(int frame) {
  need();
  // In a sequence from 4 to 9, frame 12 gives offset 5 and frame 2 gives offset 0.
  int offset = std::clamp(frame, first_, last_) - first_;
  ++epoch_;
  pos_ = offset;
  raised_ = offset - 1;  // the frame gone to raises its events
  ended_ = false;
  show(offset);
  startPlaying();
}

void FrameAnimationPlayer::GotoAndStop(int frame) {
  need();
  int offset = std::clamp(frame, first_, last_) - first_;
  ++epoch_;
  pos_ = offset;
  // Counts this frame's events as already raised, so a later Play goes on without them.
  raised_ = offset;
  ended_ = false;
  show(offset);
  if (playing_) {
    playing_ = false;
    raise(Kind::StopPlay);
  }
}

void FrameAnimationPlayer::Advance(double now) {
  if (!playing_ || life().destroying) return;
  if (!isActiveAndEnabled() || !animation) {
    at_ = now;  // held while its object is inactive
    return;
  }
  sync(now);
  const unsigned epoch = epoch_;
  const int n = length();
  // A handler that changes what plays (a new sequence, a stop) ends this pass of the loop.
  while (playing_ && epoch == epoch_ && !life().destroying) {
    // The epsilon lets a position of 2.9999999 count as frame offset 3 instead of waiting for
    // another step.
    int reach = static_cast<int>(std::floor(pos_ + kFrameEpsilon));
    // With raised_ at 2 and pos_ at 5.4, the loop handles offsets 3, 4 and 5, then returns because
    // 6 is beyond reach.
    int next = raised_ + 1;
    if (next > reach) return;
    if (next < n) {
      raised_ = next;
      // The first frame is usually out already, from the show(0) that began the pass; its sprite
      // is not applied twice.
      if (shown_ != next) show(next);
      for (const FrameEvent& ev : animation->events) {
        if (ev.frame != first_ + next) continue;
        raise(Kind::FrameEvent, ev.name);
        // The rest of this frame's events belong to the old state, so they are dropped.
        if (epoch != epoch_) return;
      }
      continue;
    }
    if (wrapMode == WrapMode::Loop) {
      // Keeps the remainder so that loops do not drift: with 12 frames, 12.4 becomes 0.4. A wrap
      // leaves epoch_ alone, so this same loop goes on to raise the first frame's events.
      pos_ -= n;
      raised_ = -1;
      show(0);
      raise(Kind::StopPlay);
      // A stop-play handler may have stopped the clip, and then no start-play follows.
      if (playing_) raise(Kind::StartPlay);
      continue;
    }
    pos_ = n;
    raised_ = n - 1;
    // Set before stop-play is raised, so a handler that calls Play starts again from the first
    // frame.
    ended_ = true;
    playing_ = false;
    ++epoch_;
    raise(Kind::StopPlay);
    return;
  }
}

void FrameAnimationPlayer::Awake() {
  if (!animation) return;
  std::string first = sequence;  // the content's; selecting the whole animation clears it
  select(-1);
  show(0);
  // If the name is unknown this throws, with the whole animation left selected.
  if (!first.empty()) SetSequence(first, false);
}

void FrameAnimationPlayer::OnEnable() {
  if (!animation) return;
  if (playAutomatically) {
    ++epoch_;
    // Goes by the index kept in seq_, and writes the matching name back to the sequence field.
    select(seq_);
    pos_ = 0;
    raised_ = -1;
    ended_ = false;
    show(0);
    startPlaying();
  } else if (playing_) {
    at_ = Now();  // played while inactive: it starts moving now
  }
}

void FrameAnimationPlayer::OnDisable() {
  if (!playing_) return;
  ++epoch_;
  // Without playAutomatically, the clip therefore stays stopped after reactivation until something
  // plays it.
  playing_ = false;
  pos_ = shown_;
}

int FrameAnimationPlayer::AddStartPlayListener(Listener fn) {
  // An entry fills just the function slot of its kind; raise picks the slot by kind.
  listeners_.push_back({nextId_, Kind::StartPlay, std::move(fn), nullptr});
  return nextId_++;
}
int FrameAnimationPlayer::AddStopPlayListener(Listener fn) {
  listeners_.push_back({nextId_, Kind::StopPlay, std::move(fn), nullptr});
  return nextId_++;
}
int FrameAnimationPlayer::AddFrameEventListener(FrameEventListener fn) {
  listeners_.push_back({nextId_, Kind::FrameEvent, nullptr, std::move(fn)});
  return nextId_++;
}
void FrameAnimationPlayer::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void FrameAnimationPlayer::raise(Kind kind, const std::string& event) {
  if (life().destroying) return;
  Engine& e = Engine::Current();
  const char* what = kind == Kind::StartPlay  ? "onStartPlay"
                     : kind == Kind::StopPlay ? "onStopPlay"
                                              : "onFrameEvent";
  const UIEvent& bound = kind == Kind::StartPlay  ? onStartPlay
                         : kind == Kind::StopPlay ? onStopPlay
                                                  : onFrameEvent;
  bound.Invoke(kind == Kind::FrameEvent ? Json(event) : Json());
  // Handlers may add or remove listeners, which would upset a loop over listeners_ itself. One
  // added during this round waits for the next.
  auto snapshot = listeners_;
  for (const Entry& l : snapshot) {
    if (l.kind != kind || life().destroying) continue;
    // One removed by an earlier listener of this round is not called.
    bool still =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& x) { return x.id == l.id; });
    if (!still) continue;
    e.Guard(std::string("FrameAnimationPlayer.") + what, [&] {
      if (kind == Kind::FrameEvent)
        l.frame(*this, event);
      else
        l.clip(*this);
    });
  }
}

namespace {
const auto kPlayer = Register<FrameAnimationPlayer>("FrameAnimationPlayer")
                         .Field("animation", &FrameAnimationPlayer::animation)
                         .Field("sequence", &FrameAnimationPlayer::sequence)
                         .FieldFn("wrapMode",
                                  [](FrameAnimationPlayer& p, const Json& v, LoadContext& ctx) {
                                    if (v == "Loop")
                                      p.wrapMode = WrapMode::Loop;
                                    else if (v == "Once")
                                      p.wrapMode = WrapMode::Once;
                                    else
                                      ctx.Fail("expected \"Loop\" or \"Once\"");
                                  })
                         .Field("playAutomatically", &FrameAnimationPlayer::playAutomatically)
                         .FieldFn("targetFrameRate",
                                  [](FrameAnimationPlayer& p, const Json& v, LoadContext& ctx) {
                                    float fps = 0;
                                    FieldTraits<float>::Read(fps, v, ctx);
                                    // Content gets an error naming the field, where the setter
                                    // would quietly clamp to 0.
                                    if (fps < 0) ctx.Fail("a frame rate cannot be negative");
                                    p.SetTargetFrameRate(fps);
                                  })
                         .Field("target", &FrameAnimationPlayer::target)
                         .Field("onStartPlay", &FrameAnimationPlayer::onStartPlay)
                         .Field("onStopPlay", &FrameAnimationPlayer::onStopPlay)
                         .Field("onFrameEvent", &FrameAnimationPlayer::onFrameEvent)
                         .Method("Play", &FrameAnimationPlayer::Play)
                         .Method("Stop", &FrameAnimationPlayer::Stop)
                         .Method("PlaySequence", &FrameAnimationPlayer::PlaySequence);
}  // namespace

}  // namespace eng
