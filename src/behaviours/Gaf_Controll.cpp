/*
 * Switches a frame animation between two sequences, using the player's current sequence as the
 * only state. Start puts the clip in idle and registers a listener, Update moves it to play on a
 * touch, and OnPassEnd moves it back.
 */
#include "behaviours/Gaf_Controll.h"

#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"
#include "platform/input/input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/camera.h"
#include "platform/services/services.h"

namespace {
const auto kGaf = eng::Register<Gaf_Controll>("Gaf_Controll").Field("clip", &Gaf_Controll::clip);

constexpr const char* kIdle = "idle_1";
constexpr const char* kPlay = "play_1";
}  // namespace

void Gaf_Controll::Start() {
  clip = GetComponent<eng::FrameAnimationPlayer>();
  clip->SetSequence(kIdle, true);
  const auto& sequences = clip->animation->sequences;
  eng::Debug::Log(std::to_string(sequences.size()));
  for (const eng::FrameSequence& s : sequences) {
    eng::Debug::Log("Start frame: " + std::to_string(s.start));
    eng::Debug::Log("End frame: " + std::to_string(s.end));
  }
  // The listener holds a handle, not a bare pointer, and does nothing if this component is gone.
  eng::Ref<Gaf_Controll> self(this);
  passListener_ = clip->AddStopPlayListener([self](eng::FrameAnimationPlayer& player) {
    if (Gaf_Controll* g = self.get()) g->OnPassEnd(player);
  });
}

void Gaf_Controll::Update() {
  if (!eng::Input::GetMouseButtonDown(0)) return;
  eng::Vec3 p = eng::Input::mousePosition();
  eng::RaycastHit2D hit = eng::Physics2D::GetRayIntersection(eng::ScreenToRay({p.x, p.y}));
  if (!hit || !hit.collider->gameObject().CompareTag("COLLECT")) return;
  eng::Debug::Log(clip->sequence);
  // Any sequence other than idle swallows the touch, so a running pass is not restarted.
  if (clip->sequence != kIdle) return;
  eng::Debug::Log("click");
  clip->SetSequence(kPlay, true);
}

// The test on the sequence leaves the end of any other sequence without effect.
void Gaf_Controll::OnPassEnd(eng::FrameAnimationPlayer& player) {
  if (player.sequence == kPlay) player.SetSequence(kIdle, true);
}

// The player may already be gone, or never have been set if Start did not run, hence the test.
void Gaf_Controll::OnDestroy() {
  if (eng::FrameAnimationPlayer* player = clip.get()) player->RemoveListener(passListener_);
}
