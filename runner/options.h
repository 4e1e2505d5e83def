#pragma once
// The runner's options: from the command line, and from a scenario's first line,
// "# options: --open-book 3 --log", which the runner applies when it plays the scenario
// (options given on the command line win) and the end-to-end tests read the same way.
#include <set>
#include <string>
#include <vector>

#include "runner.h"

struct CommandLineOptions {
  RunnerOptions runner;
  std::string script;  // --script: a file, "-" for standard input, empty for none
  bool dataGiven = false;
  bool help = false;
  std::set<std::string> given;  // the options named, as --name
};

// Takes the arguments after the program's name; false with the reason.
bool TakeArguments(const std::vector<std::string>& args, CommandLineOptions& out, std::string& why);

// The words of a scenario's options line, or false when `firstLine` is not one.
bool ScenarioOptionsLine(const std::string& firstLine, std::vector<std::string>& words);

// What a scenario's options line changed.
struct TakenOptions {
  std::vector<std::string> taken;       // the options applied, with their values
  std::vector<std::string> overridden;  // those the command line gave instead
};
// Applies the options of a scenario's options line that `given` does not name; false with the
// reason when one is unknown, has a bad value or is not for a scenario to set (--script,
// --data, --help).
bool TakeScenarioOptions(const std::vector<std::string>& words, const std::set<std::string>& given,
                         RunnerOptions& options, TakenOptions& taken, std::string& why);

// The options with what each does, as --help prints them.
std::string OptionsHelp();
