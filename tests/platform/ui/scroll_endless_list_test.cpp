#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/endless_list.h"
#include "platform/ui/scene_builder.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

constexpr float kSpacing = 326;
constexpr int kItems = 10;
constexpr float kHalfCycle = kSpacing * kItems / 2;

// Ten items "Item_1" to "Item_10" at content x 326 × N, as a menu lays them out: item N sits
// at the view's centre when the content's x is -326 × N.
class EndlessListTest : public EngineTest {
 protected:
  void Load(float spacing = kSpacing, bool withItems = true, bool withScroll = true) {
    Json items = Json::array();
    if (withItems)
      for (int n = 1; n <= kItems; ++n)
        items.push_back(ImageNode("Item_" + std::to_string(n), {kSpacing * n, 0}, {300, 300}));
    Json comps = Json::array({Comp("Image")});
    if (withScroll)
      comps.push_back(
          Comp("ScrollRect", {{"content", {{"ref", "Canvas/List/Content"}}}, {"vertical", false}}));
    comps.push_back(
        Comp("EndlessList", {{"itemParent", {{"ref", "Canvas/List/Content"}}}, {"itemSpacing", spacing}}));
    Json list = Node("List", comps, Json::array({Node("Content", Json::array(), items, {0, 0}, {100, 300})}),
                     {0, 0}, {652, 300});
    LoadSceneText(Json::array({CanvasNode("Canvas", 0, Json::array({list}))}).dump());
  }

  EndlessList& List() { return *Obj("Canvas/List").GetComponent<EndlessList>(); }
  ScrollRect& Scroll() { return *Obj("Canvas/List").GetComponent<ScrollRect>(); }
  Transform& Content() { return Obj("Canvas/List/Content").transform(); }

  static int Number(const std::string& name) { return std::stoi(name.substr(name.find('_') + 1)); }
  std::vector<GameObject*> Children() { return Content().gameObject().liveChildren(); }
  std::vector<int> Order() {
    std::vector<int> out;
    for (GameObject* g : Children()) out.push_back(Number(g->name));
    return out;
  }
  // The item nearest to the view's centre (world x 0).
  int Centred() {
    GameObject* best = nullptr;
    for (GameObject* g : Children())
      if (!best || std::fabs(g->transform().position().x) < std::fabs(best->transform().position().x))
        best = g;
    return Number(best->name);
  }

  // Children left to right, one spacing apart, numbers in cycle order, all within half a cycle
  // of the centre, each at its own place modulo the cycle.
  void ExpectArranged(const std::string& when) {
    auto kids = Children();
    ASSERT_EQ(kids.size(), static_cast<size_t>(kItems)) << when;
    for (size_t i = 0; i < kids.size(); ++i) {
      Transform& t = kids[i]->transform();
      float offset = t.position().x;
      ASSERT_GE(offset, -kHalfCycle - 0.01f) << when << " " << kids[i]->name;
      ASSERT_LT(offset, kHalfCycle + 0.01f) << when << " " << kids[i]->name;
      double turns = (t.localPosition.x - kSpacing * Number(kids[i]->name)) / (kSpacing * kItems);
      ASSERT_NEAR(turns, std::round(turns), 1e-5) << when << " " << kids[i]->name;
      if (i == 0) continue;
      Transform& prev = kids[i - 1]->transform();
      ASSERT_NEAR(t.localPosition.x - prev.localPosition.x, kSpacing, 0.01) << when;
      ASSERT_EQ(Number(kids[i]->name), Number(kids[i - 1]->name) % kItems + 1) << when;
    }
  }
};

TEST_F(EndlessListTest, InitArrangesTheItemsAroundTheViewAndLiftsTheEdges) {
  Load();
  EXPECT_EQ(Scroll().movementType, MovementType::Clamped);
  List().Init();
  EXPECT_EQ(Order(), (std::vector<int>{5, 6, 7, 8, 9, 10, 1, 2, 3, 4}));
  EXPECT_EQ(Obj("Canvas/List/Content/Item_10").transform().localPosition.x, 0);
  EXPECT_EQ(Centred(), 10);
  ExpectArranged("after Init");
  EXPECT_EQ(Scroll().movementType, MovementType::Unrestricted);
}

TEST_F(EndlessListTest, ContentPositionPicksTheCentredItemAfterAnyNumberOfTurns) {
  Load();
  List().Init();
  // Jumps either way, many cycles at once, each from where the last left the list.
  for (int n : {4, 1, 10, 13, 25, -2, -17, 0, 104}) {
    Content().localPosition.x = -kSpacing * n;
    Step();
    int expected = ((n - 1) % kItems + kItems) % kItems + 1;
    EXPECT_EQ(Centred(), expected) << "content at -326 × " << n;
    ExpectArranged("content at -326 × " + std::to_string(n));
  }
}

TEST_F(EndlessListTest, ScrollingWithoutEndBothWaysKeepsTheItemsInOrder) {
  Load();
  List().Init();
  InputSystem& in = engine().system<InputSystem>();
  std::vector<int> firsts;
  auto watch = [&](const std::string& when) {
    ExpectArranged(when);
    if (firsts.empty() || firsts.back() != Order().front()) firsts.push_back(Order().front());
  };

  // A long drag to the left (the pointer may leave the screen) and its fling: the items come
  // round from the right.
  in.PressAt({640, 360});
  Step();
  for (int i = 1; i <= 200; ++i) {
    in.MoveTo({640.f - 40.f * static_cast<float>(i), 360});
    Step();
    watch("dragging left, frame " + std::to_string(i));
  }
  in.Release();
  for (int i = 0; i < 300; ++i) {
    Step();
    watch("gliding left, frame " + std::to_string(i));
  }
  const float left = Content().localPosition.x;
  EXPECT_LT(left, -2 * kSpacing * kItems);  // well over two turns
  const size_t wrapsLeft = firsts.size();
  EXPECT_GE(wrapsLeft, 20u);
  // First children going left: each wrap puts the item after the last first.
  for (size_t i = 1; i < wrapsLeft; ++i) EXPECT_EQ(firsts[i], firsts[i - 1] % kItems + 1) << i;

  // Back to the right, further than where it started, with the scroll view disabled (a tween).
  Scroll().SetEnabled(false);
  Tween::moveLocalX(Content().gameObject(), kSpacing * 23, 3);
  for (int i = 0; i < 200; ++i) {
    Step();
    watch("tween right, frame " + std::to_string(i));
  }
  EXPECT_EQ(Content().localPosition.x, kSpacing * 23);
  EXPECT_EQ(Centred(), 7);  // -23 ≡ 7 in a cycle of ten
  ASSERT_GT(firsts.size(), wrapsLeft + 20);
  for (size_t i = wrapsLeft + 1; i < firsts.size(); ++i)
    EXPECT_EQ(firsts[i] % kItems + 1, firsts[i - 1]) << i;
}

TEST_F(EndlessListTest, InitWithoutWhatItNeedsEndsItsStepAndLeavesTheList) {
  struct Case {
    const char* name;
    float spacing;
    bool items;
    bool scroll;
  };
  const Case cases[] = {
      {"no spacing", 0, true, true},
      {"negative spacing", -326, true, true},
      {"no items", kSpacing, false, true},
      {"no scroll view", kSpacing, true, false},
  };
  for (const auto& c : cases) {
    Load(c.spacing, c.items, c.scroll);
    auto before = Order();
    size_t mark = Mark();
    EXPECT_FALSE(engine().Guard("EndlessList.Init", [&] { List().Init(); })) << c.name;
    EXPECT_EQ(EventsOf({"error"}, mark).size(), 1u) << c.name;
    EXPECT_FALSE(List().initialized()) << c.name;
    if (c.scroll) {
      EXPECT_EQ(Scroll().movementType, MovementType::Clamped) << c.name;
      Content().localPosition.x = -kSpacing * 8;
    }
    Step();
    EXPECT_EQ(Order(), before) << c.name;
  }
}

}  // namespace
