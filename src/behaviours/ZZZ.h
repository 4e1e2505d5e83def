#pragma once
// Three test components, offered to scenes: a reader of the saved "bookUse" array, a two-layer
// scrolling background, and a few checks of the transition cover, shuffling and scene loading.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/routine/routine.h"

class ZZZ final : public eng::Component {
 public:
  // Logs the saved "bookUse" values written one after another.
  void LoadData();
};

class ZZZBG final : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> bg_backward;
  eng::Ref<eng::RectTransform> bg_foward;
  float backward_speed = 60;
  float foward_speed = 10;
  bool isPause = false;

  // Each layer scrolls to the negative of its present x, restarting without end.
  void Play_BG();
  void Stop_BG();
  void Pause_BG();
  // "backward x 1160.00, forward x 540.00"
  std::string ShowState() const override;

 private:
  int backwardTween_ = 0;
  int fowardTween_ = 0;
};

class ZZZTEST final : public eng::Component {
 public:
  void SetDupge();
  void DisableDupge();
  // Shuffles in place and returns the list.
  std::vector<int>& ShuffleList(std::vector<int>& aList);
  // Loads the scene in the background with its activation held until it reaches 0.9.
  eng::Routine Load(std::string Scene);
  // Starts Load by that name (what a scene binds).
  void StartLoad(std::string Scene) { StartCoroutine("Load", Load(std::move(Scene))); }
};
