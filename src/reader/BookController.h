#pragma once
// The book controller: one design behind the ten book classes. It shows exactly one page of
// its book at a time, turns pages after the click's length, shows the arrows that make sense
// at the ends, lights and clears the four button stars, shows captions, starts the book's
// music, runs click-delayed actions for the pages and replays the current page.
//
// Scene contract: the controller sits on the object tagged "ObjectManager" beside the scene's
// Audio_Controller; the buttons are tagged "LeftBtn", "RightBtn", "HomeBtn" and "BackBtn",
// each with an EffectYoYo (its star) on itself or below it; pageParent, gafParent and bgParent
// hold one child per page in page order. Store the pages inactive: the controller shows the
// current one before its first frame.
//
// Trace: `caption <text>` when a caption is shown, `caption.off` when a shown one is hidden.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "behaviours/EffectYoYo.h"
#include "platform/core/component.h"
#include "platform/core/gameobject.h"
#include "platform/routine/routine.h"
#include "platform/ui/graphic.h"
#include "reader/BookTables.h"
#include "sound/Audio_Controller.h"

// A wait in seconds and what runs after it (either may be empty: no action runs nothing).
using DelayedAction = std::pair<float, std::function<void()>>;

class BookController : public eng::Component {
 public:
  eng::Ref<AudioList> audioList;
  eng::Ref<Audio_Controller> audioCon;
  eng::Ref<eng::GameObject> pageParent;
  eng::Ref<eng::GameObject> gafParent;
  eng::Ref<eng::GameObject> bgParent;
  std::vector<eng::Ref<eng::GameObject>> pageList;
  std::vector<eng::Ref<eng::GameObject>> gafList;
  std::vector<eng::Ref<eng::GameObject>> bgList;
  eng::Ref<eng::GameObject> leftBtn, rightBtn, homeBtn, backBtn;
  eng::Ref<EffectYoYo> leftStar, rightStar, homeStar, backStar;
  int currentPageNum = 0;
  int maxPageNum = 0;
  eng::Ref<eng::Text> naSubTxt;
  KeyTable soundNameDic;
  KeyTable naSubDic;

  explicit BookController(const BookTables& tables);

  eng::Ref<Audio_Controller> AudioCon() const { return audioCon; }
  int CurrentPageNum() const { return currentPageNum; }
  void CurrentPageNum(int value) { currentPageNum = value; }
  const std::vector<eng::Ref<eng::GameObject>>& PageList() const { return pageList; }
  eng::Ref<eng::GameObject> GetCurrentBook() const;
  static int IntParseFast(const std::string& value);
  // The page component class that the book's page-class map names for a page index.
  std::string PageClassOf(int index) const { return tables_.pageClass(index); }
  const BookTables& tables() const { return tables_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LeftPage();
  void RightPage();
  void PageBtnClick(std::string _dir);
  eng::Routine PageBtnCall(std::pair<float, std::string> param);
  void SetCurrentPage(int _num);
  void StarArrowControll(std::string _dir, bool _state);
  void NaSubVisible(bool isVisible, const std::optional<std::string>& subName);
  void TouchSndFn(std::function<void()> CallFn1);
  eng::Routine NaSoundDelayCall(DelayedAction param);
  eng::Routine InitSoundPlay();
  void ResetFn();

 protected:
  // The page component that the page-class map names for the current page.
  eng::Component& CurrentPageComponent() const;

 private:
  // The click from the book's clip list; null (and nothing plays) while the music step has
  // not taken the clip list yet.
  std::shared_ptr<Sound> PlayClick();
  std::vector<eng::Ref<EffectYoYo>> Stars() const { return {leftStar, rightStar, homeStar, backStar}; }
  void CancelStars();

  const BookTables& tables_;
};

// A table lookup that expects its key: a missing one ends the step that asked.
const std::string& TableEntry(const KeyTable& table, const std::string& key, const char* what);

// The book controller as its book's own class; a missing one, or one of another book, ends
// the step.
template <class M>
M& BookControllerAs(const eng::Ref<BookController>& controller) {
  M* m = dynamic_cast<M*>(&controller.checked());
  if (!m) throw eng::MissingObject("the controller of this book on " + controller->DescribeForError());
  return *m;
}
