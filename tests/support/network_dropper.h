#pragma once
// Drops the network after the frame's network poll and before its end (LateUpdate), the moment
// a phone's connection can go while a transfer is still open.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace testing_support {

class NetworkDropper : public eng::Component {
 public:
  bool armed = false;
  void LateUpdate() override {
    if (!armed) return;
    armed = false;
    eng::Engine::Current().services().SetReachability(eng::NetworkReachability::NotReachable);
  }
};

}  // namespace testing_support
