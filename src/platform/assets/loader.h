#pragma once
// Content documents: scenes, prefabs and bundles share one JSON format.
//
//   { "format": 1, "clips": [{name, samples, frequency}], "sprites": [{name, width, height}],
//     "animations": [...], "objects": [ object... ] }
//   object: { name, tag, layer, active, transform {position, rotation, scale, size},
//             components [{type, enabled, fields {...}}], children [ object... ] }
//
// Loading checks everything (unknown type, field, method, reference path) and throws a
// ContentError naming the file and the path inside it. A document nested deeper than
// Prefab::kMaxDepth levels of lists and objects is refused before it is parsed: the loader and
// the object builder walk the tree recursively.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/registry.h"
#include "platform/core/scene.h"

namespace eng {

class Prefab {
 public:
  static constexpr int kFormat = 1;
  // Levels of JSON lists and objects, the document itself the first: an object hierarchy of
  // about half as many levels (each object is one level, its "children" list another).
  static constexpr int kMaxDepth = 128;

  static std::shared_ptr<const Prefab> FromFile(const std::string& file);
  static std::shared_ptr<const Prefab> FromText(const std::string& text, const std::string& source);
  static std::shared_ptr<const Prefab> FromJson(Json doc, const std::string& source);

  const std::string& source() const { return source_; }
  const Json& objects() const { return (*doc_)["objects"]; }
  const Json& document() const { return *doc_; }
  const AssetSet& assets() const { return assets_; }
  // A top-level object of the document by name, as a one-object prefab sharing the assets.
  // A part finds the other top-level objects of the document it was taken from, so that an
  // object template beside a bundle's main object stays reachable from it.
  std::shared_ptr<const Prefab> Part(const std::string& name) const;
  std::vector<std::string> objectNames() const;

 private:
  std::string source_;
  std::shared_ptr<const Json> doc_;
  std::shared_ptr<const Json> whole_;  // the document parts are taken from
  AssetSet assets_;
};

// An object template in a field: {"prefab": "Name"} names a top-level object of the same
// document; a plain name (letters, digits, "_" and "-") names a document
// "prefabs/<name>.json" below the content root, whose first object is the template. Null for
// none.
template <>
struct FieldTraits<std::shared_ptr<const Prefab>> {
  static void Read(std::shared_ptr<const Prefab>& out, const Json& v, LoadContext& ctx);
};
// Whether the JSON text nests lists and objects deeper than `limit` levels; counts brackets
// outside strings, without parsing (malformed text is the parser's to refuse).
bool JsonTextNestsDeeperThan(std::string_view text, int limit);
// The same for a parsed document, without recursion.
bool JsonNestsDeeperThan(const Json& doc, int limit);

// A parser for an extra asset section of documents ("animations").
using AssetSectionParser = std::function<void(const Json& section, LoadContext& ctx, AssetSet& into)>;
void RegisterAssetSection(const std::string& key, AssetSectionParser parser);

// Builds every object of the document as roots of the scene; runs Awake/OnEnable.
std::vector<GameObject*> BuildScene(const Prefab& content, Scene& scene);
// Builds the document's first object below parent (or as a root of the active scene).
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Transform* parent);

}  // namespace eng
