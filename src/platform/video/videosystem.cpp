/*
 * Moves the registered players on frame by frame and looks up video lengths by file name. Players
 * join through Add when they open a file and leave through Remove when destroyed; Tick gives each
 * active one the same frame number and time. The catalogue is loaded by the first FindLength
 * unless SetCatalogue came before, and catalogueReady_ covers both cases.
 */
#include "platform/video/videosystem.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/errors.h"
#include "platform/video/videoplayer.h"

namespace eng {

void VideoSystem::Tick(double) {
  Engine& e = Engine::Current();
  const int64_t frame = e.frameCount();
  const double now = e.time();
  players_.PruneFreed();
  // A listener run by Advance may open or destroy players, so the loop goes over a snapshot and
  // looks at each player again when its turn comes.
  auto players = players_.Snapshot();
  for (auto& ref : players) {
    VideoPlayer* p = ref.get();
    if (!p || !p->isActiveAndEnabled()) continue;
    e.Guard("VideoPlayer", [&] { p->Advance(frame, now); });
  }
}

void VideoSystem::Reset() { players_.PruneFreed(); }

void VideoSystem::Add(VideoPlayer* player) {
  if (player) players_.Add(*player);
}

void VideoSystem::Remove(VideoPlayer* player) {
  players_.Remove(player);
}

void VideoSystem::SetCatalogue(std::map<std::string, double> lengths) {
  catalogue_ = std::move(lengths);
  catalogueReady_ = true;
}

std::map<std::string, double> VideoSystem::ReadCatalogue(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw ContentError(file + ": cannot read the video catalogue");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    // Parse errors become ContentError, the only type ensureCatalogue catches.
    throw ContentError(file + ": " + e.what());
  }
  if (!doc.is_object() || !doc.contains("videos") || !doc["videos"].is_array())
    throw ContentError(file + ": expected {\"videos\": [...]}");
  std::map<std::string, double> out;
  const auto& videos = doc["videos"];
  for (size_t i = 0; i < videos.size(); ++i) {
    const auto& v = videos[i];
    std::string where = file + ": videos[" + std::to_string(i) + "]";
    // The order of the tests matters: reading a missing key of a const JSON object with [] is
    // undefined, so contains comes first.
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string() ||
        v["name"].get<std::string>().empty())
      throw ContentError(where + ": expected a file name");
    if (!v.contains("length") || !v["length"].is_number())
      throw ContentError(where + ": expected a length in seconds");
    std::string name = v["name"].get<std::string>();
    double length = v["length"].get<double>();
    // VideoPlayer takes a length of 0 to mean that there is none.
    if (!std::isfinite(length) || length <= 0) throw ContentError(where + ": the length must be above 0");
    if (!out.emplace(name, length).second) throw ContentError(where + ": '" + name + "' is listed twice");
  }
  return out;
}

std::optional<double> VideoSystem::FindLength(const std::string& name) {
  ensureCatalogue();
  auto it = catalogue_.find(name);
  if (it == catalogue_.end()) return std::nullopt;
  return it->second;
}

void VideoSystem::ensureCatalogue() {
  if (catalogueReady_) return;
  // Set before reading, so a failed read is neither tried nor reported again by later lookups; the
  // catalogue then stays empty.
  catalogueReady_ = true;
  Engine& e = Engine::Current();
  const std::string& root = e.settings().contentRoot;
  if (root.empty()) return;  // a run without demo content has no videos
  try {
    catalogue_ = ReadCatalogue(root + "/videos/videos.json");
  } catch (const ContentError& err) {
    e.ReportError("VideoSystem", err.what());
  }
}

}  // namespace eng
