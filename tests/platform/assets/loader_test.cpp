// Content documents: how deep they may nest. The loader and the object builder recurse over the
// tree, so a document nested without bound must be refused before either walks it.
#include "platform/assets/loader.h"

#include <gtest/gtest.h>

#include "platform/assets/bundle.h"
#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

// A document whose object hierarchy is `levels` objects deep: each object is one level of JSON,
// its "children" list another, and the document with its "objects" list two more.
std::string NestedObjects(int levels) {
  std::string s = R"({"format": 1, "objects": [)";
  for (int i = 0; i < levels; ++i) s += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
  s.resize(s.size() - std::string(R"(, "children": [)").size());
  s += "}";
  for (int i = 1; i < levels; ++i) s += "]}";
  return s + "]}";
}

// One object whose field value is `levels` bare lists deep.
std::string NestedLists(int levels) {
  return R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "Image", "fields": {"color": )" +
         std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']') +
         "}}]}]}";
}

// Above NestedLists' lists: the document, its objects list, the object, its components list,
// the component and its fields.
constexpr int kListsAbove = 6;

int JsonDepthOfObjects(int levels) { return 2 * levels + 1; }

class LoaderTest : public EngineTest {};

TEST_F(LoaderTest, ContentNestedBeyondTheLimitIsRefusedAsText) {
  const int over = (eng::Prefab::kMaxDepth + 1) / 2;  // first object depth past the limit
  ASSERT_GT(JsonDepthOfObjects(over), eng::Prefab::kMaxDepth);
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"20,000 levels of children", NestedObjects(20000)},
      {"20,000 levels of bare lists", NestedLists(20000)},
      {"one object level past the limit", NestedObjects(over)},
      {"one list level past the limit", NestedLists(eng::Prefab::kMaxDepth - kListsAbove + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      eng::Prefab::FromText(c.text, "deep.json");
      ADD_FAILURE() << "loaded";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("deep.json: nested deeper than 128 levels"), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(LoaderTest, ADeepParsedDocumentIsRefusedToo) {
  // nlohmann's own parser is not recursive: the document is built; the loader refuses it.
  for (const std::string& text : {NestedObjects(20000), NestedLists(20000)}) {
    eng::Json doc = eng::Json::parse(text);
    EXPECT_THROW(eng::Prefab::FromJson(std::move(doc), "deep.json"), eng::ContentError);
  }
}

TEST_F(LoaderTest, ContentAtTheLimitLoadsAndBuilds) {
  const int levels = eng::Prefab::kMaxDepth / 2 - 1;
  ASSERT_LE(JsonDepthOfObjects(levels), eng::Prefab::kMaxDepth);
  LoadSceneText("[]");
  auto prefab = eng::Prefab::FromText(NestedObjects(levels), "deep.json");
  eng::GameObject* top = eng::Instantiate(*prefab);
  int depth = 1;
  for (eng::GameObject* g = top; !g->liveChildren().empty(); g = g->liveChildren().front()) ++depth;
  EXPECT_EQ(depth, levels);
  EXPECT_NO_THROW(eng::Prefab::FromText(NestedLists(eng::Prefab::kMaxDepth - kListsAbove), "lists.json"));
}

TEST_F(LoaderTest, BracketsInsideTextsAreNotNesting) {
  const std::string brackets(3000, '[');
  auto prefab = eng::Prefab::FromText(R"({"format": 1, "objects": [{"name": ")" + brackets + R"(\"{"}]})",
                                      "names.json");
  EXPECT_EQ(prefab->objectNames(), std::vector<std::string>{brackets + "\"{"});
}

TEST_F(LoaderTest, ADeepBundleIsALoadFailure) {
  const std::string path = dir_.path() + "/deep.bundle";
  for (const std::string& text : {NestedObjects(20000), NestedLists(20000)}) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::string error;
    EXPECT_EQ(eng::AssetBundle::LoadFromFile(path, &error), nullptr);
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
  }
}

}  // namespace
