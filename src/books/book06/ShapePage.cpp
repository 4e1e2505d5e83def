/*
 * Runs the shape game up to the start of the ride, leaving clips and stage display to the virtual
 * methods. Awake builds parallel lists from the scene's groups, and index k then means the same
 * word in the buttons, pictures, start points and places. Narration steps lead from Opening to the
 * shape tap and on to WordStage; each word tap then starts a spoken word and a flight that end
 * independently, in WordDone and WordPlaced. currentMunjeIndex counts the taps, and WordDone uses
 * it to go on to Closing and Ride.
 */
#include "books/book06/ShapePage.h"

#include <algorithm>
#include <cstdio>

#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"
#include "sound/AudioManager.h"

using eng::Debug;

void ShapePage::Awake() {
  BookPage::Awake();
  auto fill = [](const eng::Ref<eng::GameObject>& group, std::vector<eng::Ref<eng::GameObject>>& list) {
    for (eng::GameObject* child : group->liveChildren()) list.emplace_back(child);
  };
  fill(bg_group, bgList);
  fill(flash_group, flashList);
  fill(content_group, contentList);
  // Comes after the three fills because the page classes' ShowStage reads those lists.
  ShowStage(0);
  // A start point is the button's local position plus its marker's: a button at (100, 50) with a
  // marker at (0, 20) gives (100, 70). The plain sum fits buttons without rotation or scale. A
  // second marker under one button would shift the start points of all later buttons.
  for (eng::GameObject* button : secondBtn_parent->liveChildren()) {
    secondBtnList.push_back(button->GetComponent<eng::Button>());
    // Every child so named adds a start point, in button order.
    for (eng::GameObject* child : button->liveChildren())
      if (child->name == "child")
        moverPointList.push_back(button->transform().localPosition + child->transform().localPosition);
  }
  for (eng::GameObject* mover : mover_parent->liveChildren()) {
    moverList.emplace_back(&mover->transform());
    mover->SetActive(false);
  }
  for (eng::GameObject* guide : guide_parent->liveChildren()) {
    guideList.emplace_back(&guide->transform());
    guide->SetActive(false);
  }
  secondBtn_parent->SetActive(false);
}

void ShapePage::StartState() {
  currentMunjeIndex = 0;
  ShowStage(0);
  StartClips();
  if (first_blink) first_blink->CancleTween();
  if (second_blink) second_blink->CancleTween();
  firstBtn->interactable = false;
  // The word-button group keeps its own state: the word stage shows it, the closing hides it.
  for (size_t k = 0; k < secondBtnList.size(); ++k) {
    secondBtnList[k]->interactable = false;
    secondBtnList[k]->gameObject().SetActive(true);
    // An earlier run leaves the picture at its place, so it is put back to its start point here.
    // at() throws when a button has no picture, start point or place, so the lists must be at
    // least as long as secondBtnList.
    moverList.at(k)->localPosition = moverPointList.at(k);
    moverList.at(k)->gameObject().SetActive(false);
    guideList.at(k)->gameObject().SetActive(false);
  }
}

void ShapePage::Opening() { NarrationLine(PageKey("_na01"), Step(&ShapePage::ShapeStep)); }

void ShapePage::ShapeStep() {
  CaptionOff();
  // Only once the question has ended.
  firstBtn->interactable = true;
  if (first_blink) first_blink->ResetEffect(true);
}

void ShapePage::FirstBtnClickFn() {
  firstBtn->interactable = false;
  if (first_blink) first_blink->CancleTween();
  // The two sounds play together: neither has a step after it.
  CallSndFn("shapeTouch", nullptr);
  CallSndFn("nameWrite", nullptr);
  ShapeCharacter().SetSequence("idle_2", true);
  NarrationLine(PageKey("_na02"), Step(&ShapePage::WordStage));
}

void ShapePage::WordStage() {
  CaptionOff();
  ShowStage(1);
  // The buttons are opened before their group is shown, so they appear ready to press.
  for (auto& button : secondBtnList) button->interactable = true;
  secondBtn_parent->SetActive(true);
  if (second_blink) second_blink->ResetEffect(true);
}

std::optional<int> ShapePage::WordIndex(const eng::GameObject& button) const {
  std::optional<int> number = NameNumber(button.name);
  if (!number) {
    Debug::Log("word button without a word number: " + button.name);
    return std::nullopt;
  }
  // The shortest list sets the limit, so an accepted index is valid in all three. With three
  // words, "Btn_03" gives 2, while the numbers 0 and 4 are logged and refused.
  size_t words = std::min({secondBtnList.size(), moverList.size(), guideList.size()});
  if (*number < 1 || static_cast<size_t>(*number) > words) {
    Debug::Log("word button with no word " + std::to_string(*number) + ": " + button.name);
    return std::nullopt;
  }
  return *number - 1;
}

void ShapePage::SecondBtnClickFn() {
  eng::Ref<eng::EventSystem> events = eng::EventSystem::current();
  eng::GameObject* pressed = events ? events->currentSelectedGameObject().get() : nullptr;
  if (!pressed) {
    Debug::Log("Btn Null!!!");
    return;
  }
  // Checked before anything changes: a bad name must not leave every word button shut.
  std::optional<int> word = WordIndex(*pressed);
  if (!word) return;
  const int k = *word;
  // All word buttons stay shut until WordDone, so words are spoken one at a time and
  // currentMunjeIndex rises by one for each.
  for (auto& button : secondBtnList) button->interactable = false;
  WordTapSound();
  if (second_blink) second_blink->CancleTween();
  WordChosen(k);
  char suffix[32];
  // Names count from 1 and indices from 0: k = 0 gives "_word01", used for both the caption and
  // the sound.
  std::snprintf(suffix, sizeof suffix, "_word%02d", k + 1);
  objectManager->NaSubVisible(true, PageKey(suffix));
  eng::Ref<ShapePage> self(this);
  // Not the narration slot: a word is no line of the page.
  CallSndFn(
      PageKey(suffix),
      [self, k] {
        if (ShapePage* p = self.get()) p->WordDone(k);
      },
      0.2f);
  // Button and picture change places in the same call, so the picture seems to leave the button.
  secondBtnList[static_cast<size_t>(k)]->gameObject().SetActive(false);
  eng::GameObject& mover = moverList[static_cast<size_t>(k)]->gameObject();
  mover.SetActive(true);
  ++currentMunjeIndex;
  eng::Tween::moveLocal(mover, guideList[static_cast<size_t>(k)]->localPosition, 0.3f)
      .setEase(eng::Ease::OutSine)
      .setOnComplete([self, k] {
        if (ShapePage* p = self.get()) p->WordPlaced(k);
      });
}

// Buttons of words already taken are made interactable again too, but their objects are inactive,
// so they cannot be pressed.
void ShapePage::WordDone(int k) {
  CaptionOff();
  for (size_t i = 0; i < secondBtnList.size(); ++i)
    if (static_cast<int>(i) != k) secondBtnList[i]->interactable = true;
  // With a maximum of 3, the first two words bring the highlight back and the third goes on to
  // Closing after 0.5 s. The maximum must not exceed the number of word buttons, or the count
  // never reaches it.
  if (currentMunjeIndex != maxMunjeIndex) {
    if (second_blink) second_blink->ResetEffect(true);
    return;
  }
  // Started directly: nothing pending is stopped.
  StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({0.5f, Step(&ShapePage::Closing)}));
}

void ShapePage::Closing() {
  secondBtn_parent->SetActive(false);
  audioCon->NaSndStop();
  NarrationLine(PageKey("_na03"), Step(&ShapePage::Ride));
}

void ShapePage::Ride() {
  CaptionOff();
  StartRide();
  for (auto& mover : moverList) mover->gameObject().SetActive(false);
  // Held in no slot, and it drops no pending step.
  PlaySoundKey(PageKey("_go"), 1.f, false);
}
