/*
 * Runs one pulse at a time per highlight, with boxID naming the tween that has to be cancelled.
 * ResetEffect cancels the previous tween and starts a new one, directly on the image's colour or,
 * without an image, through StartFallbackPulse. CancleTween and OnDisable share pulsing_, which
 * keeps each stop to a single trace line.
 */
#include "behaviours/EffectYoYo.h"

#include <type_traits>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"

namespace {
constexpr float kPulseSeconds = 0.3f;
constexpr float kMaxDelay = 0.3f;

template <class T>
eng::TypeBuilder<T> RegisterHighlight(const std::string& name) {
  auto b = eng::Register<T>(name);
  b.Field("boxID", &T::boxID)
      .Field("isDelay", &T::isDelay)
      .Field("currentImg", &T::currentImg)
      .Method("ResetEffect", &T::ResetEffect)
      .Method("CancleTween", &T::CancleTween);
  return b;
}

const auto kEffectYoYo = RegisterHighlight<EffectYoYo>("EffectYoYo");
const auto kEffectYoYoSprite = RegisterHighlight<EffectYoYo_Sprite>("EffectYoYo_Sprite");

eng::Trace& Out() { return eng::Engine::Current().trace(); }
}  // namespace

template <class Img>
void PulseHighlight<Img>::Awake() {
  currentImg = GetComponent<Img>();
}

template <class Img>
void PulseHighlight<Img>::OnDisable() {
  // Only the trace: the highlight itself stays as it is.
  if (!pulsing_ || eng::Tween::isTweening(boxID)) return;
  pulsing_ = false;
  // The object may go because a parent is being destroyed, so the whole chain up to the root is
  // checked before a line is written.
  bool dying = life().destroying;
  for (eng::GameObject* g = &gameObject(); g && !dying; g = g->parent()) dying = g->isDestroying();
  if (!dying) Out().Write("highlight.off", gameObject().path());
}

template <class Img>
float PulseHighlight<Img>::StartDelay() const {
  // Highlights started together pulse out of phase, and every run the same way.
  return eng::Engine::Current().random().Range(0.f, kMaxDelay);
}

// The choice is made at compile time: the UI kind fades its transform, the sprite kind its game
// object.
template <class Img>
int PulseHighlight<Img>::FallbackAlpha(float to, float time) {
  if constexpr (std::is_same_v<Img, eng::Image>)
    return eng::Tween::alpha(transform(), to, time).id;
  else
    return eng::Tween::alpha(gameObject(), to, time).id;
}

template <class Img>
void PulseHighlight<Img>::ResetEffect(bool _isDelay) {
  isDelay = _isDelay;
  gameObject().SetActive(true);
  Out().Write("highlight.on", gameObject().path());
  pulsing_ = true;
  currentImg = GetComponent<Img>();
  // Without this a second ResetEffect would leave two tweens writing the same alpha.
  eng::Tween::cancel(boxID);
  if (Img* img = currentImg.get()) {
    eng::Debug::Log("a1");
    img->color = eng::Color::white();
    // The tween can outlive the image, so the callback holds a handle and tests it at each update.
    eng::Ref<Img> target = currentImg;
    // Alpha climbs from 0 to 1 in 0.3 s and falls back in the next 0.3 s, so a full cycle takes
    // 0.6 s; 0.15 s in, it is 0.5.
    auto pulse = eng::Tween::value(gameObject(), 0, 1, kPulseSeconds)
                     .setEase(eng::Ease::Linear)
                     .setLoopPingPong()
                     .setOnUpdate([target](float a) {
                       // The scene's tint gives way to white.
                       if (Img* i = target.get()) i->color = {1, 1, 1, a};
                     });
    if (isDelay) {
      eng::Debug::Log("a2");
      pulse.setDelay(StartDelay());
    } else {
      eng::Debug::Log("a3");
    }
    boxID = pulse.id;
    return;
  }
  eng::Debug::Log("a4");
  FallbackAlpha(1, 0);
  GetComponent<eng::CanvasRenderer>()->SetColor(eng::Color::white());
  // The pulse waits for this zero-time tween's completion, so a cancel by boxID before the
  // next animation step leaves none.
  boxID = FallbackAlpha(1, 0);
  eng::Ref<PulseHighlight> self(this);
  // The handle to this component is tested on completion, since the component may be gone by then.
  eng::TweenDesc(boxID).setOnComplete([self] {
    if (PulseHighlight* h = self.get()) h->StartFallbackPulse();
  });
}

// Fades from the full opacity just set down to 0 and back, so it begins at the opposite end from
// the image pulse. Its id replaces that of the finished zero-time tween in boxID, which lets
// CancleTween reach it.
template <class Img>
void PulseHighlight<Img>::StartFallbackPulse() {
  int id = FallbackAlpha(0, kPulseSeconds);
  eng::TweenDesc pulse(id);
  pulse.setEase(eng::Ease::Linear).setLoopPingPong();
  if (isDelay) {
    eng::Debug::Log("a5");
    pulse.setDelay(StartDelay());
  } else {
    eng::Debug::Log("a6");
  }
  boxID = id;
}

template <class Img>
void PulseHighlight<Img>::CancleTween() {
  eng::Tween::cancel(boxID);
  currentImg = GetComponent<Img>();
  if (Img* img = currentImg.get())
    img->color = eng::Color::white();
  else
    FallbackAlpha(1, 0);
  // The flag is cleared before the object is hidden: SetActive(false) can lead to OnDisable, which
  // then returns early and leaves the one "highlight.off" to this method. Called with no pulse on,
  // it hides the object without a line.
  bool wasPulsing = pulsing_;
  pulsing_ = false;
  gameObject().SetActive(false);
  if (wasPulsing) Out().Write("highlight.off", gameObject().path());
}

// The template's bodies are in this source file, so both kinds must be instantiated here for other
// sources to link.
template class PulseHighlight<eng::Image>;
template class PulseHighlight<eng::SpriteRenderer>;
