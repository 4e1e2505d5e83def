// Lookups by object name: the object, its transform, or one of its UI parts.
#include "behaviours/Find.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

TEST_F(EngineTest, FindReachesAnActiveObjectAndItsParts) {
  LoadSceneText(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [{"type": "Text", "fields": {"text": "hello"}}]},
    {"name": "Ok", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Name", "components": [{"type": "Image"}, {"type": "InputField", "fields": {"text": "Mina"}}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Text"}]}]}])");
  EXPECT_EQ(Find::Find_gameobject("Label").get(), &Obj("Canvas/Label"));
  EXPECT_EQ(Find::Find_transform("Ok").get(), &Obj("Canvas/Ok").transform());
  EXPECT_EQ(Find::Find_text("Label")->text, "hello");
  EXPECT_EQ(Find::Find_buttont("Ok").get(), Obj("Canvas/Ok").GetComponent<eng::Button>().get());
  EXPECT_EQ(Find::Find_image("Name").get(), Obj("Canvas/Name").GetComponent<eng::Image>().get());
  EXPECT_EQ(Find::Find_input("Name")->text, "Mina");
  // The component lookups expect their object; a missing part is a null handle.
  EXPECT_FALSE(Find::Find_gameobject("Hidden"));
  EXPECT_THROW(Find::Find_text("Hidden"), eng::MissingObject);
  EXPECT_THROW(Find::Find_transform("Nowhere"), eng::MissingObject);
  EXPECT_FALSE(Find::Find_input("Ok"));
  EXPECT_THROW(Find::Find_input("Ok")->text, eng::MissingObject);
}

}  // namespace
