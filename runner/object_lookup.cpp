/*
 * Walks the live objects of the loaded scenes and sorts those whose path ends with the wanted one
 * into three lists. Active objects with that whole path are preferred to those that only end with
 * it; the inactive ones serve for the reason alone. An object is returned only when the preferred
 * list holds exactly one.
 */
#include "object_lookup.h"

#include <string_view>
#include <vector>

namespace {
enum class Match { None, End, Whole };

// How g's path from its scene root ends with `path`, without building it.
Match PathMatch(const eng::GameObject& g, std::string_view path) {
  for (const eng::GameObject* at = &g; at; at = at->parent()) {
    const std::string& name = at->name;
    // Names are compared from the object upwards: for Canvas/Buttons/Btn_01, "Buttons/Btn_01"
    // loses Btn_01, the slash and Buttons, and is then empty with a parent left, so End.
    if (path.size() < name.size() || path.substr(path.size() - name.size()) != name) return Match::None;
    path.remove_suffix(name.size());
    if (path.empty()) return at->parent() ? Match::End : Match::Whole;
    // Keeps "MyBtn_01" from matching an object called Btn_01.
    if (path.back() != '/') return Match::None;
    path.remove_suffix(1);
  }
  return Match::None;
}

struct Found {
  std::vector<eng::GameObject*> whole, end, inactive;
};

void Collect(eng::GameObject& g, std::string_view path, Found& found) {
  if (g.isDestroying()) return;
  Match m = PathMatch(g, path);
  if (m != Match::None)
    (!g.activeInHierarchy() ? found.inactive : m == Match::Whole ? found.whole : found.end).push_back(&g);
  for (auto* c : g.liveChildren()) Collect(*c, path, found);
}

// The full paths, the first few of many.
std::string Paths(const std::vector<eng::GameObject*>& objects) {
  const size_t shown = 10;
  std::string out;
  for (size_t i = 0; i < objects.size() && i < shown; ++i) out += (i ? ", " : "") + objects[i]->path();
  if (objects.size() > shown) out += " and " + std::to_string(objects.size() - shown) + " more";
  return out;
}
}  // namespace

eng::GameObject* FindObject(eng::Engine& engine, const std::string& path, std::string& error) {
  Found found;
  // An empty path would match an object with an empty name.
  if (!path.empty())
    for (eng::Scene* s : engine.loadedScenes())
      for (eng::GameObject* r : s->liveRoots()) Collect(*r, path, found);
  const auto& active = found.whole.empty() ? found.end : found.whole;
  if (active.size() == 1) return active.front();
  if (active.size() > 1)
    error = path + " is not unique: " + Paths(active);
  else if (!found.inactive.empty())
    error = path + " is inactive: " + Paths(found.inactive);
  else
    error = "no object at " + path;
  return nullptr;
}
