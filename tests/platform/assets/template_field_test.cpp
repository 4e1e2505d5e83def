// Object templates named in content: documents below the content root's "prefabs" folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/loader.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

class TemplateHolder : public Component {
 public:
  std::vector<std::shared_ptr<const Prefab>> templates;
};
// Registered during static initialization, so the type name is known before a test loads content
// that uses it.
const auto kHolder =
    Register<TemplateHolder>("TemplateHolder").Field("templates", &TemplateHolder::templates);

class TemplateFieldTest : public EngineTest {
 protected:
  // The documents are written and contentRoot is set before Restart(), so the engine that the
  // tests use starts with them in place. Empty.json is a valid document without objects, kept for
  // the error cases.
  TemplateFieldTest() {
    std::filesystem::create_directories(content_.path() + "/prefabs");
    std::ofstream(content_.path() + "/prefabs/Star.json")
        << R"({"format": 1, "objects": [{"name": "Star"}]})";
    std::ofstream(content_.path() + "/prefabs/Empty.json") << R"({"format": 1})";
    settings_.contentRoot = content_.path();
    Restart();
  }
  // The names are pasted in as raw JSON, so a caller can also pass null or a number as an element.
  void Load(const std::string& names) {
    LoadSceneText(R"([{"name": "H", "components": [{"type": "TemplateHolder", "fields": {"templates": )" +
                  names + "}}]}]");
  }
  testing_support::TempDir content_;
};

TEST_F(TemplateFieldTest, ANameReadsItsDocumentAndInstantiates) {
  // A null element keeps its place as a null pointer, so the list still has three entries.
  Load(R"(["Star", "Star", null])");
  auto& t = Obj("H").GetComponent<TemplateHolder>()->templates;
  ASSERT_EQ(t.size(), 3u);
  ASSERT_TRUE(t[0]);
  EXPECT_EQ(t[2], nullptr);
  GameObject* star = Instantiate(*t[0], &Obj("H").transform());
  EXPECT_EQ(star->path(), "H/Star");
}

// In order: a path out of the folder, a name with a folder in it, an empty name, a document that
// does not exist, one without objects, and a number.
TEST_F(TemplateFieldTest, NamesThatAreNotPlainOrNotThereAreContentErrors) {
  for (const char* names : {R"(["../scenes/build"])", R"(["prefabs/Star"])", R"([""])", R"(["Moon"])",
                            R"(["Empty"])", R"([3])"}) {
    SCOPED_TRACE(names);
    EXPECT_THROW(Load(names), ContentError);
  }
}

}  // namespace
