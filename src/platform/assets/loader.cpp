/*
 * Turns content documents into prefabs and prefabs into live objects. Reading checks nesting, keys
 * and format and parses the assets; the objects stay as JSON until BuildScene or Instantiate asks
 * for them. BuildInto then makes the trees detached, runs the deferred references and places the
 * result, so an error on the way leaves the scene untouched. Errors go through LoadContext, whose
 * path is kept up to date before each step so that the message can name the spot.
 */
#include "platform/assets/loader.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/layers.h"

namespace eng {

namespace {
std::map<std::string, AssetSectionParser>& Sections() {
  // Built on first call, so sections can be registered during static initialisation whatever the
  // order of the source files.
  static std::map<std::string, AssetSectionParser> s;
  return s;
}

// Makes a misspelt key an error instead of a setting that is silently ignored.
void CheckKeys(const Json& obj, std::initializer_list<const char*> allowed, LoadContext& ctx) {
  for (auto& [k, v] : obj.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || k == a;
    if (!ok) ctx.Fail("unknown key '" + k + "'");
  }
}

void ParseAssets(const Json& doc, LoadContext& ctx, AssetSet& into) {
  if (doc.contains("clips")) {
    ctx.path = "clips";
    if (!doc["clips"].is_array()) ctx.Fail("expected a list");
    for (auto& c : doc["clips"]) {
      if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) ctx.Fail("a clip needs a name");
      CheckKeys(c, {"name", "samples", "frequency"}, ctx);
      auto clip = std::make_shared<AudioClip>();
      clip->name = c["name"].get<std::string>();
      // From here on, errors name this clip and not just the list.
      ctx.path = "clips/" + clip->name;
      clip->samples = c.value("samples", 0);
      clip->frequency = c.value("frequency", 44100);
      // Zero samples pass, giving a clip of length 0; a frequency of zero does not.
      if (clip->samples < 0 || clip->frequency <= 0) ctx.Fail("samples and frequency must be positive");
      into.Add(clip);
    }
  }
  if (doc.contains("sprites")) {
    ctx.path = "sprites";
    if (!doc["sprites"].is_array()) ctx.Fail("expected a list");
    for (auto& s : doc["sprites"]) {
      auto sprite = std::make_shared<Sprite>();
      if (s.is_string()) {
        sprite->name = s.get<std::string>();
      } else {
        if (!s.is_object() || !s.contains("name")) ctx.Fail("a sprite needs a name");
        CheckKeys(s, {"name", "width", "height"}, ctx);
        sprite->name = s["name"].get<std::string>();
        sprite->width = s.value("width", 100.f);
        sprite->height = s.value("height", 100.f);
      }
      // The set is keyed by kind and name, so a later sprite of the same name replaces the earlier
      // one.
      into.Add(sprite);
    }
  }
  // Runs after clips and sprites, so a section parser can already find those in the set.
  for (auto& [key, parser] : Sections()) {
    if (!doc.contains(key)) continue;
    ctx.path = key;
    parser(doc[key], ctx, into);
  }
  ctx.path.clear();
}

std::string TooDeep() { return "nested deeper than " + std::to_string(Prefab::kMaxDepth) + " levels"; }

void CheckDocument(const Json& doc, LoadContext& ctx) {
  if (!doc.is_object()) ctx.Fail("not a content document");
  for (auto& [k, v] : doc.items()) {
    if (k == "format" || k == "objects" || k == "clips" || k == "sprites" || k == "name") continue;
    // A section is accepted only once its parser is registered; registration must come before the
    // first document that uses it.
    if (Sections().count(k)) continue;
    ctx.Fail("unknown key '" + k + "'");
  }
  if (!doc.contains("format") || doc["format"] != Prefab::kFormat) ctx.Fail("unsupported format");
  if (doc.contains("objects") && !doc["objects"].is_array()) ctx.Fail("objects: expected a list");
}

// Objects are built detached, then placed, then references resolved, then woken.
std::unique_ptr<GameObject> BuildObject(const Json& o, LoadContext& ctx, const std::string& path) {
  // Recurses through the children and returns a tree that the caller owns, attached to no scene.
  // Its depth is bounded by the kMaxDepth check made when the prefab was read.
  ctx.path = path;
  if (!o.is_object() || !o.contains("name") || !o["name"].is_string()) ctx.Fail("an object needs a name");
  CheckKeys(o, {"name", "tag", "layer", "active", "transform", "components", "children"}, ctx);
  auto g = std::make_unique<GameObject>(o["name"].get<std::string>());
  if (o.contains("tag")) FieldTraits<std::string>::Read(g->tag, o["tag"], ctx);
  if (o.contains("layer")) {
    if (o["layer"].is_string()) {
      g->layer = LayerMask::NameToLayer(o["layer"].get<std::string>());
      if (g->layer < 0) ctx.Fail("no layer named '" + o["layer"].get<std::string>() + "'");
    } else {
      FieldTraits<int>::Read(g->layer, o["layer"], ctx);
    }
  }
  bool active = true;
  if (o.contains("active")) FieldTraits<bool>::Read(active, o["active"], ctx);
  g->setActiveSelfInternal(active);
  if (o.contains("transform")) {
    const Json& t = o["transform"];
    ctx.path = path + ".transform";
    if (!t.is_object()) ctx.Fail("expected an object");
    CheckKeys(t, {"position", "rotation", "scale", "size"}, ctx);
    Transform& tr = g->transform();
    if (t.contains("position")) FieldTraits<Vec3>::Read(tr.localPosition, t["position"], ctx);
    if (t.contains("rotation")) {
      // Content gives rotation as three Euler angles; the transform stores a quaternion.
      Vec3 e;
      FieldTraits<Vec3>::Read(e, t["rotation"], ctx);
      tr.localRotation = Quat::Euler(e);
    }
    if (t.contains("scale")) FieldTraits<Vec3>::Read(tr.localScale, t["scale"], ctx);
    if (t.contains("size")) FieldTraits<Vec2>::Read(tr.sizeDelta, t["size"], ctx);
  }
  if (o.contains("components")) {
    const Json& cs = o["components"];
    if (!cs.is_array()) {
      ctx.path = path + ".components";
      ctx.Fail("expected a list");
    }
    for (size_t i = 0; i < cs.size(); ++i) {
      const Json& c = cs[i];
      ctx.path = path + ".components[" + std::to_string(i) + "]";
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) ctx.Fail("a component needs a type");
      CheckKeys(c, {"type", "enabled", "fields"}, ctx);
      std::string type = c["type"].get<std::string>();
      const TypeDesc* d = Registry::Get().Find(type);
      if (!d) ctx.Fail("unknown component type '" + type + "'");
      if (!d->make) ctx.Fail("component type '" + type + "' cannot be created");
      ctx.path = path + "." + type;
      std::unique_ptr<Component> comp = d->make();
      // The object takes ownership; raw stays valid because the object keeps the component, and it
      // is needed for the settings below.
      Component* raw = g->AddComponentInstance(std::move(comp), false);
      if (c.contains("enabled")) {
        bool en = true;
        FieldTraits<bool>::Read(en, c["enabled"], ctx);
        raw->SetEnabled(en);
      }
      if (c.contains("fields")) {
        if (!c["fields"].is_object()) ctx.Fail("fields: expected an object");
        for (auto& [fname, fval] : c["fields"].items()) {
          ctx.path = path + "." + type + "." + fname;
          // Only fields registered for the type can be set, so a wrong name fails here and not at
          // run time.
          const FieldDesc* f = d->FindField(fname);
          if (!f) ctx.Fail("unknown field '" + fname + "' of " + type);
          f->set(*raw, fval, ctx);
        }
      }
    }
  }
  if (o.contains("children")) {
    const Json& ch = o["children"];
    if (!ch.is_array()) {
      ctx.path = path + ".children";
      ctx.Fail("expected a list");
    }
    for (auto& c : ch) {
      // The child is not checked yet, so a missing name becomes "?" in the path and BuildObject
      // reports the actual error.
      std::string childPath = path + "/" + (c.is_object() && c.contains("name") && c["name"].is_string()
                                                ? c["name"].get<std::string>()
                                                : std::string("?"));
      auto child = BuildObject(c, ctx, childPath);
      g->insertChild(std::move(child), -1);
    }
  }
  return g;
}

// Finds an object by path among the new tops. "/panel/button" loses its leading slash, "panel" is
// matched against the tops and "button" is looked up below the match. When several tops share the
// name, the next is tried if the rest is not found; null when none fits.
GameObject* ResolveIn(const std::vector<GameObject*>& tops, const std::string& p) {
  std::string path = p;
  if (!path.empty() && path[0] == '/') path = path.substr(1);
  auto slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* t : tops) {
    if (t->name != first) continue;
    if (slash == std::string::npos) return t;
    auto r = t->transform().Find(path.substr(slash + 1));
    if (r) return &r->gameObject();
  }
  return nullptr;
}

// Builds the given top-level documents into place; returns the new tops.
std::vector<GameObject*> BuildInto(const Prefab& content, const std::vector<const Json*>& objs, Scene* scene,
                                   GameObject* parent) {
  LoadContext ctx;
  ctx.source = content.source();
  ctx.assets = &content.assets();
  // Lets a field make a prefab of another top-level object in the same document.
  ctx.findPrefab = [&content](const std::string& name) { return content.Part(name); };
  std::vector<std::unique_ptr<GameObject>> built;
  for (const Json* o : objs) {
    std::string name = o->is_object() && o->contains("name") && (*o)["name"].is_string()
                           ? (*o)["name"].get<std::string>()
                           : std::string("?");
    built.push_back(BuildObject(*o, ctx, name));
  }
  std::vector<GameObject*> tops;
  // Taken before ownership moves on; the objects keep their addresses, so these pointers serve
  // both the references and the result.
  for (auto& b : built) tops.push_back(b.get());
  ctx.resolve = [&tops](const std::string& p) { return ResolveIn(tops, p); };
  // If one throws, built still owns the new objects and frees them.
  for (auto& fn : ctx.deferred) fn();  // may throw; nothing is placed yet
  for (auto& b : built) {
    if (parent)
      parent->insertChild(std::move(b), -1);
    else
      scene->insertRoot(std::move(b));
  }
  // Comes after the last placement, so a component that wakes can already reach the other new
  // objects.
  Engine::Current().SyncLifecycle(tops);
  return tops;
}
}  // namespace

// Registering a key again replaces its parser.
void RegisterAssetSection(const std::string& key, AssetSectionParser parser) { Sections()[key] = std::move(parser); }

// Counts brackets in the raw text, so a document nested too deeply is refused before a tree is
// built. "[[1]]" passes with a limit of 2 and fails with 1. Brackets inside strings do not count.
bool JsonTextNestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

bool JsonNestsDeeperThan(const Json& doc, int limit) {
  // An explicit list replaces recursion, so a deep document cannot exhaust the call stack. The
  // outermost value has depth 1, the same count as in the text scan; plain values add nothing.
  std::vector<std::pair<const Json*, int>> todo{{&doc, 1}};
  while (!todo.empty()) {
    auto [j, depth] = todo.back();
    todo.pop_back();
    if (!j->is_structured()) continue;
    if (depth > limit) return true;
    for (const Json& child : *j) todo.emplace_back(&child, depth + 1);
  }
  return false;
}

std::shared_ptr<const Prefab> Prefab::FromFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file + ": cannot read the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return FromText(ss.str(), file);
}

std::shared_ptr<const Prefab> Prefab::FromText(const std::string& text, const std::string& source) {
  if (JsonTextNestsDeeperThan(text, kMaxDepth)) throw ContentError(source + ": " + TooDeep());
  // With exceptions turned off, bad text gives a discarded value, which is turned into a
  // ContentError below.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(source + ": not valid JSON");
  return FromJson(std::move(doc), source);
}

std::shared_ptr<const Prefab> Prefab::FromJson(Json doc, const std::string& source) {
  auto p = std::make_shared<Prefab>();
  p->source_ = source;
  LoadContext ctx;
  ctx.source = source;
  // Checked again because a caller may pass in a document that never went through the text scan.
  if (JsonNestsDeeperThan(doc, kMaxDepth)) ctx.Fail(TooDeep());
  CheckDocument(doc, ctx);
  // Later code indexes "objects" on a const document, where the key has to exist.
  if (!doc.contains("objects")) doc["objects"] = Json::array();
  // Must precede the move of doc below.
  ParseAssets(doc, ctx, p->assets_);
  p->doc_ = std::make_shared<const Json>(std::move(doc));
  p->whole_ = p->doc_;
  return p;
}

std::shared_ptr<const Prefab> Prefab::Part(const std::string& name) const {
  // Searches the whole document even when called on a part, so a prefab reference inside one
  // object can still find its siblings. The first match wins.
  for (auto& o : (*whole_)["objects"]) {
    if (o.is_object() && o.value("name", std::string()) == name) {
      auto p = std::make_shared<Prefab>();
      // Cuts an earlier part name off: from "menu.json#panel", asking for "button" gives
      // "menu.json#button".
      std::string base = source_.substr(0, source_.find('#'));
      p->source_ = base + "#" + name;
      // The object is copied into a small document of its own, while the whole document stays
      // shared.
      p->doc_ = std::make_shared<const Json>(Json{{"format", kFormat}, {"objects", Json::array({o})}});
      p->whole_ = whole_;
      p->assets_ = assets_;
      return p;
    }
  }
  return nullptr;
}

// Takes two forms: an object names a top-level object of the same document, a string names a
// template file. Null leaves the field empty.
void FieldTraits<std::shared_ptr<const Prefab>>::Read(std::shared_ptr<const Prefab>& out, const Json& v,
                                                      LoadContext& ctx) {
  out = nullptr;
  if (v.is_null()) return;
  if (v.is_object()) {
    if (v.size() != 1 || !v.contains("prefab") || !v["prefab"].is_string()) ctx.Fail("expected {\"prefab\": name}");
    std::string name = v["prefab"].get<std::string>();
    if (ctx.findPrefab) out = ctx.findPrefab(name);
    // Also reached when the context has no findPrefab.
    if (!out) ctx.Fail("no top-level object '" + name + "' to make a prefab of");
    return;
  }
  if (!v.is_string()) ctx.Fail("expected the name of a template or {\"prefab\": name}");
  const std::string name = v.get<std::string>();
  // The name becomes part of a file path, so it may not be empty or hold slashes or dots: "ui/box"
  // is refused.
  bool plain = !name.empty();
  for (char ch : name)
    plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-');
  if (!plain) ctx.Fail("a template name is letters, digits, '_' and '-', not '" + name + "'");
  try {
    out = Prefab::FromFile(Engine::Current().settings().contentRoot + "/prefabs/" + name + ".json");
  } catch (const std::exception& e) {
    // Passed on through the context, so the message also names the field that asked for the
    // template.
    ctx.Fail(e.what());
  }
  // Instantiate builds the first object, so an empty template is refused at load time.
  if (out->objects().empty()) ctx.Fail("the template " + name + " holds no object");
}

std::vector<std::string> Prefab::objectNames() const {
  std::vector<std::string> out;
  for (auto& o : objects())
    if (o.is_object() && o.contains("name") && o["name"].is_string()) out.push_back(o["name"].get<std::string>());
  return out;
}

std::vector<GameObject*> BuildScene(const Prefab& content, Scene& scene) {
  // These point into the prefab's own document, which has to stay alive until BuildInto returns.
  std::vector<const Json*> objs;
  for (auto& o : content.objects()) objs.push_back(&o);
  return BuildInto(content, objs, &scene, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (prefab.objects().empty()) throw ContentError(prefab.source() + ": nothing to instantiate");
  // Only the first top-level object is built, which is why front() below is the one result.
  std::vector<const Json*> objs{&prefab.objects()[0]};
  Engine& e = Engine::Current();
  Scene* scene = parent ? parent->gameObject().scene() : e.activeScene();
  // Without an active scene a new one is made. A parent needs none, since BuildInto then inserts
  // under the parent and leaves scene unused.
  if (!scene && !parent) scene = &e.CreateEmptyScene("Untitled");
  return BuildInto(prefab, objs, scene, parent ? &parent->gameObject() : nullptr).front();
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Transform* parent) {
  GameObject* g = Instantiate(prefab, parent);
  // Set after the object has been placed and woken, so code run on waking sees the position from
  // the document.
  g->transform().SetPosition(position);
  return g;
}

}  // namespace eng
