#pragma once
// Book 06's shape game, shared by its two page classes: a question, the tap on the shape, its
// name, three word buttons whose pictures fly from the button to their place in the picture,
// a closing line that invites a ride, the ride, and the go-on signal at the ride's end.
// The page classes give their animation clips and how the stages, the characters and the
// ride are shown.
//
// Scene contract: bg_group, flash_group and content_group hold one child per stage (0: the
// question, 1: the words); secondBtn_parent holds the word buttons, each named with a "_" and
// its word number in two digits ("Btn_01") and with one child named "child" that marks where
// its picture starts; mover_parent and guide_parent hold one picture and one place per word,
// in the same order, all in one local space with the buttons.
#include <optional>
#include <string>
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "platform/anim/frame_animation_player.h"
#include "platform/core/math.h"
#include "platform/ui/selectable.h"
#include "reader/BookPage.h"

class ShapePage : public BookPage {
 public:
  eng::Ref<eng::GameObject> bg_group;
  std::vector<eng::Ref<eng::GameObject>> bgList;
  eng::Ref<eng::GameObject> flash_group;
  std::vector<eng::Ref<eng::GameObject>> flashList;
  eng::Ref<eng::GameObject> content_group;
  std::vector<eng::Ref<eng::GameObject>> contentList;
  eng::Ref<EffectYoYo_Sprite> first_blink;  // optional
  eng::Ref<EffectYoYo> second_blink;        // optional
  eng::Ref<eng::Button> firstBtn;
  eng::Ref<eng::GameObject> secondBtn_parent;
  std::vector<eng::Ref<eng::Button>> secondBtnList;
  eng::Ref<eng::GameObject> guide_parent;
  eng::Ref<eng::GameObject> mover_parent;
  std::vector<eng::Ref<eng::RectTransform>> moverList;
  std::vector<eng::Vec3> moverPointList;
  std::vector<eng::Ref<eng::RectTransform>> guideList;
  int currentMunjeIndex = 0;
  int maxMunjeIndex = 3;

  void Awake() override;
  // The shape button's click.
  void FirstBtnClickFn();
  // The click of every word button; the pressed one is the event system's selected object.
  void SecondBtnClickFn();

 protected:
  void StartState() override;
  void Opening() override;

  // Stage 0 (the question) or 1 (the words).
  virtual void ShowStage(size_t stage) = 0;
  // Every clip to its start; called by the start state.
  virtual void StartClips() = 0;
  // The shape character, which answers the shape tap.
  virtual eng::FrameAnimationPlayer& ShapeCharacter() = 0;
  // The sound of a word tap, before the word itself.
  virtual void WordTapSound() { CallSndFn("nameWrite", nullptr); }
  // A word tap, after the highlight has stopped and before the word is spoken.
  virtual void WordChosen(int /*k*/) {}
  // The end of picture k's flight: nothing, the picture stays at its place.
  virtual void WordPlaced(int /*k*/) {}
  // The vehicle starts its ride; the pictures are hidden and the ride sound plays after this.
  // The page's pass-end callback on the vehicle ends the ride.
  virtual void StartRide() = 0;

 private:
  // The index of the word a button's name numbers, or nothing (logged) when the name has no
  // number or one without a picture and a place.
  std::optional<int> WordIndex(const eng::GameObject& button) const;
  void ShapeStep();
  void WordStage();
  void WordDone(int k);
  void Closing();
  void Ride();
};

// Registers the fields and handlers that both page classes share.
template <class P>
eng::TypeBuilder<P>& ShapePageFields(eng::TypeBuilder<P>& r) {
  return r.Field("bg_group", &P::bg_group)
      .Field("flash_group", &P::flash_group)
      .Field("content_group", &P::content_group)
      .Field("first_blink", &P::first_blink)
      .Field("second_blink", &P::second_blink)
      .Field("firstBtn", &P::firstBtn)
      .Field("secondBtn_parent", &P::secondBtn_parent)
      .Field("guide_parent", &P::guide_parent)
      .Field("mover_parent", &P::mover_parent)
      .Method("FirstBtnClickFn", &P::FirstBtnClickFn)
      .Method("SecondBtnClickFn", &P::SecondBtnClickFn);
}
