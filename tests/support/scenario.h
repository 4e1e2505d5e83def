#pragma once
// Scenarios played through the runner on the demo content, as the end-to-end tests use them.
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
ScenarioRun PlayScript(const RunnerOptions& options, const std::string& script);
// The printed lines without their time stamps.
std::vector<std::string> WithoutTimes(const std::string& trace);

}  // namespace testing_support
