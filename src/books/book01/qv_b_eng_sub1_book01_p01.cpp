/*
 * Runs a picture page as a chain of steps, each handed as a callback to the sound call before it.
 * StartState sets the untouched picture, and Opening starts two captioned lines and enables the
 * button. CollectFn, the touch, breaks into that chain wherever it stands and starts a second one,
 * which leads through AfterState and LastLine to Ending. The chains share the page's one pending
 * delayed step, so starting a new sound step replaces the one still waiting.
 */
#include "books/book01/qv_b_eng_sub1_book01_p01.h"

#include "platform/assets/registry.h"

// The three lists follow the order of the groups' live children, so the child order in the scene
// decides which picture is "before" and which is "after".
void qv_b_eng_sub1_book01_p01::Awake() {
  BookPage::Awake();
  auto fill = [](const eng::Ref<eng::GameObject>& group, std::vector<eng::Ref<eng::GameObject>>& list) {
    for (eng::GameObject* child : group->liveChildren()) list.emplace_back(child);
  };
  fill(BG_group, BGList);
  fill(Flash_Group, FlashList);
  fill(Image_group, ImageList);
}

// Counts by BGList; at() throws if one of the other two lists is shorter. Children beyond index 1
// stay hidden, since only 0 and 1 are passed.
void qv_b_eng_sub1_book01_p01::ShowPicture(size_t index) {
  for (size_t i = 0; i < BGList.size(); ++i) {
    BGList[i]->SetActive(i == index);
    FlashList.at(i)->SetActive(i == index);
    ImageList.at(i)->SetActive(i == index);
  }
}

// Button and pulse stay off until Opening turns them on, so a touch cannot come before the
// narration starts.
void qv_b_eng_sub1_book01_p01::StartState() {
  ShowPicture(0);
  PlayLooping(firstClip, "idle_1");
  touchBtn->interactable = false;
  if (blink) blink->CancleTween();
}

void qv_b_eng_sub1_book01_p01::Opening() {
  audioCon->NaSndStop();
  objectManager->NaSubVisible(true, PageKey("_na01"));
  audioCon->NaSndItem(CallSndFn(PageKey("_na01"), Step(&qv_b_eng_sub1_book01_p01::SecondLine), 0));
  if (blink) blink->ResetEffect(true);
  // The child may touch at once, during the narration.
  touchBtn->interactable = true;
}

void qv_b_eng_sub1_book01_p01::SecondLine() {
  objectManager->NaSubVisible(false, std::nullopt);
  objectManager->NaSubVisible(true, PageKey("_na02"));
  audioCon->NaSndItem(CallSndFn(PageKey("_na02"), Step(&qv_b_eng_sub1_book01_p01::LinesDone), 0));
}

void qv_b_eng_sub1_book01_p01::LinesDone() { objectManager->NaSubVisible(false, std::nullopt); }

// The button goes off first, so one run takes one touch. A touch during the first line must also
// drop the waiting SecondLine, or its caption would appear over the third line's.
void qv_b_eng_sub1_book01_p01::CollectFn() {
  audioCon->NaSndStop();
  touchBtn->interactable = false;
  if (blink) blink->CancleTween();
  firstClip->SetSequence(TouchSequence(), true);
  // The effect drops a pending opening step.
  CallSndFn(PageKey("_fx"), nullptr, 0);
  audioCon->NaSndStop();
  objectManager->NaSubVisible(true, PageKey("_na03"));
  CallSndFn(PageKey("_na03"), Step(&qv_b_eng_sub1_book01_p01::AfterState), 0.5f);
}

void qv_b_eng_sub1_book01_p01::AfterState() {
  objectManager->NaSubVisible(false, std::nullopt);
  ShowPicture(1);
  firstClip->Stop();
  CallSndFn("popupWord", nullptr, 0);
  // The last line follows the start of the word sound, not its end.
  StopCoroutine("NaSoundDelayCall");
  // The word sound was given no following step, so this routine alone carries the chain on to
  // LastLine and Ending.
  StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({0.5f, Step(&qv_b_eng_sub1_book01_p01::LastLine)}));
}

// Unlike the three lines before it, this one shows no caption. Ending is virtual, so a derived
// page's own ending runs here.
void qv_b_eng_sub1_book01_p01::LastLine() {
  CallSndFn(PageKey("_na04"), Step(&qv_b_eng_sub1_book01_p01::Ending), 0);
}

void qv_b_eng_sub1_book01_p01::Ending() { objectManager->StarArrowControll("right", true); }

static const auto reg = eng::Register<qv_b_eng_sub1_book01_p01>("qv_b_eng_sub1_book01_p01")
                            .BaseName("BookPage")
                            .Field("BG_group", &qv_b_eng_sub1_book01_p01::BG_group)
                            .Field("Flash_Group", &qv_b_eng_sub1_book01_p01::Flash_Group)
                            .Field("Image_group", &qv_b_eng_sub1_book01_p01::Image_group)
                            .Field("firstClip", &qv_b_eng_sub1_book01_p01::firstClip)
                            .Field("blink", &qv_b_eng_sub1_book01_p01::blink)
                            .Field("touchBtn", &qv_b_eng_sub1_book01_p01::touchBtn)
                            .Method("CollectFn", &qv_b_eng_sub1_book01_p01::CollectFn);
