/*
 * Shows one page of a book at a time and handles page turns, button stars, click sounds, music and
 * captions. Awake fills three lists from the children of three parents, and Start finds the audio
 * and the buttons and shows the current page, so Awake has to run first. currentPageNum is the
 * index into all three lists. Page turns, touches and replays are ignored until InitSoundPlay has
 * obtained audioList; after that the length of the click sound sets the delay before a turn or a
 * touch action.
 */
#include "reader/BookController.h"

#include <cctype>

#include "app/DataManager.h"
#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "reader/BookPage.h"
#include "sound/AudioManager.h"

using eng::Debug;

// The result refers into the table and lives no longer than its entry. `what` serves only the
// message, as in: no sound key 'bgm' in the book's table.
const std::string& TableEntry(const KeyTable& table, const std::string& key, const char* what) {
  auto it = table.find(key);
  if (it == table.end())
    throw eng::StepError(std::string("no ") + what + " '" + key + "' in the book's table");
  return it->second;
}

BookController::BookController(const BookTables& tables)
    : soundNameDic(tables.soundNames), naSubDic(tables.captions), tables_(tables) {}

eng::Ref<eng::GameObject> BookController::GetCurrentBook() const {
  // at throws for a book without pages, and for a negative number too, which the cast turns into a
  // huge index.
  return pageList.at(static_cast<size_t>(currentPageNum));
}

int BookController::IntParseFast(const std::string& value) { return DataManager::IntParseFast(value); }

void BookController::Awake() {
  auto fill = [](const eng::Ref<eng::GameObject>& parent, std::vector<eng::Ref<eng::GameObject>>& list) {
    // The order of the children is the page order, so the three parents must list their children
    // in the same sequence.
    for (eng::GameObject* child : parent->liveChildren()) list.emplace_back(child);
  };
  fill(pageParent, pageList);
  maxPageNum = static_cast<int>(pageList.size());
  fill(gafParent, gafList);
  fill(bgParent, bgList);
  Debug::Log(std::to_string(maxPageNum));
  if (DataManager::current) currentPageNum = DataManager::bookPageNum;
}

void BookController::Start() {
  audioCon = eng::GameObject::FindWithTag("ObjectManager")->GetComponent<Audio_Controller>();
  audioCon->SoundNameDic(std::make_shared<const SoundNameTable>(soundNameDic));

  // A star may be stored hidden, so the search takes inactive objects too.
  auto find = [](const char* tag, eng::Ref<eng::GameObject>& button, eng::Ref<EffectYoYo>& star) {
    button = eng::GameObject::FindWithTag(tag);
    star = button->GetComponentInChildren<EffectYoYo>(true);
    // Reported here with the tag, because CancelStars and StarArrowControll use the stars without
    // checking them.
    if (!star) throw eng::MissingObject(std::string("the star of the button tagged ") + tag);
  };
  find("LeftBtn", leftBtn, leftStar);
  find("RightBtn", rightBtn, rightStar);
  find("HomeBtn", homeBtn, homeStar);
  find("BackBtn", backBtn, backStar);

  StartCoroutine("InitSoundPlay", InitSoundPlay());
  SetCurrentPage(currentPageNum);
  CancelStars();
}

void BookController::OnDestroy() {
  // A turn or touch action still waiting for its delay must not run on a destroyed book.
  StopCoroutine("PageBtnCall");
  StopCoroutine("NaSoundDelayCall");
  StopCoroutine("InitSoundPlay");
}

eng::Routine BookController::InitSoundPlay() {
  if (!audioList) {
    co_await eng::EndOfFrame();
    audioList = audioCon->Audio_List();
    // Asks again at the end of each frame until the audio controller has a clip list.
    while (!audioList) {
      co_await eng::EndOfFrame();
      audioList = audioCon->Audio_List();
    }
  }
  Debug::Log("---1----");
  co_await eng::EndOfFrame();
  Debug::Log("--2---");
  audioCon->BgmSndStop();
  const std::string& music = TableEntry(soundNameDic, "bgm", "sound key");
  audioCon->BGMSndItem(AudioManager::Main()->PlayNewSoundClip(audioList->GetAudioClip(music), music, 0.5f,
                                                              true, false, nullptr));
}

std::shared_ptr<Sound> BookController::PlayClick() {
  // PageBtnClick and TouchSndFn use the returned sound unchecked, so they test audioList
  // themselves before calling.
  if (!audioList) return nullptr;
  const std::string& click = TableEntry(soundNameDic, "touch", "sound key");
  return AudioManager::Main()->PlayNewSoundClip(audioList->GetAudioClip(click), click, 1.f, false, false,
                                                nullptr);
}

void BookController::CancelStars() {
  for (auto& star : Stars()) star->CancleTween();
}

void BookController::LeftPage() { PageBtnClick("LEFT"); }
void BookController::RightPage() { PageBtnClick("RIGHT"); }

void BookController::PageBtnClick(std::string _dir) {
  // Before the music step has the clip list there is no click to time the turn by.
  if (!audioList) {
    Debug::Log("page turn ignored: no clip list yet");
    return;
  }
  // A new press replaces a turn that is still waiting: with a click of 0.4 s, presses at 0 and 0.2
  // s turn one page, at about 0.6 s.
  StopCoroutine("PageBtnCall");
  std::shared_ptr<Sound> click = PlayClick();
  StartCoroutine("PageBtnCall", PageBtnCall({click->clip->length(), std::move(_dir)}));
  CancelStars();
}

// The parameter is taken by value so that it lives in the coroutine across the wait; a reference
// to the caller's temporary would dangle.
eng::Routine BookController::PageBtnCall(std::pair<float, std::string> param) {
  Debug::Log(param.second);
  co_await eng::Seconds(param.first);
  if (param.second == "LEFT") {
    if (currentPageNum > 0) --currentPageNum;
    SetCurrentPage(currentPageNum);
  } else if (param.second == "RIGHT") {
    Debug::Log(std::to_string(currentPageNum) + ", " + std::to_string(maxPageNum - 1));
    // With 5 pages this goes from 3 to 4 and then stays at 4; the page is shown again either way.
    if (currentPageNum < maxPageNum - 1) ++currentPageNum;
    SetCurrentPage(currentPageNum);
  }
}

// Only shows the page and does not store the number. Callers update currentPageNum first, because
// GetCurrentBook and ResetFn go by that.
void BookController::SetCurrentPage(int _num) {
  Debug::Log("currentPageNum: " + std::to_string(_num));
  if (_num == 0) {
    leftBtn->SetActive(false);
    rightBtn->SetActive(true);
  } else {
    leftBtn->SetActive(true);
    // The last page has no right button: with 5 pages, page 4 gives 4 + 1 = 5 and hides it.
    rightBtn->SetActive(_num + 1 != maxPageNum);
  }
  // Ascending: on a backward turn the new page starts before the old one stops.
  for (size_t i = 0; i < pageList.size(); ++i) {
    bool on = static_cast<int>(i) == _num;
    pageList[i]->SetActive(on);
    // Each page needs a partner at the same index in both lists; at throws when one of them is
    // shorter.
    gafList.at(i)->SetActive(on);
    bgList.at(i)->SetActive(on);
  }
}

void BookController::StarArrowControll(std::string _dir, bool _state) {
  // Makes "LEFT" and "left" the same. The cast to unsigned char is needed because tolower is
  // undefined for negative values other than EOF.
  for (char& c : _dir) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  eng::Ref<EffectYoYo> star;
  if (_dir == "left")
    star = leftStar;
  else if (_dir == "right")
    star = rightStar;
  else if (_dir == "home")
    star = homeStar;
  else if (_dir == "back")
    star = backStar;
  else
    return;
  if (_state)
    star->ResetEffect(true);
  else
    star->CancleTween();
}

void BookController::NaSubVisible(bool isVisible, const std::optional<std::string>& subName) {
  eng::GameObject& caption = naSubTxt->gameObject();
  if (isVisible) {
    // Without a name the caption stays as it is, shown or hidden.
    if (!subName) return;
    // The text is set before the object is activated, so a hidden caption does not come up with
    // old words. An unknown name throws here and leaves the earlier caption untouched.
    naSubTxt->text = TableEntry(naSubDic, *subName, "caption");
    caption.SetActive(true);
    eng::Engine::Current().trace().Write("caption", naSubTxt->text);
    return;
  }
  // Read before hiding, so that hiding a caption that is already off writes no trace line.
  bool wasShown = caption.activeSelf();
  caption.SetActive(false);
  naSubTxt->text = "";
  if (wasShown) eng::Engine::Current().trace().Write("caption.off");
}

void BookController::TouchSndFn(std::function<void()> CallFn1) {
  if (!audioList) {
    Debug::Log("touch ignored: no clip list yet");
    return;
  }
  // Each touch drops the action still waiting from the one before, even when it brings no action
  // of its own.
  StopCoroutine("NaSoundDelayCall");
  std::shared_ptr<Sound> click = PlayClick();
  if (CallFn1)
    StartCoroutine("NaSoundDelayCall", NaSoundDelayCall({click->clip->length(), std::move(CallFn1)}));
}

eng::Routine BookController::NaSoundDelayCall(DelayedAction param) {
  co_await eng::Seconds(param.first);
  if (param.second) param.second();
}

// Finds the page's component through the class name that belongs to the page number, and throws
// rather than returning nothing.
eng::Component& BookController::CurrentPageComponent() const {
  eng::GameObject& page = *pageList.at(static_cast<size_t>(currentPageNum));
  std::string type = PageClassOf(currentPageNum);
  eng::Component* c = eng::FindComponentByTypeName(page, type);
  if (!c) throw eng::MissingObject("component " + type + " on " + page.DescribeForError());
  return *c;
}

void BookController::ResetFn() {
  if (!audioList) {
    Debug::Log("replay ignored: no clip list yet");
    return;
  }
  // Unlike a page turn, the replay does not wait for the click to finish.
  PlayClick();
  CancelStars();
  // The lookup by name yields a plain Component, while ResetPage needs the BookPage interface; a
  // class that lacks it is reported as missing.
  auto* page = dynamic_cast<BookPage*>(&CurrentPageComponent());
  if (!page) throw eng::MissingObject("a page component on page " + std::to_string(currentPageNum));
  page->ResetPage();
}

// The quoted names are the ones the registry is given, so renaming a C++ member does not change
// them.
static const auto reg = eng::Register<BookController>("BookController")
                            .Field("pageParent", &BookController::pageParent)
                            .Field("gafParent", &BookController::gafParent)
                            .Field("bgParent", &BookController::bgParent)
                            .Field("naSubTxt", &BookController::naSubTxt)
                            .Method("LeftPage", &BookController::LeftPage)
                            .Method("RightPage", &BookController::RightPage)
                            .Method("ResetFn", &BookController::ResetFn);
