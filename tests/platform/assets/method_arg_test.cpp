// Registered methods called with a reference argument (a button bound to a handler that takes
// the button itself).
#include <gtest/gtest.h>

#include "platform/assets/registry.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

class RefTaker : public Component {
 public:
  void Take(Ref<Transform> t) { got = t; }
  Ref<Transform> got;
};
const auto kRefTaker = Register<RefTaker>("RefTaker").Method("Take", &RefTaker::Take);

TEST_F(EngineTest, MethodArgumentReferenceResolvesAtCallTime) {
  LoadSceneText(R"([{"name": "A", "components": [{"type": "RefTaker"}], "children": [{"name": "B"}]}])");
  auto& taker = *Obj("A").GetComponent<RefTaker>();
  InvokeRegisteredMethod(taker, "Take", Json{{"ref", "A/B"}});
  ASSERT_TRUE(taker.got);
  EXPECT_EQ(&taker.got->gameObject(), &Obj("A/B"));
  // A path to nothing fails the call, and only the call.
  EXPECT_THROW(InvokeRegisteredMethod(taker, "Take", Json{{"ref", "A/Nowhere"}}), ContentError);
}

}  // namespace
