/*
 * Gives each test an engine over its own temporary folder and moves simulated time by whole
 * frames. Step() is the base of the timed helpers: RunFor() and RunUntil() repeat it until the
 * engine's clock or the trace says stop. Tests take a Mark(), act, then read the trace lines added
 * since.
 */
#include "support/fixture.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/services/web.h"

namespace testing_support {

namespace fs = std::filesystem;

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test processes apart and the counter keeps folders within one
  // process apart. Anything left under the same name by an earlier process is removed first.
  path_ = (fs::temp_directory_path() /
           ("qv_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
              .string();
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // The error code form is used because a throw from a destructor would end the process.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

FileSizeLimit::FileSizeLimit(uint64_t bytes) {
  // By default, crossing the limit raises SIGXFSZ, which kills the process; ignored, it lets the
  // write fail with an error the code under test can handle.
  previous_ = signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  saved_ = limit.rlim_cur;
  // Only the soft limit is lowered; the hard limit stays, so the destructor may raise it again.
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = saved_;
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, previous_);
}

EngineTest::EngineTest() {
  settings_.persistentPath = dir_.path();
  engine_ = std::make_unique<eng::Engine>(settings_);
}

EngineTest::~EngineTest() { engine_.reset(); }

void EngineTest::Restart(eng::EngineSettings settings) {
  settings_ = std::move(settings);
  // The old engine is destroyed before the new one is built, so the two never share the persistent
  // folder. The settings come by value, which lets Restart() pass settings_ itself.
  engine_.reset();
  engine_ = std::make_unique<eng::Engine>(settings_);
}

std::shared_ptr<const eng::Prefab> EngineTest::PrefabText(const std::string& documentJson) {
  eng::Json doc = eng::Json::parse(documentJson);
  if (!doc.contains("format")) doc["format"] = eng::Prefab::kFormat;
  return eng::Prefab::FromJson(doc, "test.json");
}

eng::Scene& EngineTest::LoadSceneText(const std::string& objectsJson, const std::string& name) {
  return engine_->LoadSceneFromPrefab(name, PrefabText("{\"objects\": " + objectsJson + "}"));
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_->step();
    auto& web = engine_->services().web();
    // With a frame of 0.02 s the wait is at most 20 ms of real time.
    if (waitForNetwork_ && web.busy()) web.WaitForActivity(static_cast<int>(engine_->deltaTime() * 1000));
  }
}

void EngineTest::RunFor(double seconds) {
  // The small margin absorbs rounding in the summed frame times, which could otherwise add a
  // frame; zero seconds runs none.
  double end = engine_->time() + seconds - 1e-9;
  while (engine_->time() < end) Step();
}

bool EngineTest::RunUntil(const std::string& pattern, double limitSeconds) {
  std::regex re(pattern, std::regex::extended);
  // Lines already in the trace are skipped, and the index carries over between frames, so each new
  // line is tested once.
  size_t seen = Mark();
  double end = engine_->time() + limitSeconds;
  while (engine_->time() < end) {
    Step();
    auto& lines = engine_->trace().lines();
    for (; seen < lines.size(); ++seen)
      if (std::regex_search(lines[seen], re)) return true;
  }
  return false;
}

std::vector<std::string> EngineTest::Events(size_t from) const {
  std::vector<std::string> out;
  // "0.100 sound.play A" becomes "sound.play A"; a line without a space is kept whole, because
  // npos plus one is zero.
  for (auto& l : engine_->trace().since(from)) out.push_back(l.substr(l.find(' ') + 1));
  return out;
}

std::vector<std::string> EngineTest::EventsOf(const std::vector<std::string>& kinds, size_t from) const {
  std::vector<std::string> out;
  for (auto& e : Events(from)) {
    // The kind is the whole first word, so "caption" does not take in "caption.off".
    std::string kind = e.substr(0, e.find(' '));
    for (auto& k : kinds)
      if (k == kind) out.push_back(e);
  }
  return out;
}

bool EngineTest::HasEvent(const std::string& pattern, size_t from) const {
  // Times are already cut here, so a leading anchor meets the event kind, unlike in RunUntil().
  std::regex re(pattern, std::regex::extended);
  for (auto& e : Events(from))
    if (std::regex_search(e, re)) return true;
  return false;
}

eng::GameObject& EngineTest::Obj(const std::string& path) { return *eng::GameObject::Find(path); }

}  // namespace testing_support
