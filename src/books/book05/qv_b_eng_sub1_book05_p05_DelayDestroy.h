#pragma once
// On the party page's firework template: a spawned firework removes itself 1 s after its first
// frame. One whose routine ends early (its object deactivated with the page) stays until the
// party page clears its fireworks as it starts again.
#include "platform/core/component.h"
#include "platform/routine/routine.h"

class qv_b_eng_sub1_book05_p05_DelayDestroy : public eng::Component {
 public:
  void Start() override;
  eng::Routine DelayCall(float seconds);
};
