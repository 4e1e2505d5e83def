/*
 * Checks when the engine calls a component's callbacks as objects are loaded, activated,
 * instantiated, destroyed or kept across a scene change, and how scene text is turned into
 * objects, references and bound events. Most tests build a scene from JSON text, in which Probe
 * components write each callback to one shared log, and then compare that log with the exact
 * sequence expected. Taking the log also empties it, so a test takes it once after its setup to
 * leave only what the next action causes. The loader tests instead catch the error and look for
 * the fault and its place in the message.
 */
#include <gtest/gtest.h>

#include "platform/assets/registry.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

std::vector<std::string> g_log;

// Records every callback it gets, with its label, in order.
class Probe : public Component {
 public:
  std::string label = "p";
  // A Ref, which reads as false once its object has been freed.
  Ref<GameObject> other;
  bool destroyOtherOnStart = false;
  void Awake() override { g_log.push_back(label + ".Awake"); }
  void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
  // Logs before it destroys, so the Start entry is there even when the target is the component's
  // own object.
  void Start() override {
    g_log.push_back(label + ".Start");
    if (destroyOtherOnStart) Destroy(other);
  }
  void Update() override { g_log.push_back(label + ".Update"); }
  void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
  void Ping() { g_log.push_back(label + ".Ping"); }
  void Say(std::string s) { g_log.push_back(label + ".Say:" + s); }
  void Count(int n) { g_log.push_back(label + ".Count:" + std::to_string(n)); }
};

// The names given here are the keys and method names that scene text may use: the tests expect
// "lable" and "Pong" to be refused. Callbacks such as Awake are virtual overrides and need no
// entry.
const auto kProbe = Register<Probe>("Probe")
                        .Field("label", &Probe::label)
                        .Field("other", &Probe::other)
                        .Field("destroyOtherOnStart", &Probe::destroyOtherOnStart)
                        .Method("Ping", &Probe::Ping)
                        .Method("Say", &Probe::Say)
                        .Method("Count", &Probe::Count);

// Joins the pieces without escaping, so name and label must hold no quote or backslash, and
// children must be the text of a whole JSON array. ProbeObj("B", "b") gives an active object B
// with one Probe labelled b and an empty list of children.
std::string ProbeObj(const std::string& name, const std::string& label, bool active = true,
                     const std::string& children = "[]") {
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "Probe", "fields": {"label": ")" + label + R"("}}], "children": )" +
         children + "}";
}

class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() { g_log.clear(); }
  // Returns the entries since the last call and empties the log.
  std::vector<std::string> Take() {
    auto out = g_log;
    g_log.clear();
    return out;
  }
};

TEST_F(LifecycleTest, SceneLoadWakesParentsFirstAndStartsNextFrame) {
  LoadSceneText("[" + ProbeObj("A", "a", true, "[" + ProbeObj("B", "b") + "]") + "," + ProbeObj("C", "c", false) + "]");
  // Waking happens inside the load, before any frame, and each object gets Awake and OnEnable
  // together before its child does. C is inactive, so it logs nothing.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  Step();
  // The frame goes step by step over the objects, not object by object: both Starts, then both
  // Updates, then both LateUpdates.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                              "b.LateUpdate"}));
  // An inactive object wakes at its first activation, inside the call, and starts a frame later.
  Obj("A").SetActive(true);
  GameObject::Find("A");
  auto& scene = *engine().activeScene();
  // C is reached through the scene's roots because GameObject::Find passes over inactive objects.
  // A was active already, so the call on it adds nothing to the log.
  scene.roots()[1]->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Step();
  EXPECT_EQ(Take()[0], "c.Start");
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndDisabledComponentStillAwakes) {
  LoadSceneText(R"([{"name": "A", "components": [{"type": "Probe", "enabled": false, "fields": {"label": "a"}}],
                     "children": [)" + ProbeObj("B", "b") + "]}]");
  // A disabled component on an active object gets Awake but no OnEnable.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "b.Awake", "b.OnEnable"}));
  Obj("A").SetActive(false);
  // Only b hears of it: a was never enabled, so it has nothing to be disabled from.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.OnDisable"}));
  engine().activeScene()->roots()[0]->SetActive(true);
  // Awake comes once in a component's life, so coming back on brings OnEnable alone.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.OnEnable"}));
  Obj("A").GetComponent<Probe>()->SetEnabled(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredButLeavesLookupsAtOnce) {
  LoadSceneText("[" + ProbeObj("A", "a", true, "[" + ProbeObj("B", "b") + "]") + "]");
  Step();
  Take();
  Ref<GameObject> b = GameObject::Find("A/B");
  Ref<Probe> probe = b->GetComponent<Probe>();
  // Queued between frames. The next frame runs no Update on A or B; it only disables and destroys
  // them, the parent first.
  Destroy(&Obj("A"));
  EXPECT_FALSE(GameObject::Find("A/B"));
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_FALSE(b);
  EXPECT_FALSE(probe);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
  // The Ref outlives its component, and a call through it throws instead of reaching freed memory.
  EXPECT_THROW(probe->Ping(), MissingObject);
}

TEST_F(LifecycleTest, DestroyInsideAFrameWaitsForTheDestructionStep) {
  // A refers to B, which comes later in the text, so the reference can be resolved only once both
  // objects exist.
  LoadSceneText(R"([{"name": "A", "components": [{"type": "Probe", "fields": {"label": "a", "other": {"ref": "B"},
                     "destroyOtherOnStart": true}}]}, )" + ProbeObj("B", "b") + "]");
  Take();
  Ref<GameObject> b = GameObject::Find("B");
  Step();
  // B left the lookups at once, did not update, and was freed at the end of the frame.
  EXPECT_FALSE(b);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

// Freed while still on the list of those waiting for Start: one before its Start (B), one in
// the frame of its Start (A destroys itself), each read nowhere after being freed.
TEST_F(LifecycleTest, ComponentsFreedAroundTheirStartLeaveTheStartListSound) {
  LoadSceneText(R"([{"name": "A", "components": [{"type": "Probe", "fields": {"label": "a", "other": {"ref": "A"},
                     "destroyOtherOnStart": true}}]}, )" + ProbeObj("B", "b") + "," + ProbeObj("C", "c") + "]");
  Destroy(&Obj("B"));
  Take();
  Step();
  // B was queued before the frame and A during it, so B's last callbacks come first. A destroyed
  // itself in its Start and therefore gets no Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "c.Start", "c.Update", "c.LateUpdate", "b.OnDisable",
                                              "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
  // Adds a new entry to the start list after two of its entries were freed. D starts alone, then
  // updates after C, which stands before it among the roots.
  Instantiate(*PrefabText(R"({"objects": [)" + ProbeObj("D", "d") + "]}"));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"d.Awake", "d.OnEnable", "d.Start", "c.Update", "d.Update",
                                              "c.LateUpdate", "d.LateUpdate"}));
}

// A long list, so the pass asks ahead for entries it has not reached, one of them freed.
TEST_F(LifecycleTest, AFreedEntryFarDownALongStartListIsSkipped) {
  constexpr int kObjects = 100, kFreed = 70;
  std::string objects;
  for (int i = 0; i < kObjects; ++i) objects += (i ? "," : "") + ProbeObj("P" + std::to_string(i), "p" + std::to_string(i));
  LoadSceneText("[" + objects + "]");
  Destroy(&Obj("P" + std::to_string(kFreed)));
  Take();
  // Runs one frame and keeps only its Start entries, as the same frame logs the updates of the
  // other objects too.
  auto starts = [this] {
    Step();
    std::vector<std::string> out;
    for (const std::string& e : Take())
      if (e.ends_with(".Start")) out.push_back(e);
    return out;
  };
  std::vector<std::string> expected;
  // 99 Starts in creation order, p70 missing and its neighbours p69 and p71 next to each other.
  for (int i = 0; i < kObjects; ++i)
    if (i != kFreed) expected.push_back("p" + std::to_string(i) + ".Start");
  EXPECT_EQ(starts(), expected);
  // Freed at the end of that frame while still listed: the next pass drops it unread.
  EXPECT_EQ(starts(), std::vector<std::string>{});
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneChanges) {
  LoadSceneText("[" + ProbeObj("Keep", "k") + "," + ProbeObj("Gone", "g") + "]");
  DontDestroyOnLoad(Obj("Keep"));
  Take();
  LoadSceneText("[" + ProbeObj("New", "n") + "]", "Second");
  // The old scene is torn down inside the load, before the new one wakes. No entry for k: a kept
  // object is neither disabled nor woken a second time.
  EXPECT_EQ(Take(), (std::vector<std::string>{"g.OnDisable", "g.OnDestroy", "n.Awake", "n.OnEnable"}));
  EXPECT_TRUE(GameObject::Find("Keep"));
  EXPECT_TRUE(HasEvent("^scene Second$"));
}

TEST_F(LifecycleTest, LookupsByPathNameAndTag) {
  LoadSceneText(R"([{"name": "Root", "children": [{"name": "Mid", "tag": "Player", "children": [{"name": "Leaf"}]},
                                                  {"name": "Off", "active": false, "tag": "Player"}]}])");
  EXPECT_EQ(GameObject::Find("Root/Mid/Leaf")->path(), "Root/Mid/Leaf");
  // A bare name matches at any depth, not only among the roots.
  EXPECT_EQ(GameObject::Find("Leaf")->path(), "Root/Mid/Leaf");
  EXPECT_FALSE(GameObject::Find("Off"));
  // Two objects carry the tag, but Off is inactive and is not counted.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_TRUE(Obj("Root").transform().Find("Off"));  // a transform lookup sees inactive children
  // Root has two children, so index 5 is out of range; that throws instead of returning null.
  EXPECT_THROW(Obj("Root").transform().GetChild(5), MissingObject);
}

TEST_F(LifecycleTest, BoundEventsCallRegisteredMethods) {
  LoadSceneText("[" + ProbeObj("A", "a") + "]");
  Take();
  UIEvent ev;
  LoadContext ctx;
  ctx.source = "t";
  // Reading does not look up the targets; it leaves that to functions in ctx.deferred. They use
  // ctx.resolve, so it has to be set before they run, and they have to run before Invoke.
  FieldTraits<UIEvent>::Read(ev, Json::parse(R"([{"target": "A", "component": "Probe", "method": "Say", "arg": "hi"},
                                               {"target": "A", "component": "Probe", "method": "Count"}])"),
                             ctx);
  ctx.resolve = [](const std::string& p) { return GameObject::Find(p).get(); };
  for (auto& d : ctx.deferred) d();
  // The first binding has its own argument, "hi", which wins over the 7 passed here; the second
  // has none and receives the 7. They are called in the order listed.
  ev.Invoke(Json(7));
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Say:hi", "a.Count:7"}));
}

struct BadDoc {
  const char* doc;
  const char* expect;  // the error names the file, the path and the fault
};
// GoogleTest finds this by its name and prints a parameter with it; otherwise a failing case would
// show the raw bytes of the struct.
void PrintTo(const BadDoc& c, std::ostream* os) { *os << c.expect; }

class LoaderErrors : public EngineTest, public ::testing::WithParamInterface<BadDoc> {};

// A message must hold both the fault and the name of the source, so that an author can find the
// place in the content.
TEST_P(LoaderErrors, NameFileAndPath) {
  try {
    LoadSceneText(GetParam().doc);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().expect), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
  }
}

// Each document holds one fault. A place is given as object path, component type and field, so the
// misspelt key on B below A reads "A/B.Probe.lable".
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        BadDoc{R"([{"name": "A", "components": [{"type": "Nope"}]}])", "unknown component type 'Nope'"},
        BadDoc{R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"lable": "x"}}]}]}])",
               "A/B.Probe.lable: unknown field"},
        BadDoc{R"([{"name": "A", "components": [{"type": "Probe", "fields": {"other": {"ref": "A/Missing"}}}]}])",
               "no object at 'A/Missing'"},
        BadDoc{R"([{"name": "A", "components": [{"type": "Probe", "fields": {"label": 3}}]}])", "expected a text"},
        BadDoc{R"([{"name": "A", "colour": 1}])", "unknown key 'colour'"}));

// The method name is checked while reading: no resolve function is set, no deferred function runs
// and no object A exists, yet the error comes.
TEST_F(EngineTest, UnknownBoundMethodIsRejected) {
  UIEvent ev;
  LoadContext ctx;
  ctx.source = "doc.json";
  ctx.path = "A.Button.onClick";
  try {
    FieldTraits<UIEvent>::Read(ev, Json::parse(R"([{"target": "A", "component": "Probe", "method": "Pong"}])"), ctx);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("'Pong' is not a method of Probe"), std::string::npos) << e.what();
  }
}

}  // namespace

namespace {

TEST_F(LifecycleTest, InstantiateWakesInsideTheCallAndStartsNextFrame) {
  LoadSceneText("[" + ProbeObj("Parent", "parent") + "]");
  Step();
  Take();
  auto prefab = PrefabText(R"({"objects": [)" + ProbeObj("Made", "m", true, "[" + ProbeObj("Kid", "k") + "]") + "]}");
  // The objects wake before the call returns, the parent first, and are already below the given
  // transform, as the path shows.
  GameObject* made = Instantiate(*prefab, &Obj("Parent").transform());
  EXPECT_EQ(Take(), (std::vector<std::string>{"m.Awake", "m.OnEnable", "k.Awake", "k.OnEnable"}));
  EXPECT_EQ(made->path(), "Parent/Made");
  Step();
  auto log = Take();
  ASSERT_GE(log.size(), 2u);
  // Parent started in the earlier frame, so the first two entries of this one belong to the new
  // objects.
  EXPECT_EQ(log[0], "m.Start");
  EXPECT_EQ(log[1], "k.Start");
}

class Keeper : public Component {
 public:
  int ticks = 0;
  // Never ends by itself: it adds one, waits for the next frame and goes round again, so ticks
  // grows by one for each frame in which it is resumed.
  Routine Count() {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  }
};
const auto kKeeper = Register<Keeper>("Keeper");

TEST_F(LifecycleTest, KeptObjectsKeepTheirRoutinesAcrossASceneChange) {
  LoadSceneText(R"([{"name": "K", "components": [{"type": "Keeper"}]}])");
  DontDestroyOnLoad(Obj("K"));
  // A plain pointer, still good after the scene change only because K was marked to be kept.
  Keeper* k = Obj("K").GetComponent<Keeper>().get();
  k->StartCoroutine("Count", k->Count());
  Step(2);
  LoadSceneText(R"([{"name": "Other"}])", "Next");
  // Read after the load, so the result does not depend on how often the routine ran before or
  // during it. Three frames must then add exactly three; a routine dropped with the old scene
  // would add none.
  int before = k->ticks;
  Step(3);
  EXPECT_EQ(k->ticks, before + 3);
}

}  // namespace
