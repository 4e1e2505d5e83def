#include "support/scenario.h"

#include <fstream>
#include <sstream>

namespace testing_support {

RunnerOptions DemoOptions(const std::string& dataDir) {
  RunnerOptions options;
  options.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
  options.dataDir = dataDir;
  return options;
}

std::string ScenarioText(const std::string& fileName) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/assets/scenarios/" + fileName);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ScenarioRun PlayScript(const RunnerOptions& options, const std::string& script) {
  std::ostringstream out;
  AppRunner runner(options, out);
  std::string error;
  if (!runner.Start(error)) return {-1, error};
  std::istringstream in(script);
  int code = runner.RunScript(in, false);
  return {code, out.str()};
}

std::vector<std::string> WithoutTimes(const std::string& trace) {
  std::vector<std::string> out;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

}  // namespace testing_support
