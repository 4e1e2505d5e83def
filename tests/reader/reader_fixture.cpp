/*
 * Supplies a made-up five-page book and builds the scene it runs in as JSON text. Each probe
 * page's lifecycle override writes a note to the global list and then hands on to BookPage, so the
 * list shows the order and frame of the controller's calls. The narration is a chain: Opening
 * passes Second along with the first line, and Second passes Done along with the second. Tests
 * load the scene, drive the controller and read the notes in batches, each read emptying the list.
 */
#include "reader/reader_fixture.h"

#include "platform/assets/registry.h"
#include "platform/tween/tween.h"
#include "sound/AudioManager.h"

namespace reader_test {

std::vector<std::string> g_notes;

namespace {

std::string ProbeClass(int) { return "ProbePage"; }

// Built on the first call and kept for the whole run, so the reference handed to the controller's
// base never dangles.
const BookTables& ProbeTables() {
  static const BookTables tables = [] {
    BookTables t;
    t.book = 0;
    t.pages = 5;
    t.music = "Music";
    t.soundNames = {{"touch", "Click"}, {"bgm", "Music"}};
    // Captions count from one while the index starts at zero: i = 0 gives "Page 1 line one.". The
    // effect key gets a clip but no caption.
    for (int i = 0; i < t.pages; ++i) {
      t.soundNames[PageSoundKey(i, "_na01")] = "L1";
      t.soundNames[PageSoundKey(i, "_na02")] = "L2";
      t.soundNames[PageSoundKey(i, "_fx")] = "Fx";
      t.captions[PageSoundKey(i, "_na01")] = "Page " + std::to_string(i + 1) + " line one.";
      t.captions[PageSoundKey(i, "_na02")] = "Page " + std::to_string(i + 1) + " line two.";
    }
    t.pageClass = ProbeClass;
    return t;
  }();
  return tables;
}

// Runs during static initialisation, so the scene text can name these types. Poke has to be
// registered as well, because Invoke finds it by its string name.
const bool kProbes = [] {
  eng::Register<ProbeBookController>("ProbeBookController").BaseName("BookController");
  eng::Register<ProbePage>("ProbePage")
      .BaseName("BookPage")
      .Field("lineDelay", &ProbePage::lineDelay)
      .Field("extras", &ProbePage::extras)
      .Method("Poke", &ProbePage::Poke);
  return true;
}();

// The arguments are pasted into the JSON unescaped, so they must hold no quotes or backslashes.
std::string Button(const std::string& name, const std::string& tag) {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag +
         R"(", "components": [{"type": "Image"}], "children": [
      {"name": "Star", "active": false, "components": [{"type": "Image"}, {"type": "EffectYoYo"}]}]})";
}

// With prefix "P" and n = 2 this gives objects P0 and P1 with one comma between them; n = 0 gives
// an empty string, which still leaves a valid empty array. Everything starts inactive, so no page
// is enabled until something turns it on.
std::string Children(const std::string& prefix, int n, const std::string& components) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i) out += ", ";
    out += R"({"name": ")" + prefix + std::to_string(i) + R"(", "active": false, "components": [)" +
           components + "]}";
  }
  return out;
}

}  // namespace

ProbeBookController::ProbeBookController() : BookController(ProbeTables()) {}

void ProbePage::Note(const std::string& what) {
  g_notes.push_back(gameObject().name + " " + what + "@" +
                    std::to_string(eng::Engine::Current().frameCount()));
}

// The note comes before the base call here and in the next three overrides, so notes caused by the
// base land after it.
void ProbePage::OnEnable() {
  Note("enable");
  BookPage::OnEnable();
}

void ProbePage::OnDisable() {
  Note("disable");
  BookPage::OnDisable();
}

void ProbePage::InitPage() {
  Note("init");
  BookPage::InitPage();
}

void ProbePage::ResetPage() {
  Note("reset");
  BookPage::ResetPage();
}

void ProbePage::Poke() { Note("poke"); }

void ProbePage::Opening() {
  Note("opening");
  audioCon->NaSndStop();
  objectManager->NaSubVisible(true, PageKey("_na01"));
  audioCon->NaSndItem(CallSndFn(PageKey("_na01"), Step(&ProbePage::Second), lineDelay));
  // Leaves two pieces of work pending for three seconds, one by method name and one as a tween.
  // The tween tests its Ref before it writes a note.
  if (extras) {
    Invoke("Poke", 3);
    eng::Ref<ProbePage> self(this);
    eng::Tween::value(gameObject(), 0, 1, 3).setOnComplete([self] {
      if (self) self->Note("tween");
    });
  }
}

void ProbePage::Second() {
  Note("second");
  // Takes the first caption away before the second is shown; hiding needs no key.
  objectManager->NaSubVisible(false, std::nullopt);
  objectManager->NaSubVisible(true, PageKey("_na02"));
  audioCon->NaSndItem(CallSndFn(PageKey("_na02"), Step(&ProbePage::Done)));
}

void ProbePage::Done() {
  Note("done");
  objectManager->NaSubVisible(false, std::nullopt);
  objectManager->StarArrowControll("right", true);
}

// The list is global and outlives each test, so notes from an earlier test are dropped here.
ReaderTest::ReaderTest() {
  g_notes.clear();
  engine().trace().SetLogEnabled(true);
}

// The same count goes to pages, gafs and backgrounds, so P0, G0 and B0 share an index. The probe
// tables cover indices 0 to 4 only. At 1000 samples a second, 1500 samples last 1.5 s.
void ReaderTest::Load(int pages) {
  std::string doc = R"({
    "clips": [{"name": "Click", "samples": 250, "frequency": 1000}, {"name": "Music", "samples": 10000, "frequency": 1000},
              {"name": "L1", "samples": 1000, "frequency": 1000}, {"name": "L2", "samples": 1500, "frequency": 1000},
              {"name": "Fx", "samples": 500, "frequency": 1000}],
    "objects": [{"name": "Book", "children": [
      {"name": "ObjectManager", "tag": "ObjectManager", "components": [
        {"type": "ProbeBookController", "fields": {"pageParent": {"ref": "Book/Pages"}, "gafParent": {"ref": "Book/Gafs"},
                                                   "bgParent": {"ref": "Book/Bgs"}, "naSubTxt": {"ref": "Book/UI/Caption"}}},
        {"type": "Audio_Controller"}]},
      {"name": "Clips", "tag": "AudioList", "components": [
        {"type": "AudioList", "fields": {"audioClip": ["Click", "Music", "L1", "L2", "Fx"]}}]},
      {"name": "Pages", "children": [)" +
                    Children("P", pages, R"({"type": "ProbePage"})") + R"(]},
      {"name": "Gafs", "children": [)" +
                    Children("G", pages, "") + R"(]},
      {"name": "Bgs", "children": [)" +
                    Children("B", pages, "") + R"(]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Caption", "active": false, "components": [{"type": "Text"}]},
        )" + Button("Left", "LeftBtn") +
                    ", " + Button("Right", "RightBtn") + ", " + Button("Home", "HomeBtn") + ", " +
                    Button("Back", "BackBtn") + R"(]}]}]})";
  engine().LoadSceneFromPrefab("Book", PrefabText(doc));
}

BookController& ReaderTest::Mgr() { return *Obj("Book/ObjectManager").GetComponent<BookController>(); }

ProbePage& ReaderTest::Page(int index) {
  return *Obj("Book/Pages").transform().GetChild(index).gameObject().GetComponent<ProbePage>();
}

Audio_Controller& ReaderTest::Con() { return *Obj("Book/ObjectManager").GetComponent<Audio_Controller>(); }

std::vector<std::string> ReaderTest::Take() {
  auto out = g_notes;
  g_notes.clear();
  return out;
}

}  // namespace reader_test
