#pragma once
// Scenarios played through the runner on the demo content, as the end-to-end tests use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner.h"

namespace testing_support {

struct ScenarioRun {
  int code = -1;      // the runner's exit code; -1 when it did not start
  std::string trace;  // everything it printed (or why it did not start)
};

// Options for a run on the demo content with its persistent folder at dataDir.
RunnerOptions DemoOptions(const std::string& dataDir);
// The text of assets/scenarios/<fileName>; empty when there is none.
std::string ScenarioText(const std::string& fileName);
// DemoOptions with the options of the scenario's first line, as the runner takes them when it
// plays the file (a line it cannot take fails the test).
RunnerOptions ScenarioOptions(const std::string& fileName, const std::string& dataDir);
ScenarioRun PlayScript(const RunnerOptions& options, const std::string& script);
// A word of a shell command line, quoted so that the shell takes it as it stands.
std::string Quoted(const std::string& word);
// Runs a shell command line (the runner program, for one): what it printed on standard output
// and its exit code (-1 when it did not exit).
ScenarioRun RunCommand(const std::string& command);

// The runner program itself, with these arguments and standard input read from the file
// `input`: its exit code, what it printed, and the command with what it wrote to standard error.
struct ProgramRun {
  int code = -1;
  std::string out;
  std::string errors;
};
ProgramRun RunRunnerProgram(const std::vector<std::string>& arguments,
                            const std::string& input = "/dev/null");
// The printed lines of the given kinds, without their time stamps.
std::vector<std::string> OfKinds(const std::string& trace, const std::vector<std::string>& kinds);
// The printed lines without their time stamps.
std::vector<std::string> WithoutTimes(const std::string& trace);
// The lines that match an extended regular expression, in order.
std::vector<std::string> Matching(const std::vector<std::string>& events, const std::string& pattern);
// The first of `wanted` that does not follow the ones before it in events; empty if all do.
std::string FirstOutOfOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted);

// The page indexes a book showed, in order, from its "currentPageNum: " log lines.
std::vector<std::string> PageTurns(const std::vector<std::string>& events);

// A book's reading scenario, assets/scenarios/read_bookNN.txt, played with its options line.
struct BookRead {
  int code = -1;
  std::string trace;
  std::vector<std::string> events;  // without time stamps
};
BookRead ReadBook(int book, const std::string& dataDir);
// The commands that take the app from its start to book N on the shelf, download it, open it
// in the container scene and wait for its first line: a scenario to put before a book's
// reading scenario.
std::string ShelfRoadTo(int book);
// The shelf road to book N, then its reading scenario, in the app from its start.
BookRead ReadBookFromShelf(int book, const std::string& dataDir);
// ReadBookFromShelf on a fresh data folder: the run ends well, writes no error line and passes
// these trace lines (without time stamps) in order; a failure says which, with the trace.
::testing::AssertionResult ReadsFromTheShelf(int book, const std::vector<std::string>& inOrder);

}  // namespace testing_support
