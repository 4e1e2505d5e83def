/*
 * Reads a bundle file into a prefab and hands out its objects by name. A background load fetches
 * its object at once and merely holds it back for a number of engine frames, so a request needs no
 * later work, only the frame counter. Bundle and request share ownership of content, which is why
 * unloading one leaves loaded objects alone.
 */
#include "platform/assets/bundle.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/services/files.h"

namespace eng {

namespace {
// Without an engine the count stays 0, so a request made then does not progress.
int64_t FrameNow() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->frameCount() : 0;
}
}  // namespace

float AssetBundleRequest::progress() const {
  // A load begun at frame 10 reads 2 / 4 = 0.5 at frame 12; the clamp holds it at 1 after frame
  // 14.
  int64_t elapsed = std::clamp<int64_t>(FrameNow() - startFrame_, 0, kFrames);
  return static_cast<float>(elapsed) / static_cast<float>(kFrames);
}

bool AssetBundleRequest::isDone() const { return FrameNow() - startFrame_ >= kFrames; }

std::shared_ptr<const Prefab> AssetBundleRequest::asset() const { return isDone() ? asset_ : nullptr; }

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
  std::string why, text;
  std::shared_ptr<const Prefab> content;
  FileRead read = File::ReadAllBytes(path, kMaxFileBytes, text, &why);
  if (read == FileRead::Missing) {
    why = path + ": no such bundle file";
  } else if (read == FileRead::Ok) {
    try {
      // A truncated or foreign file fails here: not JSON, not a content document, another format.
      content = Prefab::FromText(text, path);
    } catch (const std::exception& e) {
      why = e.what();
    }
  }
  if (!content) {
    if (Engine* e = Engine::CurrentOrNull()) e->trace().Log("error: cannot load the bundle " + why);
    if (error) *error = why;
    return nullptr;
  }
  auto bundle = std::make_shared<AssetBundle>();
  const Json& doc = content->document();
  if (doc.contains("name") && doc["name"].is_string())
    bundle->name_ = doc["name"].get<std::string>();
  else
    bundle->name_ = std::filesystem::path(path).stem().string();
  bundle->content_ = std::move(content);
  return bundle;
}

bool AssetBundle::Contains(const std::string& objectName) const {
  if (!content_) return false;
  auto names = content_->objectNames();
  return std::find(names.begin(), names.end(), objectName) != names.end();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  return content_ ? content_->objectNames() : std::vector<std::string>{};
}

std::shared_ptr<const Prefab> AssetBundle::LoadAsset(const std::string& objectName) const {
  return content_ ? content_->Part(objectName) : nullptr;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& objectName) const {
  auto request = std::make_shared<AssetBundleRequest>();
  request->startFrame_ = FrameNow();
  // Null for an absent name; the request still runs its full time before it is done.
  request->asset_ = LoadAsset(objectName);
  // Drops finished and abandoned requests, so the list does not grow with each load.
  std::erase_if(pending_, [](const auto& w) { return w.expired() || w.lock()->isDone(); });
  pending_.push_back(request);
  return request;
}

// A request holds its own pointer, so with false a running load still delivers after content_ is
// gone. With true, only requests not yet done lose their object.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloadAllLoadedObjects) {
    for (auto& w : pending_)
      if (auto r = w.lock(); r && !r->isDone()) r->asset_ = nullptr;
  }
  pending_.clear();
  content_ = nullptr;
}

}  // namespace eng
