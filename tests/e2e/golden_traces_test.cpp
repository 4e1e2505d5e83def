// Every scenario of assets/scenarios/ played through the runner, its trace compared line by line
// with the recorded one in tests/e2e/golden/. A behaviour change that is meant re-records them:
// tools/golden-traces.sh --update (QV_UPDATE_GOLDEN=1 makes this test write instead of compare).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The runner's options for a scenario: the debug log always (it carries most of the app's
// decisions); requests run to their end between frames, so the times do not depend on the
// loopback; a book's reading scenario opens that book alone.
RunnerOptions OptionsFor(const std::string& name, const std::string& dataDir) {
  RunnerOptions options = testing_support::DemoOptions(dataDir);
  options.log = true;
  options.settleNetwork = true;
  if (name.rfind("read_book", 0) == 0) options.openBook = std::atoi(name.substr(9).c_str());
  return options;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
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
  auto run = testing_support::PlayScript(OptionsFor(name, data.path()),
                                         testing_support::ScenarioText(name + ".txt"));
  ASSERT_EQ(run.code, 0) << run.trace;
  // What differs from run to run: the loopback port and the data folder.
  std::string trace = run.trace;
  ReplaceAll(trace, run.serviceUrl, "<service>");
  ReplaceAll(trace, data.path(), "<data>");

  const fs::path file = kGolden / (name + ".trace");
  if (Updating()) {
    fs::create_directories(kGolden);
    std::ofstream(file, std::ios::binary) << trace;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "no recorded trace " << file << "; " << kUpdateHint;
  std::stringstream recorded;
  recorded << in.rdbuf();

  auto want = Lines(recorded.str());
  auto got = Lines(trace);
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(end of trace)";
    const std::string g = i < got.size() ? got[i] : "(end of trace)";
    ASSERT_EQ(g, w) << name << " line " << i + 1 << " differs from " << file << "\n" << kUpdateHint;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenTrace, ::testing::ValuesIn(ScenarioNames()),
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
