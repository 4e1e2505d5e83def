#pragma once
// Assets carried by content documents: audio clips and sprites here; other kinds (frame
// animations) register a parser for their own section of a document.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/math.h"

namespace eng {

class Texture2D;

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;
};

// Headless: a clip is its length only; length = samples / frequency.
class AudioClip final : public Asset {
 public:
  int samples = 0;
  int frequency = 44100;
  float length() const { return frequency > 0 ? static_cast<float>(samples) / static_cast<float>(frequency) : 0.f; }
};

class Sprite final : public Asset {
 public:
  float width = 100;
  float height = 100;
  // A sprite made at run time shows this part of a texture; content sprites have none.
  std::shared_ptr<const Texture2D> texture;
  Rect rect{0, 0, 0, 0};   // in the texture's pixels
  Vec2 pivot{0.5f, 0.5f};  // as fractions of the rectangle, from its lower left corner

  static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture2D> texture, Rect rect,
                                              Vec2 pivot);
};

// Named assets of several kinds; a name is unique within its kind.
class AssetSet {
 public:
  void Add(std::shared_ptr<const Asset> asset) {
    const Asset& a = *asset;
    items_[{std::type_index(typeid(a)), a.name}] = std::move(asset);
  }
  template <class T>
  std::shared_ptr<const T> Find(const std::string& name) const {
    auto it = items_.find({std::type_index(typeid(T)), name});
    return it == items_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
  }
  template <class T>
  std::vector<std::shared_ptr<const T>> All() const {
    std::vector<std::shared_ptr<const T>> out;
    for (auto& [key, a] : items_)
      if (key.first == std::type_index(typeid(T))) out.push_back(std::static_pointer_cast<const T>(a));
    return out;
  }
  void Merge(const AssetSet& other) {
    for (auto& [k, v] : other.items_) items_[k] = v;
  }
  bool empty() const { return items_.empty(); }

 private:
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const Asset>> items_;
};

}  // namespace eng
