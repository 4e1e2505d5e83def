// A renderer's material: its floats come from content, and each renderer owns its own.
#include "platform/ui/material.h"

#include <gtest/gtest.h>

#include "platform/ui/sprite_renderer.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

TEST_F(EngineTest, EachRendererOwnsTheMaterialItsContentGives) {
  // A and B both get this same text, so names and floats can't tell their materials apart; only
  // identity and a later write can.
  const char* material = R"({"name": "Skew", "floats": {"_HorizontalSkew": 0.5}})";
  LoadSceneText(
      std::string(R"([{"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"material": )") +
      material + R"(}}]}, {"name": "B", "components": [{"type": "SpriteRenderer", "fields": {"material": )" +
      material + R"(}}]}, {"name": "Plain", "components": [{"type": "SpriteRenderer"}]}])");
  auto a = Obj("A").GetComponent<SpriteRenderer>()->material;
  auto b = Obj("B").GetComponent<SpriteRenderer>()->material;
  ASSERT_NE(a, b);
  EXPECT_EQ(a->name, "Skew");
  EXPECT_TRUE(a->HasProperty("_HorizontalSkew"));
  EXPECT_FLOAT_EQ(a->GetFloat("_HorizontalSkew"), 0.5f);
  // Written through A alone: B still reads 0.5 below, so the two share no float storage.
  a->SetFloat("_HorizontalSkew", -0.025f);
  EXPECT_FLOAT_EQ(a->GetFloat("_HorizontalSkew"), -0.025f);
  EXPECT_FLOAT_EQ(b->GetFloat("_HorizontalSkew"), 0.5f);

  // With no material in its content the renderer still has one. A float it lacks reads as 0, so
  // HasProperty is what tells a missing float from a stored 0.
  auto plain = Obj("Plain").GetComponent<SpriteRenderer>()->material;
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->HasProperty("_HorizontalSkew"));
  EXPECT_EQ(plain->GetFloat("_HorizontalSkew"), 0.f);
}

// The name is a valid key, so "colour" alone makes the load throw.
TEST_F(EngineTest, MaterialWithAnUnknownKeyIsAContentError) {
  EXPECT_THROW(LoadSceneText(R"([{"name": "A", "components": [{"type": "SpriteRenderer", "fields":
                   {"material": {"name": "Skew", "colour": 1}}}]}])"),
               ContentError);
}

}  // namespace
