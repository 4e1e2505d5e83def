/*
 * Follows the playing state of one particle system as its object, its parent and the component
 * itself are switched on and off. Each test calls Load first, which builds a parent with one child
 * and stores both; the helpers then read the stored child.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  void Load(bool active, bool playOnAwake) {
    LoadSceneText(std::string(R"([{"name": "Group", "children": [{"name": "Stars", "active": )") +
                  (active ? "true" : "false") +
                  R"(, "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": )" +
                  (playOnAwake ? "true" : "false") + "}}]}]}]");
    group_ = &Obj("Group");
    // Reached through the parent's transform, which finds the child even when the scene loads it
    // inactive.
    stars_ = &group_->transform().Find("Stars")->gameObject();
  }
  GameObject& Stars() { return *stars_; }
  ParticleSystem& Ps() { return *Stars().GetComponent<ParticleSystem>(); }
  Ref<GameObject> group_, stars_;
};

TEST_F(ParticleSystemTest, StartsWhenItsObjectIsActivatedAndStopsByACall) {
  Load(false, true);
  EXPECT_FALSE(Ps().isPlaying());
  Ps().Play();  // inactive: nothing to play
  EXPECT_FALSE(Ps().isPlaying());

  Stars().SetActive(true);
  EXPECT_TRUE(Ps().isPlaying());
  EXPECT_EQ(Ps().ShowState(), "particles playing");
  Ps().Stop();
  EXPECT_FALSE(Ps().isPlaying());
  EXPECT_EQ(Ps().ShowState(), "particles stopped");

  // Each activation starts it again, also through a parent.
  group_->SetActive(false);
  EXPECT_FALSE(Ps().isPlaying());
  group_->SetActive(true);
  EXPECT_TRUE(Ps().isPlaying());
  // Disabling the component stops playback too, although its object stays active.
  Ps().SetEnabled(false);
  EXPECT_FALSE(Ps().isPlaying());
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeOnlyAPlayStartsIt) {
  Load(true, false);
  EXPECT_FALSE(Ps().isPlaying());
  Ps().Play();
  EXPECT_TRUE(Ps().isPlaying());
  // The earlier Play is not remembered: after switching off and on, only playOnAwake could restart
  // it, and here it is false.
  Stars().SetActive(false);
  Stars().SetActive(true);
  EXPECT_FALSE(Ps().isPlaying());
}

}  // namespace
