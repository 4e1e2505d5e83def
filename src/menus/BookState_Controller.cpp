/*
 * Runs one book of the shelf from its object's name and children. Awake reads the book number and
 * collects the parts by name, and Start needs them when it sets the cover and lowers the book.
 * SetBookState switches the parts to suit the state, and BookFront_UpDown reads that state before
 * it moves the book. The two icon presses go through TouchSndFn, which plays the click and runs
 * the action once it is over; the action then hands a zero-based book index to the content check.
 */
#include "menus/BookState_Controller.h"

#include "app/DataManager.h"
#include "content/AssetBundle_Manager.h"
#include "menus/Sub1_Menu_ScrollRectSnap.h"
#include "menus/WadleBook.h"
#include "menus/qv_b_eng_sub1_Menu_ObjectManager.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "sound/AudioManager.h"

using eng::Debug;

namespace {
const auto kRegistered = eng::Register<BookState_Controller>("BookState_Controller")
                             .Method("DownLoadBtnClick", &BookState_Controller::DownLoadBtnClick)
                             .Method("PlayBtnClick", &BookState_Controller::PlayBtnClick)
                             .Method("WadleBook_Play", &BookState_Controller::WadleBook_Play)
                             .Method("WadleBook_Stop", &BookState_Controller::WadleBook_Stop)
                             .Method("FlagPlay", &BookState_Controller::FlagPlay);

// Local heights of the book: raised, it stands 30 units above its resting place in the wagon.
constexpr float kUpY = 111;
constexpr float kDownY = 81;
}  // namespace

int BookState_Controller::BookNumberOf(const std::string& objectName) {
  size_t first = objectName.find('_');
  if (first == std::string::npos) return 0;
  size_t second = objectName.find('_', first + 1);
  // Only the part between the first two underscores is parsed, so "Book_07_b" gives 7; without a
  // second one the rest of the name is taken.
  return DataManager::IntParseFast(
      objectName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

void BookState_Controller::Awake() {
  currentIndex = BookNumberOf(name());
  for (eng::GameObject* child : gameObject().liveChildren()) {
    const std::string& n = child->name;
    if (n == "Flag_Flash") {
      flagFlash = child;
      // The clip sits two levels below the flag, so the children of each flag part are searched
      // for it.
      for (eng::GameObject* part : child->liveChildren()) {
        for (eng::GameObject* g : part->liveChildren()) {
          Debug::Log(g->name);
          if (g->name != "46_clip") continue;
          clip = g->GetComponent<eng::FrameAnimationPlayer>();
          clip->wrapMode = eng::WrapMode::Loop;
          // The sequence follows the book number, so book 3 uses "idle_3"; FlagPlay starts it
          // after the random delay below.
          clip->SetSequence("idle_" + std::to_string(currentIndex), false);
          // Every flag waves out of step with the others.
          Invoke("FlagPlay", eng::Engine::Current().random().Range(0.1f, 2.0f));
        }
      }
    } else if (n == "Book_Front") {
      book_Front = child;
      bookFront_RT = eng::Ref<eng::RectTransform>(&child->transform());
      for (eng::GameObject* part : child->liveChildren()) {
        if (part->name == "Dim") {
          dim = part;
        } else if (part->name == "DownLoadBar") {
          downLoadBar = part->GetComponent<eng::Slider>();
          downLoadBar->SetValue(0);
        } else if (part->name == "Button") {
          button = part;
          for (eng::GameObject* b : part->liveChildren()) {
            if (b->name == "DownIcon")
              downIcon = b->GetComponent<eng::Button>();
            else if (b->name == "PlayIcon")
              playIcon = b->GetComponent<eng::Button>();
            else if (b->name == "Dupge")
              dupge = b;
          }
        }
      }
    } else if (n == "Flare") {
      flare_RT = eng::Ref<eng::RectTransform>(&child->transform());
      child->SetActive(false);
    } else if (n == "Train_Front") {
      train_Front = child;
      child->SetActive(true);
    } else if (n == "Star_Particle") {
      star_Particle = child;
      child->SetActive(false);
    } else if (n == "X_Button") {
      x_Button = child;
      child->SetActive(false);
    }
  }
}

void BookState_Controller::Start() {
  assetBundle_Manager =
      eng::GameObject::FindWithTag("AssetBundle_Manager")->GetComponent<AssetBundle_Manager>();
  objectManager =
      eng::GameObject::FindWithTag("ObjectManager")->GetComponent<qv_b_eng_sub1_Menu_ObjectManager>();
  const auto& covers = objectManager->bookImgSpr;
  // Covers are zero-based, so book 1 takes covers[0]; a number out of range or a list that is too
  // short leaves the picture as it was.
  if (HasBook() && static_cast<size_t>(currentIndex) <= covers.size())
    book_Front->GetComponent<eng::Image>()->sprite = covers[static_cast<size_t>(currentIndex - 1)];
  BookFront_UpDown(false);
}

eng::Ref<eng::GameObject> BookState_Controller::GetTrashButton() const {
  return eng::Ref<eng::GameObject>(&objectManager->trash_Button->gameObject());
}

void BookState_Controller::SetBookState(BookItemState _bookState) {
  currentBookState = _bookState;
  // The flags are, in order, dim layer, download icon, progress bar and play icon; each state sets
  // all four, so none is left over from the state before.
  auto show = [](bool dimOn, bool downOn, bool barOn, bool playOn, const BookState_Controller& b) {
    b.dim->SetActive(dimOn);
    b.downIcon->gameObject().SetActive(downOn);
    b.downLoadBar->gameObject().SetActive(barOn);
    b.playIcon->gameObject().SetActive(playOn);
  };
  switch (_bookState) {
    case BookItemState::NoDownLoad:
      show(true, true, false, false, *this);
      break;
    case BookItemState::DownLoad:
      show(true, false, true, false, *this);
      break;
    case BookItemState::Play: {
      show(false, false, false, true, *this);
      auto snap = objectManager->scrollViewRT->gameObject().GetComponent<Sub1_Menu_ScrollRectSnap>();
      // A book that can be played can also be deleted, so the trash button appears with this
      // state.
      snap->trash_Button->gameObject().SetActive(true);
      break;
    }
    case BookItemState::Disable:
      show(true, false, false, false, *this);
      dupge->SetActive(true);
      break;
    // A value outside the four, such as the initial 0, is stored but leaves the parts as they are.
    default:
      break;
  }
}

void BookState_Controller::BookFront_UpDown(bool _isUp) {
  // A downloading book stays where it is, with its bar in view.
  if (currentBookState == BookItemState::DownLoad) return;
  // A rise still running would overwrite the height set below, so it is ended first.
  eng::Tween::cancel(*book_Front);
  if (_isUp) {
    train_Front->SetActive(false);
    dupge->SetActive(false);
    eng::Tween::moveLocalY(*book_Front, kUpY, 0.1f).setEase(eng::Ease::OutExpo);
    flare_RT->gameObject().SetActive(true);
    eng::Tween::alpha(*flare_RT, 1, 0.5f).setEase(eng::Ease::OutSine);
    star_Particle->SetActive(true);
  } else {
    train_Front->SetActive(true);
    dupge->SetActive(true);
    // Lowering is immediate, with no tween; it keeps x and sets z to 0.
    bookFront_RT->localPosition = {bookFront_RT->localPosition.x, kDownY, 0};
    flare_RT->gameObject().SetActive(false);
    // Zero duration makes the flare transparent at once, so that the next rise fades it in from
    // nothing.
    eng::Tween::alpha(*flare_RT, 0, 0);
    star_Particle->SetActive(false);
  }
}

bool BookState_Controller::CheckRunning() const {
  if (!assetBundle_Manager || !assetBundle_Manager->IsChecking()) return false;
  Debug::Log("book " + std::to_string(currentIndex) + " waits: a content check is running");
  return true;
}

// While a check runs the press is refused by its delayed action, after the click.
void BookState_Controller::DownLoadBtnClick() {
  Debug::Log(std::to_string(currentIndex));
  eng::Ref<BookState_Controller> self(this);
  TouchSndFn([self] {
    // Tested when the click has ended rather than at the press, so a check begun in between also
    // refuses it.
    if (!self->HasBook() || self->CheckRunning()) return;
    // Goes dead before the check starts, so that a second press can't ask for the same one; the
    // button itself is passed along.
    self->downIcon->interactable = false;
    self->objectManager->trash_Button->gameObject().SetActive(false);
    self->StartCheck(self->downIcon);
  });
}

void BookState_Controller::PlayBtnClick() {
  eng::Ref<BookState_Controller> self(this);
  TouchSndFn([self] {
    if (!self->HasBook() || self->CheckRunning()) return;
    self->playIcon->interactable = false;
    // The shared index is zero-based: book 4 is stored as 3.
    DataManager::sub1_Index = self->currentIndex - 1;
    self->StartCheck(self->playIcon);
  });
}

void BookState_Controller::StartCheck(eng::Ref<eng::Button> pressed) {
  assetBundle_Manager->AssetBundle_Content_Checking(currentIndex - 1, pressed, downLoadBar,
                                                    eng::Ref<BookItemBase>(this));
}

void BookState_Controller::WadleBook_Play() {
  x_Button->SetActive(true);
  book_Front->GetComponent<WadleBook>()->WadlePlay();
}

void BookState_Controller::WadleBook_Stop() {
  x_Button->SetActive(false);
  book_Front->GetComponent<WadleBook>()->WadleStop();
}

void BookState_Controller::TouchSndFn(std::function<void()> CallFn1) {
  // Drops an action still waiting for its click, so of two quick presses only the later one acts.
  StopCoroutine("NaSoundDelayCall");
  std::shared_ptr<Sound> click = PlayShelfSound(*objectManager->AudioCon(), "touch", false);
  if (CallFn1)
    StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({click->clip->length(), std::move(CallFn1)}));
}

// Takes the pair by value so that the action lives in the coroutine while it waits; a reference
// could dangle once the caller has returned.
eng::Routine BookState_Controller::NaSoundDelayCall(DelayedAction param) {
  co_await eng::Seconds(param.first);
  if (param.second) param.second();
}

void BookState_Controller::FlagPlay() { clip->Play(); }
