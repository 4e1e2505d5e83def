#pragma once
// A small book for the controller and page lifecycle tests: a probe controller with its own
// tables, probe pages that note their lifecycle and run a two-line narration chain, the four
// buttons with their stars, the caption and the clips.
//
// Clips: "Click" 0.25 s, "Music" 10 s, "L1" 1 s, "L2" 1.5 s, "Fx" 0.5 s. Every page N has the keys
// pNN_na01 → "L1" and pNN_na02 → "L2" (both with captions) and pNN_fx → "Fx".
#include <string>
#include <vector>

#include "reader/BookController.h"
#include "reader/BookPage.h"
#include "support/fixture.h"

namespace reader_test {

// "<page object> <what>@<frame>", in call order.
extern std::vector<std::string> g_notes;

class ProbeBookController : public BookController {
 public:
  ProbeBookController();
};

class ProbePage : public BookPage {
 public:
  float lineDelay = 0;  // the delay of the first line's CallSndFn
  bool extras = false;  // the opening also starts an invocation and a tween

  void OnEnable() override;
  void OnDisable() override;
  void InitPage() override;
  void ResetPage() override;
  void Poke();

 protected:
  void Opening() override;

 private:
  void Second();
  void Done();
  void Note(const std::string& what);
};

class ReaderTest : public testing_support::EngineTest {
 protected:
  ReaderTest();
  // The book with this many pages, placed as a root of a fresh scene.
  void Load(int pages);
  BookController& Mgr();
  ProbePage& Page(int index);
  Audio_Controller& Con();
  // Notes since the last Take.
  std::vector<std::string> Take();
  int64_t Frame() const { return engine_->frameCount(); }
};

}  // namespace reader_test
