// Every scenario of assets/scenarios/ played by the runner program, its trace compared line by
// line with the one recorded in tests/e2e/golden/. A behaviour change that is meant records
// them again: tools/golden-traces.sh --update (QV_UPDATE_GOLDEN=1 makes this test write
// instead of compare).
//
// Each scenario runs with the options of its first line, which the runner takes from it, plus
// --log (the debug log carries most of the app's decisions) and --settle-network (requests end
// between frames, so the times do not depend on the loopback). Played with its options line
// alone, as a newcomer plays it, each scenario passes too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/fixture.h"
#include "support/scenario.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScenarios = fs::path(QV_SOURCE_DIR) / "assets" / "scenarios";
const fs::path kGolden = fs::path(QV_SOURCE_DIR) / "tests" / "e2e" / "golden";
const char* const kUpdateHint = "if the change is intended, record the traces again: tools/golden-traces.sh --update";

bool Updating() {
  const char* v = std::getenv("QV_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(kScenarios, ec))
    if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Trimmed(const std::string& text) {
  size_t from = text.find_first_not_of(' ');
  return from == std::string::npos ? "" : text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// The runner program on a scenario, with these options before --script.
testing_support::ProgramRun Play(const std::string& name, std::vector<std::string> options) {
  options.insert(options.end(), {"--script", (kScenarios / (name + ".txt")).string()});
  return testing_support::RunRunnerProgram(options);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class GoldenTrace : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTrace, MatchesTheRecordedTrace) {
  const std::string name = GetParam();
  testing_support::TempDir data;
  auto run = Play(name, {"--data", data.path(), "--log", "--settle-network"});
  ASSERT_EQ(run.code, 0) << run.errors << run.out;
  // What differs from run to run: the loopback port and the data folder.
  std::string trace = std::regex_replace(run.out, std::regex("http://127\\.0\\.0\\.1:[0-9]+"), "<service>");
  for (size_t at; (at = trace.find(data.path())) != std::string::npos;) trace.replace(at, data.path().size(), "<data>");

  const fs::path file = kGolden / (name + ".trace");
  if (Updating()) {
    fs::create_directories(kGolden);
    std::ofstream(file, std::ios::binary) << trace;
    return;
  }
  ASSERT_TRUE(fs::exists(file)) << "no recorded trace " << file << "; " << kUpdateHint;
  auto want = Lines(testing_support::ReadFileBytes(file.string()));
  auto got = Lines(trace);
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(end of trace)";
    const std::string g = i < got.size() ? got[i] : "(end of trace)";
    ASSERT_EQ(g, w) << name << " line " << i + 1 << " differs from " << file << "\n" << kUpdateHint;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenTrace, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) { return info.param; });

// As `tools/run-app.sh --script assets/scenarios/NAME.txt` plays it: its options line the only
// options, in a fresh data folder that is gone at the end.
class ScenarioAlone : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioAlone, PassesWithItsOwnOptionsLineInAFreshFolder) {
  const std::string name = GetParam();
  const std::string text = testing_support::ReadFileBytes((kScenarios / (name + ".txt")).string());
  const std::string firstLine = text.substr(0, text.find('\n'));
  ASSERT_EQ(firstLine.rfind("# options:", 0), 0u) << name << " begins with no options line";
  auto run = Play(name, {});
  ASSERT_EQ(run.code, 0) << run.errors << run.out;
  std::smatch fresh;
  ASSERT_TRUE(std::regex_search(run.errors, fresh,
                                std::regex("qv_b_eng: data in a fresh folder (.+), removed at the end")))
      << run.errors;
  EXPECT_FALSE(fs::exists(fresh[1].str())) << fresh[1];
  const std::string options = Trimmed(firstLine.substr(std::string("# options:").size()));
  if (!options.empty()) {
    EXPECT_NE(run.errors.find(": " + options + "\n"), std::string::npos) << run.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioAlone, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) { return info.param; });

TEST(GoldenTraces, EveryRecordedTraceHasItsScenario) {
  auto names = ScenarioNames();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(kGolden, ec)) {
    std::string stem = e.path().stem().string();
    if (std::find(names.begin(), names.end(), stem) != names.end()) continue;
    if (Updating())
      fs::remove(e.path());
    else
      ADD_FAILURE() << e.path() << " has no scenario in " << kScenarios << "; " << kUpdateHint;
  }
}

}  // namespace
