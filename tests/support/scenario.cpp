#include "support/scenario.h"

#include <cstdio>
#include <fstream>
#include <regex>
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

std::vector<std::string> Matching(const std::vector<std::string>& events, const std::string& pattern) {
  std::regex re(pattern, std::regex::extended);
  std::vector<std::string> out;
  for (auto& e : events)
    if (std::regex_search(e, re)) out.push_back(e);
  return out;
}

std::string FirstOutOfOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (auto& w : wanted) {
    while (at < events.size() && events[at] != w) ++at;
    if (at == events.size()) return w;
    ++at;
  }
  return "";
}

BookRead ReadBook(int book, const std::string& dataDir) {
  RunnerOptions options = DemoOptions(dataDir);
  options.openBook = book;
  options.log = true;
  char name[32];
  std::snprintf(name, sizeof name, "read_book%02d.txt", book);
  std::string script = ScenarioText(name);
  if (script.empty()) return {-1, std::string("no scenario ") + name, {}};
  ScenarioRun run = PlayScript(options, script);
  return {run.code, run.trace, WithoutTimes(run.trace)};
}

}  // namespace testing_support
