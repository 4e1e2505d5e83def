/*
 * Runs changes over time. A start function wraps a Track, which reads and writes one kind of
 * target, in a TweenState that holds the timing, and hands it to the TweenSystem. Tick takes the
 * states through Advance, which counts time, calls Begin once the delay is over, turns the time
 * into a fraction through Progress and EaseValue, and passes that to Apply. Begin has to come
 * before Apply, since it captures the start values. Ending a tween only marks it dead; Sweep frees
 * it, and does nothing while a tick is walking the states.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/alpha.h"

namespace eng {

namespace {
// Frame times are sums of deltaTime; a pass that ends "at" a frame may be a hair short of it.
constexpr double kEpsilon = 1e-9;

// Times come in as floats (0.3f is 0.30000001); kept to the microsecond, a 0.3 s tween ends on
// the frame whose time is 0.3 s.
double RoundedSeconds(float s) { return std::round(std::max(0.0, static_cast<double>(s)) * 1e6) / 1e6; }

// Returning b itself at the end avoids rounding: from 1e8 to 1, b - a rounds to -1e8 as a float,
// and the sum would give 0.
float Lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

// From one angle to another the short way, in (-180, 180].
float ShortDelta(float from, float to) {
  // fmod keeps the sign of the difference, so d lies within (-360, 360) and one correction is
  // enough. From 350 to 10, d is -340 and becomes 20; from 180 to 0, -180 becomes 180.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

// What a tween changes.
class Track {
 public:
  virtual ~Track() = default;
  // Reads the start values, when the tween begins.
  virtual void Begin() = 0;
  virtual void Apply(float eased) = 0;
  // A 0 s tween's end value, inside the call that starts it; false when it has to wait.
  virtual bool ApplyEndNow() {
    Apply(1.0f);
    return true;
  }
};

// Timing and life of one tween, owned by the TweenSystem through a unique_ptr. Its address holds
// until Sweep erases it, which lets a tick work with raw pointers.
struct TweenState {
  enum class Loop { None, Restart, PingPong };

  int id = 0;
  Ref<GameObject> owner;
  std::unique_ptr<Track> track;
  double duration = 0;
  double delay = 0;
  double elapsed = 0;  // since the start, delay included
  // Tick compares this with the current frame and gives a tween no time in the frame it started
  // in.
  int64_t startFrame = 0;
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  int passes = 1;  // of a restart loop; 0: without end
  bool begun = false;
  // Set when a 0 s tween wrote its end value in Start, so that Advance does not write it again
  // over a change made since.
  bool endApplied = false;
  bool paused = false;
  // Set once and not cleared; the state may stay in the list, ignored by Find, until the next
  // sweep.
  bool dead = false;
  std::function<void()> onComplete;

  // Turns false as soon as the owner is being destroyed, which can be before Advance gets to mark
  // the tween dead.
  bool live() const {
    GameObject* g = owner.get();
    return !dead && g && !g->isDestroying();
  }
};

namespace {

// Has no target of its own: without an update callback its steps have no effect, though time still
// runs and the completion still comes.
class ValueTrack final : public Track {
 public:
  ValueTrack(float from, float to) : from_(from), to_(to) {}
  void Begin() override {}
  void Apply(float eased) override {
    if (!onUpdate) return;
    // A copy, so the callback may replace itself.
    auto fn = onUpdate;
    float v = Lerp(from_, to_, eased);
    Engine::Current().Guard("Tween.onUpdate", [&] { fn(v); });
  }
  // The update callback is set after the start returns; the first step reports the end.
  bool ApplyEndNow() override { return false; }

  std::function<void(float)> onUpdate;

 private:
  float from_, to_;
};

class MoveTrack final : public Track {
 public:
  enum class Axes { All, X, Y };
  MoveTrack(GameObject& obj, bool world, Axes axes, Vec3 to)
      : t_(&obj.transform()), world_(world), axes_(axes), to_(to) {}
  void Begin() override {
    if (Transform* t = t_.get()) from_ = world_ ? t->position() : t->localPosition;
  }
  void Apply(float eased) override {
    Transform* t = t_.get();
    if (!t) return;
    // The current position is read afresh so that a one-axis move leaves the other axes as it
    // finds them. An x tween and a y tween can therefore run on the same object together.
    Vec3 p = world_ ? t->position() : t->localPosition;
    switch (axes_) {
      case Axes::All:
        p = Lerp(from_, to_, eased);
        break;
      case Axes::X:
        p.x = Lerp(from_.x, to_.x, eased);
        break;
      case Axes::Y:
        p.y = Lerp(from_.y, to_.y, eased);
        break;
    }
    if (world_)
      t->SetPosition(p);
    else
      t->localPosition = p;
  }

 private:
  Ref<Transform> t_;
  bool world_;
  Axes axes_;
  Vec3 from_, to_;
};

class ScaleTrack final : public Track {
 public:
  ScaleTrack(GameObject& obj, Vec3 to) : t_(&obj.transform()), to_(to) {}
  void Begin() override {
    if (Transform* t = t_.get()) from_ = t->localScale;
  }
  void Apply(float eased) override {
    if (Transform* t = t_.get()) t->localScale = Lerp(from_, to_, eased);
  }

 private:
  Ref<Transform> t_;
  Vec3 from_, to_;
};

// Euler angles, each the short way round; zOnly keeps x and y where they began.
class EulerTrack final : public Track {
 public:
  EulerTrack(GameObject& obj, bool world, bool zOnly, Vec3 to)
      : t_(&obj.transform()), world_(world), zOnly_(zOnly), to_(to) {}
  void Begin() override {
    Transform* t = t_.get();
    if (!t) return;
    from_ = (world_ ? t->rotation() : t->localRotation).eulerAngles();
    // The caller's x and y are placeholders. Replacing them with the starting angles makes their
    // deltas 0 and keeps them in the exact end value too.
    if (zOnly_) {
      to_.x = from_.x;
      to_.y = from_.y;
    }
    delta_ = {ShortDelta(from_.x, to_.x), ShortDelta(from_.y, to_.y), ShortDelta(from_.z, to_.z)};
  }
  void Apply(float eased) override {
    Transform* t = t_.get();
    if (!t) return;
    // The end uses the requested angles themselves. A turn from 350 to 10 has a delta of 20, so
    // from_ + delta_ would give 370, the same direction but subject to rounding.
    Quat q = Quat::Euler(eased == 1.0f ? to_ : from_ + delta_ * eased);
    if (world_)
      t->SetRotation(q);
    else
      t->localRotation = q;
  }

 private:
  Ref<Transform> t_;
  bool world_;
  bool zOnly_;
  Vec3 from_, to_, delta_;
};

class AroundTrack final : public Track {
 public:
  AroundTrack(GameObject& obj, Vec3 axis, float degrees)
      : t_(&obj.transform()), axis_(axis), degrees_(degrees) {}
  void Begin() override {
    if (Transform* t = t_.get()) start_ = t->localRotation;
  }
  void Apply(float eased) override {
    // Each step composes from the captured start, so errors do not pile up over the steps, and
    // other writes to localRotation during the tween are overwritten. The degrees are not reduced
    // to a short way: 720 at a fraction of 0.25 is half a turn.
    if (Transform* t = t_.get()) t->localRotation = start_ * Quat::AngleAxis(degrees_ * eased, axis_);
  }

 private:
  Ref<Transform> t_;
  Vec3 axis_;
  float degrees_;
  Quat start_;
};

class AlphaTrack final : public Track {
 public:
  AlphaTrack(GameObject& obj, bool below, float to) : obj_(&obj), below_(below), to_(to) {}
  void Begin() override {
    holders_.clear();
    from_.clear();
    GameObject* g = obj_.get();
    if (!g) return;
    holders_ = below_ ? AlphaHoldersBelow(*g) : AlphaHoldersOn(*g);
    // holders_ and from_ run in parallel by index. The lookup is used without a null check because
    // the collectors return only components that have an entry.
    for (auto& h : holders_) from_.push_back(FindAlphaAccess(*h.get())->get(*h.get()));
  }
  void Apply(float eased) override {
    for (size_t i = 0; i < holders_.size(); ++i) {
      Component* c = holders_[i].get();
      // A holder may go away while the tween runs. Skipping it, not erasing it, keeps the later
      // indices matched to their start values. Holders added after Begin are not picked up.
      if (!c || c->life().destroying) continue;
      if (const AlphaAccess* a = FindAlphaAccess(*c)) a->set(*c, Lerp(from_[i], to_, eased));
    }
  }

 private:
  Ref<GameObject> obj_;
  bool below_;
  float to_;
  std::vector<Ref<Component>> holders_;
  std::vector<float> from_;
};

TweenSystem& Tweens() { return Engine::Current().system<TweenSystem>(); }

TweenDesc Start(GameObject& owner, std::unique_ptr<Track> track, float time) {
  auto t = std::make_unique<TweenState>();
  t->owner = Ref<GameObject>(&owner);
  t->startFrame = Engine::Current().frameCount();
  t->duration = RoundedSeconds(time);
  t->track = std::move(track);
  // RoundedSeconds turns negative times, and those under half a microsecond, into 0, so they come
  // this way as well.
  if (t->duration <= 0) {
    t->begun = true;
    t->track->Begin();
    // Ordinary tracks write their end value here, before Start returns. A ValueTrack answers
    // false, which leaves endApplied unset and makes the first Advance report the value.
    t->endApplied = t->track->ApplyEndNow();
  }
  return TweenDesc(Tweens().Add(std::move(t)));
}

// Where in its pass a running tween stands, as a fraction of its duration.
double Progress(const TweenState& t, double run, bool& finished) {
  finished = false;
  const double d = t.duration;
  // Handled before the loop modes, which divide by the duration.
  if (d <= 0) {
    finished = true;
    return 1;
  }
  switch (t.loop) {
    case TweenState::Loop::None:
      if (run >= d - kEpsilon) {
        finished = true;
        return 1;
      }
      return run / d;
    case TweenState::Loop::Restart: {
      // Counts whole passes already run. With d = 0.3 and two passes, a run of 0.45 gives k = 1
      // and a fraction of 0.5, while 0.6 gives k = 2 and finishes.
      double k = std::floor((run + kEpsilon) / d);
      if (t.passes > 0 && k >= t.passes) {
        finished = true;
        return 1;
      }
      // The epsilon can round k up just before a pass ends, which makes the remainder slightly
      // negative; the clamp turns that into 0.
      return std::clamp((run - k * d) / d, 0.0, 1.0);
    }
    case TweenState::Loop::PingPong: {
      double k = std::floor((run + kEpsilon) / d);
      double phase = std::clamp((run - k * d) / d, 0.0, 1.0);
      // Odd passes run backwards: with d = 0.3, a run of 0.375 has k = 1 and phase 0.25, so it
      // stands at 0.75. This mode never sets finished.
      return std::fmod(k, 2.0) == 0 ? phase : 1.0 - phase;
    }
  }
  return 1;
}

void Advance(TweenState& t, double dt) {
  // An owner that is gone ends the tween here, before any write to the target and without the
  // completion.
  if (!t.live()) {
    t.dead = true;
    return;
  }
  // Returning before time is added freezes the delay as well as the run.
  if (t.paused) return;
  t.elapsed += dt;
  if (t.elapsed < t.delay - kEpsilon) return;
  if (!t.begun) {
    t.begun = true;
    t.track->Begin();
  }
  bool finished = false;
  // Time beyond the delay counts towards the run: with a delay of 0.1 and 0.125 elapsed, the run
  // stands at 0.025. The lower bound covers a delay that was accepted within the epsilon.
  double r = Progress(t, std::max(0.0, t.elapsed - t.delay), finished);
  if (!(finished && t.endApplied)) t.track->Apply(finished ? 1.0f : EaseValue(t.ease, static_cast<float>(r)));
  // Its own update may have cancelled it.
  if (t.dead || !finished) return;
  // Marked dead before the completion runs, so inside the callback this id no longer counts as
  // tweening and setters on its handle do nothing.
  t.dead = true;
  if (t.onComplete) {
    auto fn = std::move(t.onComplete);
    Engine::Current().Guard("Tween.onComplete", fn);
  }
}

}  // namespace

// ---- TweenDesc ----

TweenDesc& TweenDesc::setEase(Ease ease) {
  if (TweenState* t = Tweens().Find(id)) t->ease = ease;
  return *this;
}

TweenDesc& TweenDesc::setDelay(float seconds) {
  if (TweenState* t = Tweens().Find(id)) t->delay = RoundedSeconds(seconds);
  return *this;
}

TweenDesc& TweenDesc::setLoopPingPong() {
  if (TweenState* t = Tweens().Find(id)) t->loop = TweenState::Loop::PingPong;
  return *this;
}

TweenDesc& TweenDesc::setLoopCount(int passes) {
  if (TweenState* t = Tweens().Find(id)) {
    t->loop = TweenState::Loop::Restart;
    // Negative counts become 0, which Progress takes as no limit.
    t->passes = std::max(0, passes);
  }
  return *this;
}

TweenDesc& TweenDesc::setOnUpdate(std::function<void(float)> fn) {
  TweenState* t = Tweens().Find(id);
  if (!t) return *this;
  if (auto* v = dynamic_cast<ValueTrack*>(t->track.get()))
    v->onUpdate = std::move(fn);
  else
    Engine::Current().ReportError("Tween.setOnUpdate", "only a value tween reports its value");
  return *this;
}

TweenDesc& TweenDesc::setOnComplete(std::function<void()> fn) {
  if (TweenState* t = Tweens().Find(id)) t->onComplete = std::move(fn);
  return *this;
}

// ---- Tween ----

TweenDesc Tween::value(GameObject& owner, float from, float to, float time) {
  return Start(owner, std::make_unique<ValueTrack>(from, to), time);
}
TweenDesc Tween::move(GameObject& obj, Vec3 to, float time) {
  return Start(obj, std::make_unique<MoveTrack>(obj, true, MoveTrack::Axes::All, to), time);
}
TweenDesc Tween::moveLocal(GameObject& obj, Vec3 to, float time) {
  return Start(obj, std::make_unique<MoveTrack>(obj, false, MoveTrack::Axes::All, to), time);
}
TweenDesc Tween::moveLocalX(GameObject& obj, float to, float time) {
  // The zeros are not read, since Apply takes only the x of the target on this axis.
  return Start(obj, std::make_unique<MoveTrack>(obj, false, MoveTrack::Axes::X, Vec3{to, 0, 0}), time);
}
TweenDesc Tween::moveLocalY(GameObject& obj, float to, float time) {
  return Start(obj, std::make_unique<MoveTrack>(obj, false, MoveTrack::Axes::Y, Vec3{0, to, 0}), time);
}
TweenDesc Tween::scale(GameObject& obj, Vec3 to, float time) {
  return Start(obj, std::make_unique<ScaleTrack>(obj, to), time);
}
TweenDesc Tween::rotate(GameObject& obj, Vec3 euler, float time) {
  return Start(obj, std::make_unique<EulerTrack>(obj, true, false, euler), time);
}
TweenDesc Tween::rotateZ(GameObject& obj, float degrees, float time) {
  return Start(obj, std::make_unique<EulerTrack>(obj, false, true, Vec3{0, 0, degrees}), time);
}
TweenDesc Tween::rotateAround(GameObject& obj, Vec3 axis, float degrees, float time) {
  return Start(obj, std::make_unique<AroundTrack>(obj, axis, degrees), time);
}
TweenDesc Tween::alpha(RectTransform& rect, float to, float time) {
  GameObject& obj = rect.gameObject();
  return Start(obj, std::make_unique<AlphaTrack>(obj, false, to), time);
}
TweenDesc Tween::alpha(GameObject& obj, float to, float time) {
  return Start(obj, std::make_unique<AlphaTrack>(obj, true, to), time);
}

void Tween::cancel(int id) { Tweens().Cancel(id); }
void Tween::cancel(GameObject& obj) { Tweens().Cancel(obj); }
void Tween::cancelAll() { Tweens().CancelAll(); }
bool Tween::isTweening(int id) { return Tweens().IsTweening(id); }
bool Tween::isTweening(GameObject& obj) { return Tweens().IsTweening(obj); }
void Tween::pause(int id) { Tweens().SetPaused(id, true); }
void Tween::pause(GameObject& obj) { Tweens().SetPaused(obj, true); }
void Tween::resume(int id) { Tweens().SetPaused(id, false); }
void Tween::resume(GameObject& obj) { Tweens().SetPaused(obj, false); }

// ---- TweenSystem ----

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

void TweenSystem::Tick(double dt) {
  // Over a snapshot: what callbacks start now first advances next frame, and nothing is freed
  // before the walk is over.
  std::vector<TweenState*> due;
  // Raw pointers stay good through the walk: a tween added by a callback may move the unique_ptrs
  // in the list, but not the states they own.
  for (auto& t : tweens_)
    if (!t->dead) due.push_back(t.get());
  ticking_ = true;
  // One started in this frame, from whichever step before this one, is at its start: no time
  // has passed for it yet.
  const int64_t frame = Engine::Current().frameCount();
  // Checked again because a callback earlier in this walk may have cancelled this tween.
  for (TweenState* t : due)
    if (!t->dead) Advance(*t, t->startFrame == frame ? 0.0 : dt);
  ticking_ = false;
  Sweep();
}

void TweenSystem::Reset() { CancelAll(); }

void TweenSystem::Sweep() {
  // During a tick this does nothing, and Tick sweeps once it has cleared ticking_.
  if (!ticking_) std::erase_if(tweens_, [](const std::unique_ptr<TweenState>& t) { return t->dead; });
}

int TweenSystem::Add(std::unique_ptr<TweenState> tween) {
  tween->id = nextId_++;
  tweens_.push_back(std::move(tween));
  return tweens_.back()->id;
}

TweenState* TweenSystem::Find(int id) {
  for (auto& t : tweens_)
    if (t->id == id && !t->dead) return t.get();
  return nullptr;
}

void TweenSystem::Cancel(int id) {
  // A tween cancelled from its own update stays allocated until Advance returns; Advance sees the
  // mark after Apply and skips the completion.
  if (TweenState* t = Find(id)) t->dead = true;
  Sweep();
}

void TweenSystem::Cancel(const GameObject& obj) {
  for (auto& t : tweens_)
    if (t->owner.get() == &obj) t->dead = true;
  Sweep();
}

void TweenSystem::CancelAll() {
  for (auto& t : tweens_) t->dead = true;
  Sweep();
}

bool TweenSystem::IsTweening(int id) const {
  for (auto& t : tweens_)
    if (t->id == id && t->live()) return true;
  return false;
}

bool TweenSystem::IsTweening(const GameObject& obj) const {
  for (auto& t : tweens_)
    if (t->owner.get() == &obj && t->live()) return true;
  return false;
}

void TweenSystem::SetPaused(int id, bool paused) {
  if (TweenState* t = Find(id)) t->paused = paused;
}

void TweenSystem::SetPaused(const GameObject& obj, bool paused) {
  for (auto& t : tweens_)
    if (t->owner.get() == &obj && !t->dead) t->paused = paused;
}

}  // namespace eng
