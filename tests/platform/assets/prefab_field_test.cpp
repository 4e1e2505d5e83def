// Prefab fields: a component's field names an object template beside the document's main
// object ({"prefab": "Name"}); instantiating the field's prefab makes a fresh copy of it, also
// when the main object came out of a bundle.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/bundle.h"
#include "platform/assets/loader.h"
#include "platform/particles/particle_system.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

class Spawner : public Component {
 public:
  std::shared_ptr<const Prefab> templ;
};
const auto kSpawner = Register<Spawner>("PrefabFieldTestSpawner").Field("templ", &Spawner::templ);

std::string Document(const std::string& field) {
  return R"({"format": 1, "sprites": ["spark"], "objects": [
    {"name": "Book", "components": [{"type": "PrefabFieldTestSpawner", "fields": {"templ": )" +
         field + R"(}}]},
    {"name": "Spark", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "spark"}},
                                     {"type": "ParticleSystem"}]}]})";
}

class PrefabFieldTest : public EngineTest {
 protected:
  Spawner& MakeBook(const std::shared_ptr<const Prefab>& book) {
    engine().CreateEmptyScene("S");
    return *Instantiate(*book)->GetComponent<Spawner>();
  }
};

TEST_F(PrefabFieldTest, APartsFieldMakesCopiesOfTheTemplateBesideIt) {
  auto doc = Prefab::FromText(Document(R"({"prefab": "Spark"})"), "book.json");
  Spawner& spawner = MakeBook(doc->Part("Book"));
  ASSERT_TRUE(spawner.templ);
  GameObject* a = Instantiate(*spawner.templ, Vec3{1, 2, 3}, nullptr);
  GameObject* b = Instantiate(*spawner.templ, Vec3{4, 5, 6}, nullptr);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->name, "Spark");
  EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(b->transform().position(), (Vec3{4, 5, 6}));
  EXPECT_TRUE(a->GetComponent<ParticleSystem>()->isPlaying());  // woken as it is made
  // The template itself is not an object of the scene.
  EXPECT_EQ(engine().activeScene()->liveRoots().size(), 3u);  // the book and the two copies
}

TEST_F(PrefabFieldTest, TheFieldOfAnObjectLoadedFromABundleReachesItsTemplate) {
  std::string path = dir_.path() + "/book.bundle";
  std::ofstream(path) << Document(R"({"prefab": "Spark"})");
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  Spawner& spawner = MakeBook(bundle->LoadAsset("Book"));
  ASSERT_TRUE(spawner.templ);
  EXPECT_EQ(Instantiate(*spawner.templ)->name, "Spark");
}

TEST_F(PrefabFieldTest, ANameWithoutAnObjectOrAFieldOfAnotherShapeFailsTheLoad) {
  engine().CreateEmptyScene("S");
  for (const char* field :
       {R"({"prefab": "Nothing"})", R"({"prefab": 3})", R"("Spark")", R"({"ref": "Spark"})"}) {
    SCOPED_TRACE(field);
    auto doc = Prefab::FromText(Document(field), "book.json");
    EXPECT_THROW(Instantiate(*doc->Part("Book")), ContentError);
  }
  auto none = Prefab::FromText(Document("null"), "book.json");
  EXPECT_FALSE(Instantiate(*none->Part("Book"))->GetComponent<Spawner>()->templ);
}

}  // namespace
