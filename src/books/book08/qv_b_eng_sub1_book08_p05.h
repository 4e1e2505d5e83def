#pragma once
// Book 08, page 5, the last: the goodbye line, then the ride scene with the four vehicles
// touchable (through their touch helpers and the controller's OnClickFn) and the back button's
// star; the page plays no "end".
//
// A touched vehicle makes the sound it left with on its own page and takes no touch until that
// sound's length has passed. Its re-enable runs on the main-thread dispatcher's runner, so it
// outlives a replay and the page itself: a vehicle touched just before the page is replayed
// becomes touchable again even during the new opening. A re-enable whose page or collider is
// gone by then does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics2d/collider2d.h"
#include "platform/routine/routine.h"
#include "reader/BookPage.h"

class qv_b_eng_sub1_book08_p05 : public BookPage {
 public:
  eng::Ref<eng::GameObject> bg_group;
  std::vector<eng::Ref<eng::GameObject>> bgList;
  eng::Ref<eng::GameObject> flash_group;
  std::vector<eng::Ref<eng::GameObject>> flashList;
  // Vehicle k's touch area at k - 1 (k = 1 to 4).
  std::vector<eng::Ref<eng::Collider2D>> touchCollider2D;

  void Awake() override;
  // A touch on vehicle `index` (1 to 4); another number ends the step.
  void CollectFn(int index);
  // A sound by key in no slot, stopping nothing; with CallFn1, the dispatcher runs it the
  // clip's length later, whatever becomes of this page.
  std::shared_ptr<Sound> CallSndThreadFn(const std::string& sndName, std::function<void()> CallFn1);

 protected:
  void StartState() override;
  void Opening() override;

 private:
  void ShowScene(int k);
  void SetColliders(bool enabled);
  void Goodbye();
};
