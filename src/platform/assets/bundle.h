#pragma once
// Bundles: a file holding one content document (see loader.h) with the named objects, clips and
// sprites it carries, and its format version. The app loads a bundle from a file, loads one of
// its objects by name in the background, and unloads the bundle while keeping what it loaded.
//
// A missing, empty, truncated or foreign file, one of another format version, or one that is not
// a regular file or is longer than kMaxFileBytes (never read past it), is a load failure (null,
// with the reason in the debug log), never a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/loader.h"

namespace eng {

// A background load of one object. It takes kFrames frames: its progress rises by
// 1 / kFrames at each frame's end, and it is done, with its object, kFrames frames after it
// began. Awaiting it in a routine waits until it is done.
class AssetBundleRequest {
 public:
  static constexpr int kFrames = 4;

  float progress() const;
  bool isDone() const;
  // The loaded object as a one-object prefab (sharing the bundle's assets); null until the
  // load is done, and null when the bundle holds no object of that name.
  std::shared_ptr<const Prefab> asset() const;

 private:
  friend class AssetBundle;
  int64_t startFrame_ = 0;
  std::shared_ptr<const Prefab> asset_;
};

class AssetBundle {
 public:
  // The longest bundle file read; its document in memory takes a few times as much.
  static constexpr uint64_t kMaxFileBytes = 16 * 1024 * 1024;

  // Null on failure; the reason goes to the debug log and to `error` when one is given.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string* error = nullptr);

  // The document's "name", or the file name without its extension.
  const std::string& name() const { return name_; }
  bool Contains(const std::string& objectName) const;
  std::vector<std::string> GetAllAssetNames() const;
  // At once; null when absent or once the bundle is unloaded.
  std::shared_ptr<const Prefab> LoadAsset(const std::string& objectName) const;
  // In the background; once unloaded, the request ends with no object.
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& objectName) const;
  // Frees the bundle. The objects already loaded, and their instances, stay usable either way;
  // with unloadAllLoadedObjects the loads still running end with no object.
  void Unload(bool unloadAllLoadedObjects);
  bool loaded() const { return content_ != nullptr; }

 private:
  std::string name_;
  std::shared_ptr<const Prefab> content_;
  mutable std::vector<std::weak_ptr<AssetBundleRequest>> pending_;
};

}  // namespace eng
