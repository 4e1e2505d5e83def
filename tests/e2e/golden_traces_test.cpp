// Every scenario of assets/scenarios/ played by the runner program, its trace compared line by
// line with the one recorded in tests/e2e/golden/. A behaviour change that is meant records
// them again: tools/golden-traces.sh --update (QV_UPDATE_GOLDEN=1 makes this test write
// instead of compare).
//
// Each scenario runs with the options its opening comment names (the first comment line with
// an option: "--name [value]" pairs up to the end of that sentence, --script left out), plus
// --log (the debug log carries most of the app's decisions) and --settle-network (requests end
// between frames, so the times do not depend on the loopback).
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

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(kScenarios, ec))
    if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The options the scenario's opening comment names.
std::vector<std::string> CommentOptions(const std::string& scenario) {
  std::istringstream lines(scenario);
  for (std::string line; std::getline(lines, line) && line.rfind('#', 0) == 0;) {
    std::istringstream words(line.substr(1));
    std::vector<std::string> out;
    bool afterOption = false, skipValue = false;
    for (std::string w; words >> w;) {
      if (out.empty() && !skipValue && w.rfind("--", 0) != 0) continue;  // prose before the first
      bool ends = w.back() == '.' && w.size() > 1;
      if (ends) w.pop_back();
      if (w.rfind("--", 0) == 0) {
        skipValue = w == "--script";
        if (!skipValue) out.push_back(w);
        afterOption = true;
      } else if (afterOption) {
        if (!skipValue) out.push_back(w);
        afterOption = skipValue = false;
      } else {
        break;
      }
      if (ends) break;
    }
    if (!out.empty()) return out;
  }
  return {};
}

using testing_support::Quoted;

struct Played {
  int code = -1;
  std::string trace;
  std::string errors;
};

Played Play(const std::string& name, const std::string& dataDir) {
  const fs::path file = kScenarios / (name + ".txt");
  std::string command = Quoted(QV_RUNNER_BINARY) + " --data " + Quoted(dataDir) + " --log --settle-network";
  for (const std::string& o : CommentOptions(ReadFile(file))) command += " " + Quoted(o);
  const std::string errors = dataDir + ".stderr";
  command += " --script " + Quoted(file.string()) + " 2>" + Quoted(errors) + " </dev/null";
  testing_support::ScenarioRun run = testing_support::RunCommand(command);
  Played p{run.code, run.trace, command + "\n" + ReadFile(errors)};
  fs::remove(errors);
  return p;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(GoldenTraceOptions, AreReadFromTheOpeningComment) {
  struct Case {
    const char* comment;
    std::vector<std::string> options;
  };
  for (const Case& c : {
           Case{"# The start-up road.\nuntil x\n", {}},
           Case{"# Book 02, alone:\n#   qv_b_eng --open-book 2 --log --script assets/scenarios/read_book02.txt\n",
                {"--open-book", "2", "--log"}},
           Case{"# Play with --start-scene qv_b_eng_Permission --granted none. The scene asks --again.\n",
                {"--start-scene", "qv_b_eng_Permission", "--granted", "none"}},
           Case{"# Play with --platform iphone --installed-schemes app://. On an iPhone.\n",
                {"--platform", "iphone", "--installed-schemes", "app://"}},
           Case{"wait 1\n# --log\n", {}},  // only the opening comment counts
       })
    EXPECT_EQ(CommentOptions(c.comment), c.options) << c.comment;
}

class GoldenTrace : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTrace, MatchesTheRecordedTrace) {
  const std::string name = GetParam();
  testing_support::TempDir data;
  Played run = Play(name, data.path());
  ASSERT_EQ(run.code, 0) << run.errors << run.trace;
  // What differs from run to run: the loopback port and the data folder.
  std::string trace = std::regex_replace(run.trace, std::regex("http://127\\.0\\.0\\.1:[0-9]+"), "<service>");
  for (size_t at; (at = trace.find(data.path())) != std::string::npos;) trace.replace(at, data.path().size(), "<data>");

  const fs::path file = kGolden / (name + ".trace");
  if (Updating()) {
    fs::create_directories(kGolden);
    std::ofstream(file, std::ios::binary) << trace;
    return;
  }
  ASSERT_TRUE(fs::exists(file)) << "no recorded trace " << file << "; " << kUpdateHint;
  auto want = Lines(ReadFile(file));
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
