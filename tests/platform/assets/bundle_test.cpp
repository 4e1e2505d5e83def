// Bundles: loading from a file (and every way that fails), background object loads, unloading.
#include "platform/assets/bundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/fixture.h"

using testing_support::EngineTest;

namespace {

// Two top-level objects, "Book" and "Other"; "Page" is a child of "Book", and its Image uses the
// sprite "cover" that the "sprites" list declares.
const char* kBundle = R"({"format": 1, "name": "book", "sprites": ["cover"],
  "objects": [{"name": "Book", "children": [{"name": "Page", "components": [{"type": "Image",
               "fields": {"sprite": "cover"}}]}]}, {"name": "Other"}]})";

class BundleTest : public EngineTest {
 protected:
  // The stream is a temporary, destroyed at the end of its statement, so the bytes are flushed and
  // the file is closed before the path is returned. Writing the same name again replaces the old
  // content.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = dir_.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(BundleTest, AFileThatIsNotABundleIsALoadFailure) {
  engine().trace().SetLogEnabled(true);
  std::string whole = kBundle;
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The foreign bytes hold zeros, so their length of 8 is given; without it the string would end
  // at the first zero, after four bytes.
  const Case cases[] = {
      {"empty", ""},
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"foreign bytes", std::string("PK\x03\x04\0\0\xff\xfe", 8)},
      {"JSON of another shape", R"([1, 2, 3])"},
      {"another format version", R"({"format": 2, "objects": []})"},
      {"a malformed clip", R"({"format": 1, "clips": [{"name": "c", "samples": "many"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh mark for each case keeps the log line of an earlier case from satisfying the check
    // below.
    size_t mark = Mark();
    std::string error;
    EXPECT_EQ(eng::AssetBundle::LoadFromFile(Write("b.bundle", c.bytes), &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(HasEvent("^log error: cannot load the bundle ", mark));
  }
  EXPECT_EQ(eng::AssetBundle::LoadFromFile(dir_.path() + "/missing.bundle"), nullptr);
  EXPECT_EQ(eng::AssetBundle::LoadFromFile(dir_.path()), nullptr);  // a folder
}

TEST_F(BundleTest, AnObjectLoadsInTheBackgroundOverItsFrames) {
  auto bundle = eng::AssetBundle::LoadFromFile(Write("book.bundle", kBundle));
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->name(), "book");
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Book", "Other"}));
  EXPECT_TRUE(bundle->Contains("Book"));
  EXPECT_FALSE(bundle->Contains("Page"));  // only top-level objects are named in a bundle

  auto request = bundle->LoadAssetAsync("Book");
  auto missing = bundle->LoadAssetAsync("Nothing");
  std::vector<float> seen;
  // Progress is noted before each step, so the list holds the values of the unfinished frames
  // alone: four steps of a quarter. Quarters are exact in binary, which lets the floats be
  // compared with ==.
  while (!request->isDone()) {
    EXPECT_EQ(request->asset(), nullptr);
    seen.push_back(request->progress());
    Step();
  }
  EXPECT_EQ(seen, (std::vector<float>{0.f, 0.25f, 0.5f, 0.75f}));
  EXPECT_FLOAT_EQ(request->progress(), 1.f);
  ASSERT_NE(request->asset(), nullptr);
  EXPECT_TRUE(missing->isDone());
  EXPECT_EQ(missing->asset(), nullptr);

  LoadSceneText("[]");
  eng::GameObject* book = eng::Instantiate(*request->asset());
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->name, "Book");
  EXPECT_TRUE(book->transform().Find("Page"));
}

TEST_F(BundleTest, UnloadingKeepsWhatWasLoaded) {
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "unload all" : "keep loaded");
    auto bundle = eng::AssetBundle::LoadFromFile(Write("book.bundle", kBundle));
    ASSERT_NE(bundle, nullptr);
    auto loaded = bundle->LoadAsset("Book");
    // Still under way when Unload() comes, so it shows what unloading does to a request in flight.
    auto pending = bundle->LoadAssetAsync("Other");
    LoadSceneText("[]");
    eng::GameObject* before = eng::Instantiate(*loaded);
    bundle->Unload(all);
    EXPECT_FALSE(bundle->loaded());
    EXPECT_EQ(bundle->LoadAsset("Book"), nullptr);
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    // What was loaded stays whole: its instance, and new instances with the bundle's sprites.
    EXPECT_TRUE(before->transform().Find("Page"));
    EXPECT_NE(eng::Instantiate(*loaded), nullptr);
    Step(eng::AssetBundleRequest::kFrames);
    ASSERT_TRUE(pending->isDone());
    // Unload(false) lets the pending request deliver its object; after Unload(true) it still
    // finishes, but with null. Code that waits for isDone() therefore never hangs and has to check
    // the asset.
    EXPECT_EQ(pending->asset() == nullptr, all);
    // A request made after the unload finishes with null in both cases.
    auto late = bundle->LoadAssetAsync("Other");
    Step(eng::AssetBundleRequest::kFrames);
    EXPECT_TRUE(late->isDone());
    EXPECT_EQ(late->asset(), nullptr);
  }
}

}  // namespace
