/*
 * Leads the child along a row of eggs and then hatches them in two groups. OpenEgg makes a button
 * usable, BtnClickFn closes it and speaks its number, and the end of that sound calls NextEgg,
 * which opens the following egg or goes to Finale. Finale starts the first group and a timer for
 * LastCrashEgg, whose own timers end the page. The lists run in parallel: position k means the
 * same egg in btnList, blink and clip.
 */
#include "books/book07/qv_b_eng_sub1_book07_p06.h"

#include <algorithm>

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/ui/event_system.h"

namespace {
// The sixth and the ninth eggs hatch late.
constexpr size_t kLateEggs[] = {5, 8};
}  // namespace

void qv_b_eng_sub1_book07_p06::Awake() {
  BookPage::Awake();
  // The order of the children is the order of the row. Each child needs a Button, since StartState
  // and OpenEgg use the entries directly.
  for (eng::GameObject* child : btn_group->liveChildren())
    btnList.push_back(child->GetComponent<eng::Button>());
}

void qv_b_eng_sub1_book07_p06::AddClipCallbacks() {
  for (auto& egg : clip)
    if (egg) AddStopPlayCallback(egg, &qv_b_eng_sub1_book07_p06::Clip_Callback);
}

void qv_b_eng_sub1_book07_p06::Clip_Callback(eng::FrameAnimationPlayer& egg) {
  if (IsPassEnd(egg, "play_1")) egg.SetSequence("idle_3", true);
}

void qv_b_eng_sub1_book07_p06::StartState() {
  for (size_t k = 0; k < clip.size(); ++k) {
    PlayLooping(clip[k], "idle_1");
    if (k < blink.size() && blink[k]) blink[k]->CancleTween();
    // Closed until OpenEgg reaches it, so a tap during the first line cannot start the row.
    if (k < btnList.size()) btnList[k]->interactable = false;
  }
}

void qv_b_eng_sub1_book07_p06::Opening() {
  NarrationLine(PageKey("_na01"), Step(&qv_b_eng_sub1_book07_p06::FirstButton));
}

void qv_b_eng_sub1_book07_p06::FirstButton() {
  CaptionOff();
  OpenEgg(0);
  // The first egg can be tapped while this line is spoken.
  NarrationLine(PageKey("_na02"), Step(&BookPage::CaptionOff));
}

void qv_b_eng_sub1_book07_p06::OpenEgg(size_t k) {
  btnList.at(k)->interactable = true;
  if (k < blink.size() && blink[k]) blink[k]->ResetEffect(true);
}

// A usable name wins over the place: "Btn_03" gives 2 wherever the button stands. The limit is the
// smaller of maxMunjeIndex and the number of buttons, so a returned value is always a position in
// btnList. With 10 and 8, "Btn_09" is refused as a name and the button's place is used.
std::optional<size_t> qv_b_eng_sub1_book07_p06::EggOf(const eng::GameObject& pressed) const {
  const int eggs = std::min(maxMunjeIndex, static_cast<int>(btnList.size()));
  std::optional<int> number = NameNumber(pressed.name);
  if (number && *number >= 1 && *number <= eggs) return static_cast<size_t>(*number - 1);
  for (size_t k = 0; k < btnList.size(); ++k) {
    if (btnList[k].get() && &btnList[k]->gameObject() == &pressed) {
      eng::Engine::Current().ReportError(typeName() + ".BtnClickFn",
                                         pressed.DescribeForError() + " carries no egg number: it is egg " +
                                             std::to_string(k + 1) + ", by its place");
      return k;
    }
  }
  eng::Engine::Current().ReportError(typeName() + ".BtnClickFn",
                                     pressed.DescribeForError() + " is no egg button of this page");
  return std::nullopt;
}

void qv_b_eng_sub1_book07_p06::BtnClickFn() {
  // The first egg can be tapped while the second line is still being spoken, so the narration is
  // stopped before the number starts.
  audioCon->NaSndStop();
  eng::Ref<eng::EventSystem> events = eng::EventSystem::current();
  eng::GameObject* pressed = events ? events->currentSelectedGameObject().get() : nullptr;
  if (!pressed) {
    eng::Debug::Log("Btn Null!!!");
    return;
  }
  objectManager->TouchSndFn(nullptr);
  std::optional<size_t> egg = EggOf(*pressed);
  if (!egg) return;
  const size_t k = *egg;
  // Closed before the number is spoken, so a second click cannot start it again and lead to
  // NextEgg twice.
  btnList[k]->interactable = false;
  if (k < blink.size() && blink[k]) blink[k]->CancleTween();
  if (k < clip.size()) clip[k]->SetSequence("idle_2", true);
  // The key from the egg's number, so a name like "Btn_3" still finds "pNN_num03".
  const std::string key = PageKey("_num", static_cast<int>(k) + 1);
  objectManager->NaSubVisible(true, key);
  eng::Ref<qv_b_eng_sub1_book07_p06> self(this);
  CallSndFn(
      key,
      [self, k] {
        if (auto* page = self.get()) page->NextEgg(k);
      },
      0.1f);
}

void qv_b_eng_sub1_book07_p06::NextEgg(size_t k) {
  CaptionOff();
  const size_t next = k + 1;
  // Either limit ends the row: with ten eggs position 9 gives next 10 and goes to Finale, and with
  // only eight buttons position 7 does.
  if (next != static_cast<size_t>(maxMunjeIndex) && next < btnList.size())
    OpenEgg(next);
  else
    Finale();
}

void qv_b_eng_sub1_book07_p06::Hatch(size_t k) {
  // A position without a clip is passed over, so in a row shorter than nine a late egg that does
  // not exist simply does nothing.
  if (k < clip.size()) clip[k]->SetSequence("play_1", true);
}

void qv_b_eng_sub1_book07_p06::Finale() {
  // With ten clips this hatches positions 0 to 4, 6, 7 and 9, and leaves 5 and 8 to LastCrashEgg.
  for (size_t i = 0; i < clip.size(); ++i)
    if (std::find(std::begin(kLateEggs), std::end(kLateEggs), i) == std::end(kLateEggs)) Hatch(i);
  for (int i = 0; i < maxMunjeIndex; ++i) CallSndFn("eggBreak", nullptr);
  // Three voices together: the third one's caption is the one shown, and only its caption-off
  // stays pending.
  for (int j = 1; j <= 3; ++j) {
    const std::string key = PageKey("_pica", j);
    objectManager->NaSubVisible(true, key);
    CallSndFn(key, Step(&BookPage::CaptionOff));
  }
  Invoke("LastCrashEgg", 2.f);
}

void qv_b_eng_sub1_book07_p06::LastCrashEgg() {
  CallSndFn("eggBreak", nullptr);
  for (size_t k : kLateEggs) Hatch(k);
  // Both waits start here and run side by side: the cries come after 0.5 s and the star after 1.5
  // s, which is 2.5 s and 3.5 s after Finale.
  StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({0.5f, Step(&qv_b_eng_sub1_book07_p06::Cries)}));
  StartCoroutine("NextPage", NextPage());
}

void qv_b_eng_sub1_book07_p06::Cries() {
  CallSndFn("dock_cry", nullptr);
  CallSndFn("penguin_cry", nullptr);
}

eng::Routine qv_b_eng_sub1_book07_p06::NextPage() {
  co_await eng::Seconds(1.5);
  objectManager->StarArrowControll("back", true);
}

static const auto reg = eng::Register<qv_b_eng_sub1_book07_p06>("qv_b_eng_sub1_book07_p06")
                            .BaseName("BookPage")
                            .Field("btn_group", &qv_b_eng_sub1_book07_p06::btn_group)
                            .Field("blink", &qv_b_eng_sub1_book07_p06::blink)
                            .Field("clip", &qv_b_eng_sub1_book07_p06::clip)
                            .Method("BtnClickFn", &qv_b_eng_sub1_book07_p06::BtnClickFn)
                            .Method("LastCrashEgg", &qv_b_eng_sub1_book07_p06::LastCrashEgg);
