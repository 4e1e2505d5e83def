// What the engine keeps between frames about its trees: each object's active-in-hierarchy
// state, the list of components a frame walks, the Start candidates, the names of types, and
// the batches in which destroyed objects are freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/assets/registry.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Entries from different objects share this one list, so a test can check order across objects as
// well as what ran. Start and OnDestroy add a suffix after a dot.
std::vector<std::string> g_calls;

// Records its Start and Update with its object's name.
class Tick : public Component {
 public:
  void Start() override { g_calls.push_back(name() + ".Start"); }
  // The bare name, with no dot: UpdateOrderFollowsTheTreesAfterEachChange tells updates from the
  // other entries by that, so object names here must hold no dot.
  void Update() override { g_calls.push_back(name()); }
  void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
};

// Fails in its Update, for the name the error line gives.
class Thrower : public Component {
 public:
  void Update() override { throw StepError("no"); }
};
// Runs at namespace scope, before the tests, so the type already has its registered name when its
// Update fails.
const auto kThrower = Register<Thrower>("HierarchyThrower");

// Fails just as Thrower does but has no registration, so its error line falls back to the C++ name
// of the type.
class Unlisted : public Component {
 public:
  void Update() override { throw StepError("no"); }
};

class HierarchyTest : public EngineTest {
 public:
  // The call list is global and outlives a test, so it is emptied here or the first Calls() would
  // return the previous test's entries.
  HierarchyTest() {
    g_calls.clear();
    engine().CreateEmptyScene("Tree");
  }
  // A new root, or a child of parent; with a Tick.
  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    // The object is made as a root and gets its Tick first, then moves below the parent. The scene
    // owns it; the reference holds only until the object is freed.
    GameObject* g = NewGameObject(name);
    g->AddComponent<Tick>();
    if (parent) g->transform().SetParent(&parent->transform(), false);
    return *g;
  }
  // Takes the entries and empties the list, so the next call returns just what happened since.
  // Tests also call it and drop the result, to shed the entries of their setup.
  std::vector<std::string> Calls() {
    auto out = g_calls;
    g_calls.clear();
    return out;
  }
};

// The state as defined: the object and every parent active, none of them destroyed.
bool ActiveByDefinition(const GameObject& g) {
  // Starts at the object itself and climbs to its root; one inactive or dying link is enough to
  // make the answer false. It works the state out anew, as a yardstick for the state the engine
  // keeps.
  for (const GameObject* p = &g; p; p = p->parent())
    if (!p->activeSelf() || p->isDestroying()) return false;
  return true;
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsEveryChange) {
  struct Case {
    const char* what;
    std::function<void(std::map<std::string, GameObject*>&)> change;
  };
  using Objs = std::map<std::string, GameObject*>;
  // Each change acts on a fresh tree: A holds B, B holds C, and D is a second root. In the third
  // case B's own flag stays off, so turning A back on must leave B and C inactive.
  const std::vector<Case> cases = {
      {"the root off", [](Objs& o) { o["A"]->SetActive(false); }},
      {"the root off and on", [](Objs& o) { o["A"]->SetActive(false), o["A"]->SetActive(true); }},
      {"the middle off, the root off and on",
       [](Objs& o) { o["B"]->SetActive(false), o["A"]->SetActive(false), o["A"]->SetActive(true); }},
      {"the leaf moved below an inactive root", [](Objs& o) {
         o["D"]->SetActive(false);
         o["C"]->transform().SetParent(&o["D"]->transform());
       }},
      {"the leaf moved out of an inactive branch", [](Objs& o) {
         o["B"]->SetActive(false);
         o["C"]->transform().SetParent(&o["D"]->transform());
       }},
      {"the leaf made a root", [](Objs& o) {
         // C keeps its own active flag under the inactive A, so it becomes active as soon as it
         // has no parent.
         o["A"]->SetActive(false);
         o["C"]->transform().SetParent(nullptr);
       }},
      {"the middle destroyed", [](Objs& o) { Destroy(o["B"]); }},
      {"an inactive branch moved below an inactive root, the root on", [](Objs& o) {
         o["B"]->SetActive(false);
         o["D"]->SetActive(false);
         o["B"]->transform().SetParent(&o["D"]->transform());
         // D comes on with B now below it, but B is off by its own flag: D turns active while B
         // and C stay inactive.
         o["D"]->SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    engine().CreateEmptyScene("Tree");
    Objs o;
    o["A"] = &Make("A");
    o["B"] = &Make("B", o["A"]);
    o["C"] = &Make("C", o["B"]);
    o["D"] = &Make("D");
    c.change(o);
    // No frame runs between the change and these checks, so the state has to be right at once. It
    // also means the destroyed B is not yet freed and its pointer can still be read.
    for (auto& [name, g] : o) {
      EXPECT_EQ(g->activeInHierarchy(), ActiveByDefinition(*g)) << c.what << ": " << name;
      // The Tick is at index 1, after the component a new object already has.
      EXPECT_EQ(g->components()[1]->isActiveAndEnabled(), ActiveByDefinition(*g)) << c.what << ": " << name;
    }
  }
}

TEST_F(HierarchyTest, InactiveObjectFromContentIsInactiveBelowAnActiveParent) {
  LoadSceneText(R"([{"name": "A", "children": [{"name": "B", "active": false, "children": [{"name": "C"}]}]}])");
  EXPECT_TRUE(Obj("A").activeInHierarchy());
  GameObject* b = Obj("A").children()[0].get();
  EXPECT_FALSE(b->activeInHierarchy());
  // C has no flag of its own in the text; it is inactive only through B, and so follows when B is
  // turned on.
  EXPECT_FALSE(b->children()[0]->activeInHierarchy());
  b->SetActive(true);
  EXPECT_TRUE(b->children()[0]->activeInHierarchy());
}

TEST_F(HierarchyTest, ADeepChainUpdatesAndFollowsItsRoot) {
  GameObject* root = &Make("L0");
  GameObject* leaf = root;
  // Each object becomes the child of the one before, giving a single branch 2000 levels deep.
  for (int i = 1; i < 2000; ++i) leaf = &Make("L" + std::to_string(i), leaf);
  Step();
  EXPECT_EQ(Calls().size(), 4000u);  // every Start, then every Update
  root->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  Step();
  EXPECT_TRUE(Calls().empty());
  root->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  Step();
  auto calls = Calls();
  // 2000 entries and not 4000: coming back on brings the updates again but no second Start. The
  // walk goes from parent to child, so L0 is first and L1999 last.
  ASSERT_EQ(calls.size(), 2000u);
  EXPECT_EQ(calls.front(), "L0");
  EXPECT_EQ(calls.back(), "L1999");
}

// The frame keeps its list of components between frames; after each change the next frame
// must walk the trees as they are.
TEST_F(HierarchyTest, UpdateOrderFollowsTheTreesAfterEachChange) {
  struct Case {
    const char* what;
    std::function<void(HierarchyTest&)> change;
    std::vector<std::string> order;
  };
  // The order lists one name for each Tick that updates. Destroying A1's Tick drops A1 from it
  // though the object stays, and a second Tick on B lists B twice.
  const std::vector<Case> cases = {
      {"nothing", [](HierarchyTest&) {}, {"A", "A1", "A2", "B"}},
      {"siblings swapped", [](HierarchyTest&) { GameObject::Find("A/A2")->transform().SetSiblingIndex(0); },
       {"A", "A2", "A1", "B"}},
      {"roots swapped", [](HierarchyTest&) { GameObject::Find("B")->transform().SetAsFirstSibling(); },
       {"B", "A", "A1", "A2"}},
      {"a child moved to another root",
       [](HierarchyTest&) { GameObject::Find("A/A1")->transform().SetParent(&GameObject::Find("B")->transform()); },
       {"A", "A2", "B", "A1"}},
      {"a new object", [](HierarchyTest& t) { t.Make("C"); }, {"A", "A1", "A2", "B", "C"}},
      {"a component destroyed", [](HierarchyTest&) { Destroy(GameObject::Find("A/A1")->GetComponent<Tick>()); },
       {"A", "A2", "B"}},
      {"an object destroyed", [](HierarchyTest&) { Destroy(GameObject::Find("A").get()); }, {"B"}},
      {"a second component", [](HierarchyTest&) { GameObject::Find("B")->AddComponent<Tick>(); },
       {"A", "A1", "A2", "B", "B"}},
  };
  for (const Case& c : cases) {
    engine().CreateEmptyScene("Tree");
    GameObject& a = Make("A");
    Make("A1", &a);
    Make("A2", &a);
    Make("B");
    // This frame comes before the change, so the engine has already built its list for the old
    // tree and the next frame must notice that it is out of date.
    Step();
    Calls();
    c.change(*this);
    Step();
    std::vector<std::string> updates;
    // An object made by the change starts and updates in the same frame: C logs "C.Start" and "C",
    // and only the second is kept.
    for (auto& call : Calls())
      if (call.find('.') == std::string::npos) updates.push_back(call);
    EXPECT_EQ(updates, c.order) << c.what;
    // One more frame with no change: the same walk again, now with what started.
    Step();
    Calls();
  }
}

TEST_F(HierarchyTest, ComponentsStartInCreationOrderWhateverOrderTheyWake) {
  GameObject* late = NewGameObject("Late");
  late->SetActive(false);
  late->AddComponent<Tick>();  // made first, woken last
  Make("Early");
  late->SetActive(true);
  Step();
  auto calls = Calls();
  // A frame runs its Starts before its Updates, so the first two entries are the Starts.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "Late.Start");
  EXPECT_EQ(calls[1], "Early.Start");
}

TEST_F(HierarchyTest, ErrorLinesNameTheTypeRegisteredOrNot) {
  NewGameObject("R")->AddComponent<Thrower>();
  NewGameObject("U")->AddComponent<Unlisted>();
  // One frame yields both error lines: an exception from one Update is logged and does not keep
  // the next component from its own.
  Step();
  EXPECT_TRUE(HasEvent("^error HierarchyThrower\\.Update: no$"));
  EXPECT_TRUE(HasEvent("^error \\(anonymous namespace\\)::Unlisted\\.Update: no$"));
}

// Not registered at namespace scope as Thrower is, because the test has to see the type before it
// has a registration.
class LateRegistered : public Component {};

TEST_F(HierarchyTest, ATypeRegisteredAfterItsFirstUseTakesItsName) {
  Ref<LateRegistered> c = NewGameObject("L")->AddComponent<LateRegistered>();
  EXPECT_EQ(c->typeName(), "(anonymous namespace)::LateRegistered");
  EXPECT_EQ(c->typeDesc(), nullptr);
  // The component already exists and its name has been asked for once, so a name kept from that
  // first use must give way to the registered one.
  Register<LateRegistered>("HierarchyLateRegistered");
  EXPECT_EQ(c->typeName(), "HierarchyLateRegistered");
  ASSERT_NE(c->typeDesc(), nullptr);
  EXPECT_EQ(c->typeDesc()->name, "HierarchyLateRegistered");
}

// Destroyed objects are freed in batches; those that stay keep their order.
TEST_F(HierarchyTest, DestroyedObjectsGoInTheOrderQueuedAndTheRestKeepTheirOrder) {
  GameObject& parent = Make("P");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 8; ++i) kids.push_back(&Make("K" + std::to_string(i), &parent));
  std::vector<GameObject*> roots;
  for (int i = 0; i < 5; ++i) roots.push_back(&Make("R" + std::to_string(i)));
  Step();
  Calls();
  // Children and roots, out of order; a child and (later) its parent's sibling's subtree.
  for (GameObject* g : {kids[5], roots[3], kids[1], roots[0], kids[6]}) Destroy(g);
  Destroy(kids[6]);  // twice: once
  Step();
  std::vector<std::string> destroyed;
  // ".OnDestroy" is ten characters long; the size check comes first so that the subtraction cannot
  // wrap round on a short entry such as "P".
  for (auto& call : Calls())
    if (call.size() > 10 && call.substr(call.size() - 10) == ".OnDestroy") destroyed.push_back(call);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"K5.OnDestroy", "R3.OnDestroy", "K1.OnDestroy", "R0.OnDestroy",
                                                 "K6.OnDestroy"}));
  std::vector<std::string> children, rootNames;
  for (auto& c : parent.children()) children.push_back(c->name);
  for (auto& r : engine().activeScene()->roots()) rootNames.push_back(r->name);
  // Of K0 to K7, the children 1, 5 and 6 are gone, and of the roots R0 and R3; the gaps close
  // without reordering the rest.
  EXPECT_EQ(children, (std::vector<std::string>{"K0", "K2", "K3", "K4", "K7"}));
  EXPECT_EQ(rootNames, (std::vector<std::string>{"P", "R1", "R2", "R4"}));
}

TEST_F(HierarchyTest, AChildQueuedBeforeItsParentGoesOnceWithIt) {
  GameObject& a = Make("A");
  GameObject& b = Make("B", &a);
  Make("C", &b);
  Step();
  Calls();
  Destroy(b.GetComponent<Tick>());
  Destroy(&b);
  Destroy(&a);
  Step();
  // B's Tick was queued by itself and goes first. B's object then goes as part of A's subtree, not
  // at its own place in the queue, or C would come before A.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"B.OnDestroy", "A.OnDestroy", "C.OnDestroy"}));
  EXPECT_TRUE(engine().activeScene()->roots().empty());
}

// Moves its own object under `to` as it is destroyed.
class Mover : public Component {
 public:
  // Null leaves the object where it is. The target is a plain pointer, so it must still exist when
  // this component is destroyed.
  GameObject* to = nullptr;
  void OnDestroy() override {
    g_calls.push_back(name() + ".OnDestroy");
    if (to) transform().SetParent(&to->transform(), false);
  }
};

// The object is a root when queued and a child of Stays once its OnDestroy has run. Freeing must
// use the place it has by then, so both places are checked: Stays has no child left and is the
// only root.
TEST_F(HierarchyTest, AnObjectMovedWhileItIsDestroyedIsFreedFromWhereItWent) {
  GameObject& stays = Make("Stays");
  GameObject* moved = NewGameObject("Moved");
  moved->AddComponent<Mover>()->to = &stays;
  Ref<GameObject> handle(moved);
  Step();
  Destroy(moved);
  Step();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(stays.children().empty());
  ASSERT_EQ(engine().activeScene()->roots().size(), 1u);
  EXPECT_EQ(engine().activeScene()->roots()[0].get(), &stays);
}

// Every root of a scene destroyed one by one, in the scene's order or not: all freed, in the
// order they were destroyed.
TEST_F(HierarchyTest, EveryRootDestroyedGoesInTheOrderQueued) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "in reverse" : "in the scene's order");
    engine().CreateEmptyScene("Roots");
    std::vector<GameObject*> roots;
    for (int i = 0; i < 4; ++i) roots.push_back(&Make("R" + std::to_string(i), nullptr));
    Make("C", roots[1]);
    Step();
    Calls();
    // Reverses only the test's own list of pointers; the scene keeps its order, so the queue runs
    // against it.
    if (reversed) std::reverse(roots.begin(), roots.end());
    std::vector<std::string> expected;
    for (GameObject* g : roots) {
      expected.push_back(g->name + ".OnDestroy");
      // C goes right after its parent, wherever that falls: R0, R1, C, R2, R3 in the scene's order
      // and R3, R2, R1, C, R0 in reverse.
      if (g->name == "R1") expected.push_back("C.OnDestroy");
      Destroy(g);
    }
    Step();
    EXPECT_EQ(Calls(), expected);
    EXPECT_TRUE(engine().activeScene()->roots().empty());
  }
}

}  // namespace
