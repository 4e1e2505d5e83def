/*
 * Puts one book's prefab under a "Holder" object in an empty scene and drives it through simulated
 * pointer input and frames. Open() must run before the helpers that look up objects, since they
 * resolve paths or tags in the current scene. Pointer helpers step frames after each input, so a
 * test reads the trace once the engine has had a frame to react. Expected captions and clips come
 * from the book's own tables, and Story() cuts the trace down to lines comparable with them.
 */
#include "support/book_fixture.h"

#include <cstdio>
#include <map>
#include <regex>

#include "platform/input/input.h"
#include "platform/input/targets.h"
#include "reader/BookTables.h"
#include "sound/Audio_Controller.h"

namespace testing_support {

// The base class has already built an engine without a content root, so it is replaced once the
// root is set. The build list is loaded last because it must go into the new engine.
BookTest::BookTest(int book) : book_(book) {
  settings_.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
  Restart();
  engine().LoadBuildList();  // the project's layers
}

std::string BookTest::BookName(int book) {
  char name[32];
  std::snprintf(name, sizeof name, "qv_b_eng_sub1_book%02d", book);
  return name;
}

// The static map outlives the tests, so one parsed prefab serves every test of a book; it is const
// because they share it.
std::shared_ptr<const eng::Prefab> BookTest::Content(int book) {
  static std::map<int, std::shared_ptr<const eng::Prefab>> docs;
  auto& doc = docs[book];
  if (!doc) {
    std::string name = BookName(book);
    doc = eng::Prefab::FromFile(std::string(QV_SOURCE_DIR) + "/assets/books/" + name + "/" + name + ".json");
  }
  return doc;
}

std::string BookTest::BookPath(const std::string& below) const { return "Holder/" + BookName(book_) + "/" + below; }

void BookTest::Open(int page, const std::function<void()>& before, double seconds) {
  engine().CreateEmptyScene("Container");
  eng::GameObject* holder = eng::NewGameObject("Holder");
  eng::Instantiate(*Content(book_)->Part(BookName(book_)), &holder->transform());
  // Page and hook come before the first frame, so whatever runs in that frame already sees them.
  Controller().currentPageNum = page;
  if (before) before();
  if (seconds > 0) RunFor(seconds);
}

BookController& BookTest::Controller() { return *Obj(BookPath("ObjectManager")).GetComponent<BookController>(); }

eng::GameObject& BookTest::PageObject(int index) {
  return Obj(BookPath("pageParent")).transform().GetChild(index).gameObject();
}

void BookTest::Tap(eng::GameObject& g) {
  engine().system<eng::InputSystem>().Tap(eng::ScreenCenterOf(g));
  Step(2);
}

void BookTest::Press(eng::GameObject& g) {
  engine().system<eng::InputSystem>().PressAt(eng::ScreenCenterOf(g));
  Step();
}

void BookTest::MoveTo(eng::Vec2 screen) {
  engine().system<eng::InputSystem>().MoveTo(screen);
  Step();
}

void BookTest::Release() {
  engine().system<eng::InputSystem>().Release();
  Step();
}

std::vector<std::string> BookTest::Story(size_t from) {
  std::vector<std::string> out;
  const std::string prefix = BookPath("");
  // The spaces on both sides make the music match as a whole word, so a clip whose name merely
  // contains it stays in the story.
  const std::string music = " " + Controller().tables().music + " ";
  for (auto e :
       EventsOf({"caption", "caption.off", "sound.play", "sound.stop", "highlight.on", "highlight.off"}, from)) {
    // The added space lets a name at the very end of the line match too.
    if ((e + " ").find(music) != std::string::npos || e.find(" BtnSnd") != std::string::npos) continue;
    if (auto at = e.find(prefix); at != std::string::npos) e.erase(at, prefix.size());
    out.push_back(e);
  }
  return out;
}

double BookTest::TimeOf(const std::string& pattern, size_t from) {
  std::regex re(pattern, std::regex::extended);
  // The pattern is tried on the whole line, time stamp included, so an anchor at the start meets
  // the time and not the event kind.
  for (auto& l : engine().trace().since(from))
    if (std::regex_search(l, re)) return std::stod(l.substr(0, l.find(' ')));
  ADD_FAILURE() << "no " << pattern;
  return -1;
}

const std::string& BookTest::Clip(const std::string& key) const {
  return BookTablesOf(book_).soundNames.at(key);
}

double BookTest::Length(const std::string& key) const {
  // The length comes from the list tagged in the current scene, so the book must be open; Clip()
  // throws for an unknown key.
  auto clips = eng::GameObject::FindWithTag("AudioList")->GetComponent<AudioList>();
  return clips->GetAudioClip(Clip(key))->length();
}

const std::string& BookTest::Caption(const std::string& key) const {
  return BookTablesOf(book_).captions.at(key);
}

std::vector<std::string> BookTest::Line(const std::string& key) const {
  return {"caption " + Caption(key), "sound.play " + Clip(key) + " 1.00 once"};
}

std::vector<bool> BookTest::States(const std::vector<eng::Ref<eng::GameObject>>& list) {
  std::vector<bool> out;
  for (auto& g : list) out.push_back(g->activeSelf());
  return out;
}

}  // namespace testing_support
