/*
 * Runs the bandage game of a page. Awake collects the bandages, StartState puts them back and
 * hides their group, and Opening shows them and lets them be dragged. The page then waits for a
 * bandage, which calls BlinkVisible while held and CollectFn once placed; CollectFn closes the
 * game and starts the thanks line, whose end gives the go-on signal. Virtual steps let a derived
 * page change sounds and ending while CollectFn keeps the order.
 */
#include "books/book03/qv_b_eng_sub1_book03_p02.h"

#include "books/book03/DragGameObject_book03_p02.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/physics2d/collider2d.h"
#include "platform/services/services.h"

void qv_b_eng_sub1_book03_p02::Awake() {
  BookPage::Awake();
  for (eng::GameObject* child : dragItem_group->liveChildren()) {
    eng::Ref<DragGameObject_book03_p02> item = child->GetComponent<DragGameObject_book03_p02>();
    // A child without the component is reported and left out, so the later loops can use the
    // list's entries without a null test.
    if (!item) {
      eng::Engine::Current().ReportError(typeName() + ".Awake",
                                         child->DescribeForError() + " is not a bandage");
      continue;
    }
    item->isDrag = false;
    dragItemList.push_back(item);
  }
}

void qv_b_eng_sub1_book03_p02::StartState() {
  PlayLooping(secondClip, "idle_1");
  bandClip->SetSequence("idle_1", true);
  guide->SetActive(true);
  dropItem->GetComponent<eng::Collider2D>()->SetEnabled(true);
  if (blink) blink->CancleTween();
  for (auto& item : dragItemList) {
    item->GetComponent<eng::Collider2D>()->SetEnabled(true);
    item->isDrag = false;
    // The first run records where the bandage lies as its home; later runs, or one after a drag,
    // move it back to the recorded place.
    if (item->isInitPos) {
      item->transform().SetPosition(item->DragOrijinPos());
    } else {
      item->DragOrijinPos(item->transform().position());
      item->isInitPos = true;
    }
    item->gameObject().SetActive(true);
  }
  // Hidden until the opening, so that a bandage's first frame comes while its page is current.
  dragItem_group->SetActive(false);
}

void qv_b_eng_sub1_book03_p02::OfferBandages() {
  for (auto& item : dragItemList) item->isDrag = true;
  dragItem_group->SetActive(true);
  BlinkVisible(true);
}

void qv_b_eng_sub1_book03_p02::Opening() {
  audioCon->NaSndStop();
  OfferBandages();
  // The caption follows the line here; a failed drop drops the line's caption-off.
  audioCon->NaSndItem(CallSndFn(PageKey("_na03"), Step(&BookPage::CaptionOff)));
  objectManager->NaSubVisible(true, PageKey("_na03"));
}

// Drag calls this with false on each frame the bandage is held, so the off case runs many times in
// a row.
void qv_b_eng_sub1_book03_p02::BlinkVisible(bool visible) {
  if (!blink) return;
  if (visible)
    blink->ResetEffect(true);
  else
    blink->CancleTween();
}

// The opening line may still be playing, since bandages can be dragged from its start; it is cut
// here so that it does not run into the thanks line.
void qv_b_eng_sub1_book03_p02::StopForPlacement() {
  CaptionOff();
  audioCon->NaSndStop();
}

void qv_b_eng_sub1_book03_p02::PlacementSound() { PlaySoundKey("band", 0.5f, false); }

void qv_b_eng_sub1_book03_p02::CollectFn(int dragItemIndex) {
  StopForPlacement();
  eng::Debug::Log(std::to_string(dragItemIndex));
  guide->SetActive(false);
  // The others stay where they lie but can no longer be picked up.
  for (auto& item : dragItemList) item->isDrag = false;
  PlacementSound();
  ShowDesign(dragItemIndex);
  secondClip->SetSequence("idle_2", true);
  // Both the key and the step are virtual: a call through this member pointer still reaches a
  // derived page's Thanked.
  NarrationLine(ThanksKey(), Step(&qv_b_eng_sub1_book03_p02::Thanked));
}

void qv_b_eng_sub1_book03_p02::ShowDesign(int dragItemIndex) {
  // The body's sequences of designs 2 and 3 are the other way round.
  int design = dragItemIndex == 2 ? 3 : dragItemIndex == 3 ? 2 : dragItemIndex;
  // Bandage 2 gives "idle_3", bandage 3 gives "idle_2", and 4 stays "idle_4".
  std::string sequence = "idle_" + std::to_string(design);
  // A design the body cannot show must not stop the page short of its ending.
  if (bandClip->SequenceIndex(sequence) < 0) {
    eng::Engine::Current().ReportError(
        typeName() + ".CollectFn",
        "no sequence " + sequence + " on " + bandClip->gameObject().DescribeForError());
    return;
  }
  bandClip->SetSequence(sequence, true);
}

void qv_b_eng_sub1_book03_p02::Thanked() {
  CaptionOff();
  objectManager->StarArrowControll("right", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book03_p02>("qv_b_eng_sub1_book03_p02")
                            .BaseName("BookPage")
                            .Field("dropItem", &qv_b_eng_sub1_book03_p02::dropItem)
                            .Field("dragItem_group", &qv_b_eng_sub1_book03_p02::dragItem_group)
                            .Field("guide", &qv_b_eng_sub1_book03_p02::guide)
                            .Field("blink", &qv_b_eng_sub1_book03_p02::blink)
                            .Field("secondClip", &qv_b_eng_sub1_book03_p02::secondClip)
                            .Field("bandClip", &qv_b_eng_sub1_book03_p02::bandClip);
