// Instantiation spread over frames below a parent that is hidden until the last.
#include <gtest/gtest.h>

#include "behaviours/InstantateAsyncManager.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

// Checks that templates are instantiated one at a time under a parent that is switched off
// meanwhile. Each test loads a scene from JSON, hands prefabs to the static InstanceAsync, then
// steps the engine and reads the parent's live children and active state. The manager component
// has to be in the loaded scene before the call, because the static entry point works through it.
class InstantateAsyncTest : public EngineTest {
 protected:
  // An empty name gives a null template, which is how a test puts a gap in the list.
  std::vector<std::shared_ptr<const eng::Prefab>> Templates(std::vector<std::string> names) {
    std::vector<std::shared_ptr<const eng::Prefab>> out;
    for (auto& n : names)
      out.push_back(n.empty() ? nullptr : PrefabText(R"({"objects": [{"name": ")" + n + R"("}]})"));
    return out;
  }
};

TEST_F(InstantateAsyncTest, OneTemplateAFrameInOrderThenTheParentShows) {
  LoadSceneText(R"([{"name": "M", "components": [{"type": "InstantateAsyncManager"}]}, {"name": "Sky"}])");
  ASSERT_EQ(InstantateAsyncManager::Instance.get(), Obj("M").GetComponent<InstantateAsyncManager>().get());
  eng::GameObject& sky = Obj("Sky");
  InstantateAsyncManager::InstanceAsync(Templates({"Star", "Moon", "Cloud"}),
                                        eng::Ref<eng::GameObject>(&sky));
  EXPECT_FALSE(sky.activeSelf());
  // The first list is filled before any Step, so it shows that Star is made within the call
  // itself.
  std::vector<std::vector<std::string>> seen{{}};
  for (auto* c : sky.liveChildren()) seen.back().push_back(c->name);
  for (int i = 0; i < 3; ++i) {
    Step();
    seen.emplace_back();
    for (auto* c : sky.liveChildren()) seen.back().push_back(c->name);
    // Moon and Cloud come in steps 0 and 1; step 2 adds no child and shows the parent.
    EXPECT_EQ(sky.activeSelf(), i == 2) << i;
  }
  using V = std::vector<std::string>;
  EXPECT_EQ(seen, (std::vector<V>{V{"Star"}, V{"Star", "Moon"}, V{"Star", "Moon", "Cloud"},
                                  V{"Star", "Moon", "Cloud"}}));
}

TEST_F(InstantateAsyncTest, WithoutAManagerOrATemplateTheStepEnds) {
  LoadSceneText(R"([{"name": "Sky"}])");
  eng::Ref<eng::GameObject> sky(&Obj("Sky"));
  EXPECT_THROW(InstantateAsyncManager::InstanceAsync(Templates({"Star"}), sky), eng::MissingObject);
  LoadSceneText(R"([{"name": "M", "components": [{"type": "InstantateAsyncManager"}]}, {"name": "Sky"}])");
  // The second load replaced the scene, so the reference has to be taken again from the new Sky.
  sky = eng::Ref<eng::GameObject>(&Obj("Sky"));
  size_t mark = Mark();
  InstantateAsyncManager::InstanceAsync(Templates({"Star", ""}), sky);
  Step(3);
  EXPECT_TRUE(HasEvent("^error .*a template of InstanceAsync", mark));
  // What was made before stays; the parent stays hidden, as the routine ended before the end.
  ASSERT_EQ(sky->liveChildren().size(), 1u);
  EXPECT_EQ(sky->liveChildren()[0]->name, "Star");
  EXPECT_FALSE(sky->activeSelf());
}

}  // namespace
