/*
 * Plays scenario scripts through the app runner and checks the trace they leave. PlayScript() runs
 * one inside the test process, while RunRunnerProgram() starts the built runner through a shell
 * and also collects its error output. ReadBook() plays a book's reading scenario on its own, and
 * ReadBookFromShelf() puts the menu steps that download and open the book before it. The remaining
 * helpers strip times from the trace, filter its events and check their order.
 */
#include "support/scenario.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "options.h"
#include "support/fixture.h"

namespace testing_support {

RunnerOptions DemoOptions(const std::string& dataDir) {
  RunnerOptions options;
  options.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
  options.dataDir = dataDir;
  return options;
}

std::string ScenarioText(const std::string& fileName) {
  return ReadFileBytes(std::string(QV_SOURCE_DIR) + "/assets/scenarios/" + fileName);
}

RunnerOptions ScenarioOptions(const std::string& fileName, const std::string& dataDir) {
  // The demo options are the base, and the scenario's first line is laid over them. A bad line
  // marks the test as failed but still returns options, so the caller carries on.
  RunnerOptions options = DemoOptions(dataDir);
  const std::string text = ScenarioText(fileName);
  std::vector<std::string> words;
  TakenOptions taken;
  std::string why;
  if (!ScenarioOptionsLine(text.substr(0, text.find('\n')), words))
    ADD_FAILURE() << fileName << " begins with no options line";
  else if (!TakeScenarioOptions(words, {}, options, taken, why))
    ADD_FAILURE() << fileName << ": " << why;
  return options;
}

ScenarioRun PlayScript(const RunnerOptions& options, const std::string& script) {
  std::ostringstream out;
  AppRunner runner(options, out);
  std::string error;
  // A runner that fails to start gives code -1 with the reason in place of the trace, so a failed
  // test prints it where the trace would be.
  if (!runner.Start(error)) return {-1, error};
  std::istringstream in(script);
  int code = runner.RunScript(in, false);
  return {code, out.str()};
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

ScenarioRun RunCommand(const std::string& command) {
  ScenarioRun run;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[4096];
  // The output is read to its end before pclose, since a child with a full pipe would block and
  // never exit.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) run.trace.append(buffer, n);
  int status = ::pclose(out);
  // A command ended by a signal has no exit code and reports -1.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

ProgramRun RunRunnerProgram(const std::vector<std::string>& arguments, const std::string& input) {
  // The folder must outlive the read of the error file below, as its destructor deletes it.
  TempDir errorsDir;
  const std::string errors = errorsDir.path() + "/stderr";
  std::string command = Quoted(QV_RUNNER_BINARY);
  for (const std::string& a : arguments) command += " " + Quoted(a);
  // The input is a path to a file that the shell feeds to standard input, not the script text.
  // Standard error goes to a file of its own, so the trace holds standard output alone.
  command += " 2>" + Quoted(errors) + " <" + Quoted(input);
  ScenarioRun played = RunCommand(command);
  ProgramRun run{played.code, played.trace, ""};
  // The command line is put first, so the errors text is never empty, even after a clean run.
  run.errors = command + "\n" + ReadFileBytes(errors);
  return run;
}

std::vector<std::string> OfKinds(const std::string& trace, const std::vector<std::string>& kinds) {
  std::vector<std::string> out;
  for (auto& event : WithoutTimes(trace)) {
    std::string kind = event.substr(0, event.find(' '));
    for (auto& k : kinds)
      if (k == kind) out.push_back(event);
  }
  return out;
}

std::vector<std::string> WithoutTimes(const std::string& trace) {
  std::vector<std::string> out;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

std::vector<std::string> Matching(const std::vector<std::string>& events, const std::string& pattern) {
  std::regex re(pattern, std::regex::extended);
  std::vector<std::string> out;
  for (auto& e : events)
    if (std::regex_search(e, re)) out.push_back(e);
  return out;
}

// Looks for the wanted events as a subsequence: others may lie between them, but the order must
// hold. With events a, b, c, wanting a, c gives an empty string, and wanting c, a gives "a",
// because the search never goes back.
std::string FirstOutOfOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (auto& w : wanted) {
    while (at < events.size() && events[at] != w) ++at;
    if (at == events.size()) return w;
    // Stepping past the match means an event wanted twice must also occur twice.
    ++at;
  }
  return "";
}

std::vector<std::string> PageTurns(const std::vector<std::string>& events) {
  std::vector<std::string> turns;
  // The page number is the last word: "log currentPageNum: 3" gives "3".
  for (auto& e : Matching(events, "^log currentPageNum: ")) turns.push_back(e.substr(e.rfind(' ') + 1));
  return turns;
}

BookRead ReadBook(int book, const std::string& dataDir) {
  char name[32];
  std::snprintf(name, sizeof name, "read_book%02d.txt", book);
  std::string script = ScenarioText(name);
  // An empty text means the scenario could not be read or holds nothing; it is reported as a
  // failed run rather than played as an empty script.
  if (script.empty()) return {-1, std::string("no scenario ") + name, {}};
  RunnerOptions options = ScenarioOptions(name, dataDir);
  ScenarioRun run = PlayScript(options, script);
  return {run.code, run.trace, WithoutTimes(run.trace)};
}

// Builds the script from the intro to the opened book. Each step waits for a trace line before the
// next one acts, because a tap sent before its target is ready would be lost. The book number in
// two digits goes into both the object path and the bundle name.
std::string ShelfRoadTo(int book) {
  char nn[8];
  std::snprintf(nn, sizeof nn, "%02d", book);
  const std::string item = std::string("Canvas/ScrollView/ContentAnchor/Train/Book_") + nn + "/Book_Front/Button/";
  std::string s =
      "until \"scene qv_b_eng_Intro\" 30\n"
      "goto qv_b_eng_sub1_Menu\n"
      "until \"scene qv_b_eng_sub1_Menu\" 10\n"
      "until \"Complete Move scrollView\" 5\n";
  // One wagon a drag, held still before the release so that nothing glides.
  for (int i = 0; i < book; ++i)
    s += "press ScrollView\ndrag 600 360\ndrag 400 360\ndrag 200 360\ndrag 70 360\nframes 30\nrelease\n"
         "until \"sound.play Select\" 3\n";
  s += "tap " + item + "DownIcon\n";
  // The play icon is tapped only after the bundle file has been written, with two frames for the
  // shelf to catch up.
  s += std::string("until \"file.write Data/") + nn + "/qv_b_eng_sub1_book" + nn + ".bundle\" 30\n";
  s += "frames 2\ntap " + item + "PlayIcon\n";
  s += "until \"scene qv_b_eng_Contaner\" 30\n";
  return s;
}

BookRead ReadBookFromShelf(int book, const std::string& dataDir) {
  // The options are the demo ones with the log switched on, not those from the scenario's first
  // line, since this run begins at the intro and not in the book.
  RunnerOptions options = DemoOptions(dataDir);
  options.log = true;
  char name[32];
  std::snprintf(name, sizeof name, "read_book%02d.txt", book);
  std::string reading = ScenarioText(name);
  if (reading.empty()) return {-1, std::string("no scenario ") + name, {}};
  // The road ends on the container scene, which is where the reading part takes over.
  ScenarioRun run = PlayScript(options, ShelfRoadTo(book) + reading);
  return {run.code, run.trace, WithoutTimes(run.trace)};
}

::testing::AssertionResult ReadsFromTheShelf(int book, const std::vector<std::string>& inOrder) {
  // A fresh folder means no bundle from an earlier run is there, so the download really takes
  // place.
  TempDir dir;
  BookRead read = ReadBookFromShelf(book, dir.path());
  // The checks go from the broadest failure to the narrowest: exit code, then the first error
  // event, then the order. Each message carries the full trace, because the folder and the run are
  // gone by the time it is read.
  if (read.code != 0) return ::testing::AssertionFailure() << "exit code " << read.code << "\n" << read.trace;
  if (auto errors = Matching(read.events, "^error"); !errors.empty())
    return ::testing::AssertionFailure() << errors.front() << "\n" << read.trace;
  if (std::string missing = FirstOutOfOrder(read.events, inOrder); !missing.empty())
    return ::testing::AssertionFailure() << "not in order: " << missing << "\n" << read.trace;
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
