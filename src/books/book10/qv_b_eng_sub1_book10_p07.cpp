/*
 * Runs three things side by side that do not wait for one another: the closing lines up to the
 * star, the ball's loop of passes, and the characters' answers to touches. Opening starts the
 * first two; after that BallClip_Callback keeps the loop going, and CollectFn serves the touches.
 */
#include "books/book10/qv_b_eng_sub1_book10_p07.h"

#include <cstdio>

#include "platform/assets/registry.h"
#include "platform/services/services.h"

namespace {
// Listed in the order the ball travels, which BallClip_Callback follows.
const char* const kBallPasses[] = {"idle_1", "idle_2", "idle_3", "idle_4", "idle_5", "idle_6"};
// Must equal the length of kBallPasses, being both the search bound and the wrap-around.
constexpr int kPasses = 6;
}  // namespace

void qv_b_eng_sub1_book10_p07::AddClipCallbacks() {
  for (auto& c : clip) AddStopPlayCallback(c, &qv_b_eng_sub1_book10_p07::Clip_Callback);
  AddStopPlayCallback(ball_clip, &qv_b_eng_sub1_book10_p07::BallClip_Callback);
}

void qv_b_eng_sub1_book10_p07::StartState() {
  // Counted by the colliders, so each one needs a clip at the same index.
  for (int k = 0; k < static_cast<int>(touchCollider2D.size()); ++k) {
    PlayLooping(&Element(clip, k, "clip"), "idle_1");
    touchCollider2D[static_cast<size_t>(k)]->SetEnabled(true);
  }
}

void qv_b_eng_sub1_book10_p07::Opening() {
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book10_p07::SecondLine));
  PlayLooping(ball_clip, "idle_1");
  // No pass has ended yet, so the first kick is sounded here and the later ones by
  // BallClip_Callback.
  KickSound();
}

void qv_b_eng_sub1_book10_p07::SecondLine() {
  CaptionOff();
  NarrationLine(PageKey("_na02"), Step(&qv_b_eng_sub1_book10_p07::Done));
}

void qv_b_eng_sub1_book10_p07::Done() {
  CaptionOff();
  objectManager->StarArrowControll("back", true);
}

void qv_b_eng_sub1_book10_p07::KickSound() { PlaySoundKey("kick", 1.f, false); }

void qv_b_eng_sub1_book10_p07::BallClip_Callback(eng::FrameAnimationPlayer& _Clip) {
  // A stop is no pass end.
  if (!_Clip.isPlaying()) return;
  KickSound();
  int now = _Clip.currentSequenceIndex();
  for (int i = 0; i < kPasses; ++i) {
    if (now >= 0 && now == _Clip.SequenceIndex(kBallPasses[i])) {
      // From "idle_2", i is 1 and (1 + 1) % 6 picks "idle_3"; from "idle_6", (5 + 1) % 6 is 0,
      // back to "idle_1".
      _Clip.SetSequence(kBallPasses[(i + 1) % kPasses], true);
      return;
    }
  }
}

void qv_b_eng_sub1_book10_p07::Clip_Callback(eng::FrameAnimationPlayer& _Clip) {
  if (IsPassEnd(_Clip, "play_1")) _Clip.SetSequence("idle_1", true);
}

void qv_b_eng_sub1_book10_p07::CollectFn(int index) {
  if (!audioList || !audioCon) {
    eng::Debug::Log("touch ignored: the page has not opened yet");
    return;
  }
  // Looked up before anything sounds, so a number without a character plays nothing. Index 3 means
  // clip entry 2 and the key "p07_smile03".
  eng::FrameAnimationPlayer& character = Element(clip, index - 1, "clip");
  objectManager->TouchSndFn(nullptr);
  character.SetSequence("play_1", true);
  char key[16];
  std::snprintf(key, sizeof key, "p07_smile%02d", index);
  PlaySoundKey(key, 1.f, false);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book10_p07>("qv_b_eng_sub1_book10_p07")
                            .BaseName("BookPage")
                            .Field("touchCollider2D", &qv_b_eng_sub1_book10_p07::touchCollider2D)
                            .Field("clip", &qv_b_eng_sub1_book10_p07::clip)
                            .Field("ball_clip", &qv_b_eng_sub1_book10_p07::ball_clip);
