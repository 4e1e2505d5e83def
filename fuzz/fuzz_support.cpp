/*
 * Gives a fuzz input a clean start and a bounded run. DemoEngine sets the service host, empties
 * the scratch folder and builds the engine on it, so a file the engine is to find there, such as
 * the saved store, has to be written after DemoEngine returns. RunUntil then steps the engine and
 * reads its trace for the line that ends the run.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/AppSettings.h"
#include "platform/services/services.h"
#include "platform/services/web.h"

namespace fuzz {

namespace fs = std::filesystem;

const std::string& FreshFolder() {
  // The process id keeps fuzzers running side by side out of each other's folder.
  static const std::string folder =
      (fs::temp_directory_path() / ("qv_fuzz_" + std::to_string(::getpid()))).string();
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  return folder;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

std::unique_ptr<eng::Engine> DemoEngine(const std::string& serviceHost) {
  // Port 1 on loopback: a request that slips through is refused at once, never sent away.
  AppSettings::serviceHost = serviceHost.empty() ? "http://127.0.0.1:1" : serviceHost;
  eng::EngineSettings settings;
  settings.contentRoot = std::string(QV_SOURCE_DIR) + "/assets";
  settings.persistentPath = FreshFolder();
  auto engine = std::make_unique<eng::Engine>(settings);
  if (serviceHost.empty()) engine->services().SetReachability(eng::NetworkReachability::NotReachable);
  return engine;
}

void RunUntil(eng::Engine& engine, const std::string& until, int frames) {
  // Lines already traced do not count, and seen carries over from frame to frame so that no line
  // is searched twice.
  size_t seen = engine.trace().lines().size();
  for (int i = 0; i < frames && !engine.services().quitRequested; ++i) {
    engine.step();
    auto& web = engine.services().web();
    if (web.busy()) web.WaitForActivity(20);
    const auto& lines = engine.trace().lines();
    for (; seen < lines.size(); ++seen)
      if (lines[seen].find(until) != std::string::npos) return;
  }
}

}  // namespace fuzz
