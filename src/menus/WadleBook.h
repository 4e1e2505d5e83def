#pragma once
// The delete-mode wobble of a shelf book's cover: a tilt, then an endless rock and shake about
// its rest pose, which WadleStop puts back.
#include "platform/core/component.h"
#include "platform/core/math.h"

class WadleBook : public eng::Component {
 public:
  eng::Vec3 currentPos;  // the rest position
  bool isInitPos = false;

  void WadlePlay();
  void WadleStop();
};
