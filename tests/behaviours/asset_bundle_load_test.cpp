// Loading a downloaded bundle from the book's folder and keeping its pages, hidden.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "behaviours/AssetBundleLoad.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/sprite_renderer.h"
#include "support/fixture.h"

using testing_support::EngineTest;
namespace fs = std::filesystem;

namespace {

// The literal needs its own delimiter, because the name Page_02(Clone) followed by a quote would
// end a plain raw string. Art is inactive, so that the shader test meets a renderer that an
// active-only search would miss.
const char* kBundle = R"J({"format": 1, "name": "book01", "objects": [
  {"name": "Page_01", "components": [{"type": "SpriteRenderer", "fields": {"material": {"shader": "Sprite"}}}]},
  {"name": "Page_02(Clone)", "children": [{"name": "Art", "active": false, "components": [
    {"type": "LineRenderer", "fields": {"material": {"shader": "Unlit Colour"}}}]}]},
  {"name": "Page_03"}]})J";

class AssetBundleLoadTest : public EngineTest {
 protected:
  // The tests compare log lines, so the log has to be on before a scene is loaded.
  void SetUp() override { engine().trace().SetLogEnabled(true); }
  std::string Folder() const { return dir_.path() + "/Data/01"; }
  // Creates the book's folder on first use. The stream is a temporary, so the file is closed and
  // complete when this returns.
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories(Folder());
    std::ofstream(Folder() + "/" + name, std::ios::binary) << text;
  }
  // Writes the list of files the folder must hold, numbered from zero: for one name
  // "book01.bundle" the line is "Bundle0 = book01.bundle".
  void Info(const std::vector<std::string>& names) {
    std::string s = "[VerSion]\nVer = 1\n[AssetBundleInfo]\n";
    for (size_t i = 0; i < names.size(); ++i) s += "Bundle" + std::to_string(i) + " = " + names[i] + "\n";
    Write("AssetBundleInfo.txt", s);
  }
  // The names are pasted into the scene as JSON text, so the argument must be a complete array;
  // "[]" asks for no pages.
  void Load(const std::string& subNames = R"J(["Page_01", "Page_02(Clone)"])J") {
    LoadSceneText(
        R"([{"name": "Loader", "components": [{"type": "AssetBundleLoad", "fields": {"bookFolder": "01",
                        "subBundleNames": )" +
        subNames + R"(, "contentObject": {"ref": "Content"}}}]},
                      {"name": "Content"}])");
  }
  AssetBundleLoad& loader() { return *Obj("Loader").GetComponent<AssetBundleLoad>(); }
  // Describes the kept pages in order, as path and visibility; a reference whose object no longer
  // exists reads "gone".
  std::vector<std::string> Kept() {
    std::vector<std::string> out;
    for (auto& r : loader().subBundleObjects)
      out.push_back(r ? r->path() + (r->activeSelf() ? " shown" : " hidden") : "gone");
    return out;
  }
};

TEST_F(AssetBundleLoadTest, TheFolderMustHoldEveryListedFile) {
  struct Case {
    const char* name;
    std::vector<std::string> listed;
    std::vector<std::string> present;
    bool withInfo;
    bool ok;
  };
  const Case cases[] = {
      {"no folder", {}, {}, false, false},
      {"no info file", {}, {"book01.bundle"}, false, false},
      {"a listed file missing", {"book01.bundle", "extra.bundle"}, {"book01.bundle"}, true, false},
      {"all there", {"book01.bundle", "extra.bundle"}, {"book01.bundle", "extra.bundle"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files of the previous case would otherwise make this folder look more complete than its case
    // says.
    fs::remove_all(dir_.path() + "/Data");
    for (auto& p : c.present) Write(p, kBundle);
    if (c.withInfo) Info(c.listed);
    Load("[]");
    // Taken after Load, so the lines checked below come from the direct call and not from the
    // scene's own start.
    size_t mark = Mark();
    EXPECT_EQ(loader().ContentsChecking("book01.bundle"), c.ok);
    // The path failure is logged only when the info file is there but a listed file is not.
    // Without an info file the check fails without this line.
    EXPECT_EQ(HasEvent("^log 경로 체크 실패 : " + Folder() + "$", mark), c.withInfo && !c.ok);
    EXPECT_EQ(HasEvent("^log StartLoading!$", mark), c.ok);
  }
}

TEST_F(AssetBundleLoadTest, LoadedPagesAreKeptHiddenBelowTheContentAndShownOneAtATime) {
  Write("book01.bundle", kBundle);
  Info({"book01.bundle"});
  Load();
  EXPECT_EQ(AssetBundleLoad::assetLoad.get(), &loader());
  Step(3);
  const std::string url = "file://" + Folder() + "/book01.bundle";
  EXPECT_EQ(EventsOf({"log"}),
            (std::vector<std::string>{"log iniPath : Data/01/AssetBundleInfo.txt",
                                      "log 파일명 : book01.bundle", "log AssetBundle Path:" + url,
                                      "log 에셋번들 경로 : " + url, "log StartLoading!",
                                      "log SubBundleNames:Page_01", "log SubBundleNames:Page_02(Clone)"}));
  // The kept page is named Page_02: "(Clone)" is part of the name in the bundle and is dropped, so
  // SubObject_Show takes the short name.
  EXPECT_EQ(Kept(), (std::vector<std::string>{"Content/Page_01 hidden", "Content/Page_02 hidden"}));
  loader().SubObject_Show("Page_02");
  EXPECT_EQ(Kept(), (std::vector<std::string>{"Content/Page_01 hidden", "Content/Page_02 shown"}));
  loader().SubObject_Show("Page_01");
  EXPECT_EQ(Kept(), (std::vector<std::string>{"Content/Page_01 shown", "Content/Page_02 hidden"}));
  // A name that matches no page hides them all, including the one shown before.
  loader().SubObject_Show("none");
  EXPECT_EQ(Kept(), (std::vector<std::string>{"Content/Page_01 hidden", "Content/Page_02 hidden"}));
  // Its immediate-mode button is drawn and does nothing.
  auto& gui = engine().system<eng::GuiSystem>();
  ASSERT_EQ(gui.drawn().size(), 1u);
  EXPECT_EQ(gui.drawn()[0].label, "에셋로드");
  EXPECT_EQ(gui.drawn()[0].rect, (eng::Rect{200, 0, 180, 50}));
}

TEST_F(AssetBundleLoadTest, AFailedLoadIsLoggedAsAnError) {
  struct Case {
    const char* name;
    std::string bundle;
    std::string subNames;
    const char* expected;
  };
  // Text that is no bundle is reported through the component's own log, while a missing page ends
  // in an error event.
  const Case cases[] = {
      {"not a bundle", "{truncated", "[]", "^log error: 다운로드 오류 : .*not valid JSON$"},
      {"no such page", kBundle, R"(["Page_01", "Page_09"])",
       "^error .*no object Page_09 in the bundle book01$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("book01.bundle", c.bundle);
    Info({"book01.bundle"});
    // Taken before Load, so that messages from the scene's start are counted too.
    size_t mark = Mark();
    Load(c.subNames);
    Step(3);
    EXPECT_TRUE(HasEvent(c.expected, mark));
  }
  // The pages before the missing one are kept.
  EXPECT_EQ(Kept(), (std::vector<std::string>{"Content/Page_01 hidden"}));
}

TEST_F(AssetBundleLoadTest, ShaderRefreshGivesEveryMaterialBelowThePlatformsShaderOfItsName) {
  Write("book01.bundle", kBundle);
  Info({"book01.bundle"});
  Load(R"J(["Page_01", "Page_02(Clone)"])J");
  Step(3);
  eng::GameObject& content = Obj("Content");
  // The argument true includes inactive objects, which is needed because the kept pages are
  // hidden.
  auto renderers = content.GetComponentsInChildren<eng::Renderer>(true);
  ASSERT_EQ(renderers.size(), 2u);
  // A loaded bundle brings its own shader objects: same name, different object from the one the
  // platform finds.
  for (auto& r : renderers) EXPECT_NE(r->material->shader, eng::Shader::Find(r->material->shader->name));
  AssetBundleLoad::ShaderRefresh(content);
  EXPECT_EQ(renderers[0]->material->shader, eng::Shader::Find("Sprite"));
  EXPECT_EQ(renderers[1]->material->shader, eng::Shader::Find("Unlit Colour"));
}

// Runs on the plain engine fixture, since Log needs no loader in the scene; the log is therefore
// switched on here. The info level adds no prefix.
TEST_F(EngineTest, AssetBundleLoadLogsAtTheLevelItIsGiven) {
  engine().trace().SetLogEnabled(true);
  AssetBundleLoad::Log(LogType::Error, "e");
  AssetBundleLoad::Log(LogType::Warning, "w");
  AssetBundleLoad::Log(LogType::Info, "i");
  EXPECT_EQ(EventsOf({"log"}), (std::vector<std::string>{"log error: e", "log warning: w", "log i"}));
}

}  // namespace
