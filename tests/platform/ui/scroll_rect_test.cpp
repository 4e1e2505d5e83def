/*
 * Drives a ScrollRect with scripted pointer input, tweens and setter calls, frame by frame, and
 * checks where its content ends up, how its velocity fades and which changes it reports. Load
 * builds the scene as JSON with two witnesses in it: ScrollProbe is bound to the view's
 * onValueChanged and to a button's onClick, SnapProbe sits on the view itself and hears its
 * pointer events. They write to the file-level lists g_changes and g_log, so a test clears or
 * marks those before the part it measures. The fixture's Press, MoveTo and Release run a frame
 * after the input; In() gives the bare input, for tests that count what that frame does.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/scene_builder.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

std::vector<std::string> g_log;
struct Change {
  Vec2 arg;
  float now;  // the scroll view's own reading during the call
};
std::vector<Change> g_changes;

// Its methods are reached by name from the scene's JSON bindings, not by a call in this code. Load
// points its scroll field at the view under test, which Changed needs for its reading.
class ScrollProbe : public Component {
 public:
  Ref<ScrollRect> scroll;
  // Reads the position back inside the callback, so the end of the value-changed test can compare
  // what was reported with what the view itself said at that moment. A report that ran ahead of
  // the content or lagged behind it would show up as a difference between the two.
  void Changed(Vec2 pos) { g_changes.push_back({pos, scroll->horizontalNormalizedPosition()}); }
  void Clicked() { g_log.push_back("click"); }
};
// Registration runs while the program's statics are set up, before a test loads a scene. The
// strings here are the ones Load uses in Comp and Bind, so a renamed type, field or method has to
// change in both places.
const auto kScrollProbe = Register<ScrollProbe>("ScrollProbe")
                              .Field("scroll", &ScrollProbe::scroll)
                              .Method("Changed", &ScrollProbe::Changed)
                              .Method("Clicked", &ScrollProbe::Clicked);

// Stands beside the scroll view as a snapping component does.
class SnapProbe : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler,
                  public ICancelHandler {
 public:
  void OnPointerDown(PointerEventData&) override { g_log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { g_log.push_back("up"); }
  void OnBeginDrag(PointerEventData&) override { g_log.push_back("begin"); }
  void OnDrag(PointerEventData&) override { g_log.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { g_log.push_back("end"); }
  void OnCancel(PointerEventData&) override { g_log.push_back("cancel"); }
};
const auto kSnapProbe = Register<SnapProbe>("SnapProbe");

// The cases fill this by position, as in {"Clamped", true, false, 1, true} for a disabled view
// with its own viewport. A new field therefore belongs at the end; one put in the middle would
// shift the values of the existing cases, and bools and floats convert into each other without
// much complaint.
struct ViewSetup {
  std::string movement = "Clamped";
  bool inertia = true;
  bool enabled = true;
  float viewScale = 1;
  bool viewport = false;
  float contentWidth = 1400;
};

// The view is 400 × 200 at the centre of the screen (screen x 440 to 840). The content, 1400
// wide at local x 500, has its left edge at the view's: normalised 0 at x 500, 1 at x -500.
// Its button sits at screen x 740.
class ScrollRectTest : public EngineTest {
 public:
  // The lists are globals and outlive a fixture, so without this a test would start with the
  // entries of the one before it.
  ScrollRectTest() {
    g_log.clear();
    g_changes.clear();
  }

  // May be called several times in one test, once per case. It empties g_changes but leaves g_log
  // alone, so a test that loops over cases and reads g_log has to clear it after the call.
  void Load(const ViewSetup& s = {}) {
    Json fields = {{"content", {{"ref", "Canvas/View/Content"}}},
                   {"vertical", false},
                   {"movementType", s.movement},
                   {"inertia", s.inertia},
                   {"onValueChanged", Bind("Recorder", "ScrollProbe", "Changed")}};
    if (s.viewport) fields["viewport"] = {{"ref", "Canvas/View/Port"}};
    Json button =
        ImageNode("Btn", {-400, 0}, {80, 80},
                  Json::array({Comp("Button", {{"onClick", Bind("Recorder", "ScrollProbe", "Clicked")}})}));
    Json content = Node("Content", Json::array(),
                        Json::array({Node("Item", Json::array(), Json::array(), {100, 50}), button}),
                        {500, 0}, {s.contentWidth, 200});
    // The port spans world x -200 to 0.
    Json children = Json::array({content, Node("Port", Json::array(), Json::array(), {-100, 0}, {200, 200})});
    Json view =
        Node("View", Json::array({Comp("Image"), Comp("ScrollRect", fields, s.enabled), Comp("SnapProbe")}),
             children, {0, 0}, {400, 200});
    view["transform"]["scale"] = {s.viewScale, s.viewScale, 1};
    LoadSceneText(
        Json::array(
            {Node("Recorder", Json::array({Comp("ScrollProbe", {{"scroll", {{"ref", "Canvas/View"}}}})})),
             Node("Events", Json::array({Comp("EventSystem")})),
             CanvasNode("Canvas", 0, Json::array({view}))})
            .dump());
    // Runs the first frame here and drops whatever it reported, so that the tests count changes
    // from a view already at rest.
    Step();
    g_changes.clear();
  }

  ScrollRect& Scroll() { return *Obj("Canvas/View").GetComponent<ScrollRect>(); }
  Transform& Content() { return Obj("Canvas/View/Content").transform(); }
  float X() { return Content().localPosition.x; }
  InputSystem& In() { return engine().system<InputSystem>(); }
  void Press(float x) {
    In().PressAt({x, 360});
    Step();
  }
  void MoveTo(float x, float y = 360) {
    In().MoveTo({x, y});
    Step();
  }
  void Release() {
    In().Release();
    Step();
  }
  // Changes reported during one frame.
  size_t FrameChanges() {
    // Works with the difference in length instead of clearing the list, which keeps the earlier
    // reports for checks at the end of a test.
    size_t before = g_changes.size();
    Step();
    return g_changes.size() - before;
  }
};

TEST_F(ScrollRectTest, DragMovesTheContentByThePointerDeltaWithinItsMovementType) {
  struct Case {
    const char* name;
    ViewSetup setup;
    float by;  // pointer travel after the drag began
    float held;
    float settled;
  };
  // Here held is the content's x with the pointer still down at the end of its travel, and settled
  // its x 120 frames after the release. The elastic case has both: it follows the pointer the full
  // 100 past the edge to 600, then returns to 500.
  const Case cases[] = {
      {"clamped, left", {"Clamped", false}, -100, 400, 400},
      {"clamped, past the left edge", {"Clamped", false}, 100, 500, 500},
      {"unrestricted", {"Unrestricted", false}, 100, 600, 600},
      {"elastic pulls back after the release", {"Elastic"}, 100, 600, 500},
      // A parent scaled 2 makes a pointer pixel half a content unit.
      {"scaled parent", {"Clamped", false, true, 2}, -100, 450, 450},
  };
  for (const auto& c : cases) {
    Load(c.setup);
    Press(640);
    // Travel counts from this point, not from the press. In the first case the pointer goes on to
    // 575 and 525, 100 from here, and the content from 500 to 400; measured from the press at 640
    // it would end at 385.
    MoveTo(625);  // past the drag threshold: the drag begins here
    EXPECT_EQ(X(), 500) << c.name;
    MoveTo(625 + c.by / 2, 400);  // the vertical axis is off
    MoveTo(625 + c.by, 360);
    EXPECT_FLOAT_EQ(X(), c.held) << c.name;
    EXPECT_EQ(Content().localPosition.y, 0) << c.name;
    Release();
    // Tracks the minimum over the whole return, because the final x alone would not show an
    // elastic pull that swung past 500 and came back.
    float lowest = X();
    for (int i = 0; i < 120; ++i) {
      Step();
      lowest = std::min(lowest, X());
    }
    EXPECT_FLOAT_EQ(X(), c.settled) << c.name;
    EXPECT_GE(lowest, c.settled - 1e-3f) << c.name << ": overshot on the way back";
  }
}

TEST_F(ScrollRectTest, FlingGlidesFrameByFrameAndStopsInAFixedFrame) {
  Load({"Unrestricted"});
  Press(640);
  for (int i = 1; i <= 20; ++i) MoveTo(640 - 20.f * i);  // 20 px a frame: 1200 px/s
  // The velocity read during a drag is a smoothed one: after twenty frames at 1200 px/s it is
  // close to that speed but still short of it, hence the two bounds.
  const double v0 = Scroll().velocity().x;
  EXPECT_LT(v0, -1000);
  EXPECT_GT(v0, -1200);

  // The expected glide is computed here independently: velocity keeps 0.135 of itself per second,
  // which is about 0.967 per frame at 60 frames a second.
  const double perFrame = std::pow(0.135, 1.0 / 60);
  double v = v0, x = X();
  // Uses the bare input and not the fixture's Release, which would run a frame of its own. The
  // first Step in the loop is the release frame, and the glide's first step already falls in it.
  In().Release();
  int frames = 0;
  while (v != 0) {
    // The order matters for the comparison: slow down first, cut a speed below 1 to zero, then
    // move by what is left. Moving before slowing down would put the expected x ahead from the
    // first frame, and the cut is what gives the glide a definite last frame.
    v *= perFrame;
    if (std::fabs(v) < 1) v = 0;
    x += v / 60;
    Step();
    ++frames;
    ASSERT_NEAR(Scroll().velocity().x, v, std::fabs(v) * 1e-4 + 1e-6) << "frame " << frames;
    ASSERT_NEAR(X(), x, 0.05) << "frame " << frames;
  }
  // From a speed near 1100, a factor of 0.967 a frame takes roughly 210 frames to fall below 1, so
  // the bound leaves ample room.
  EXPECT_GT(frames, 100);  // it glided, slowing down, for a good while
  const float rest = X();
  EXPECT_EQ(FrameChanges(), 0u);
  Step(30);
  EXPECT_EQ(X(), rest);
}

TEST_F(ScrollRectTest, NoGlideWithoutInertiaOrAfterTheFingerRested) {
  struct Case {
    const char* name;
    bool inertia;
    int restFrames;
  };
  const Case cases[] = {{"no inertia", false, 0}, {"finger rested a second", true, 60}};
  for (const auto& c : cases) {
    Load({"Unrestricted", c.inertia});
    Press(640);
    for (int i = 1; i <= 10; ++i) MoveTo(640 - 20.f * i);
    // With the pointer held still, the velocity gathered by the drag has to fade before the
    // release. The case without inertia rests for 0 frames, so there the release follows the last
    // move directly.
    Step(c.restFrames);
    const float at = X();
    Release();
    Step(30);
    EXPECT_NEAR(X(), at, 1) << c.name;
    EXPECT_EQ(Scroll().velocity().x, 0) << c.name;
  }
}

TEST_F(ScrollRectTest, StopMovementATouchOrDisablingEndsAGlide) {
  struct Case {
    const char* name;
    std::function<void(ScrollRectTest&)> stop;
  };
  const Case cases[] = {
      {"StopMovement", [](ScrollRectTest& t) { t.Scroll().StopMovement(); }},
      {"a touch",
       [](ScrollRectTest& t) {
         // Only places the press; the frame that handles it is the one FrameChanges runs below.
         // The touch must thus end the glide before the content moves in that same frame.
         t.In().PressAt({640, 360});
       }},
      {"disabled and enabled",
       [](ScrollRectTest& t) {
         t.Scroll().SetEnabled(false);
         t.Scroll().SetEnabled(true);
       }},
  };
  for (const auto& c : cases) {
    Load({"Unrestricted"});
    Scroll().SetVelocity({-800, 0});
    Step(5);
    EXPECT_LT(X(), 500) << c.name;
    c.stop(*this);
    const float at = X();
    EXPECT_EQ(FrameChanges(), 0u) << c.name;
    Step(10);
    EXPECT_EQ(X(), at) << c.name;
    EXPECT_EQ(Scroll().velocity().x, 0) << c.name;
    // Lifts the pointer that the touch case still holds down, so the next case does not begin with
    // a press under way.
    In().Release();
    Step(2);
  }
}

TEST_F(ScrollRectTest, ValueChangedOncePerMovingFrameAndNeverWhileDisabled) {
  Load({"Clamped", false});
  EXPECT_EQ(FrameChanges(), 0u);

  // Drag: the frame of the begin moves nothing.
  In().PressAt({640, 360});
  EXPECT_EQ(FrameChanges(), 0u);
  In().MoveTo({620, 360});
  EXPECT_EQ(FrameChanges(), 0u);
  // The drag began at 620, so these two moves shift the content by 20 each, from 500 to 460, with
  // one report per frame.
  for (float x : {600.f, 580.f}) {
    In().MoveTo({x, 360});
    EXPECT_EQ(FrameChanges(), 1u);
  }
  EXPECT_EQ(FrameChanges(), 0u);  // held still
  In().Release();
  EXPECT_EQ(FrameChanges(), 0u);

  // Glide and tween: one report in each frame the content moved, none after.
  auto reportsFollowMovement = [this](const char* what) {
    // Ties the count to the movement itself and not to a fixed number of frames, so it holds for a
    // glide and a tween alike. The 300 frames outlast both, and the check after the loop confirms
    // that the view has gone quiet.
    for (int i = 0; i < 300; ++i) {
      float before = X();
      size_t n = FrameChanges();
      ASSERT_EQ(n, X() != before ? 1u : 0u) << what << " frame " << i;
    }
    EXPECT_EQ(FrameChanges(), 0u) << what;
  };
  Scroll().inertia = true;
  // Starting at x 460, this glide covers about 147 units and ends well inside the clamped range of
  // -500 to 500. An edge therefore does not cut it short, and the count of more than 30 reports
  // below stands.
  Scroll().SetVelocity({-300, 0});
  size_t mark = g_changes.size();
  reportsFollowMovement("glide");
  EXPECT_GT(g_changes.size() - mark, 30u);
  mark = g_changes.size();
  Tween::moveLocalX(Content().gameObject(), X() - 200, 0.25f);
  reportsFollowMovement("tween");
  EXPECT_GT(g_changes.size() - mark, 10u);

  Scroll().SetHorizontalNormalizedPosition(0.3f);
  EXPECT_EQ(FrameChanges(), 1u);
  EXPECT_NEAR(g_changes.back().arg.x, 0.3, 1e-5);

  // Nothing is reported of what moved the content while disabled, not even afterwards.
  Scroll().SetEnabled(false);
  Tween::moveLocalX(Content().gameObject(), X() - 100, 0.25f);
  // Taken before the view is enabled again, so a late report of the tween or of the setter call,
  // sent on enabling, would count as a failure too.
  mark = g_changes.size();
  Step(30);
  Scroll().SetHorizontalNormalizedPosition(0.6f);
  Step();
  Scroll().SetEnabled(true);
  Step(3);
  EXPECT_EQ(g_changes.size(), mark);
  Scroll().SetHorizontalNormalizedPosition(0.2f);
  EXPECT_EQ(FrameChanges(), 1u);

  for (const Change& ch : g_changes) {
    EXPECT_NEAR(ch.arg.x, ch.now, 1e-5);
    EXPECT_EQ(ch.arg.y, 0);  // content and view are as high
  }
}

TEST_F(ScrollRectTest, NormalisedPositionSetWhileDisabledMovesTheChildrenAtOnce) {
  struct Case {
    const char* name;
    ViewSetup setup;
    float set;
    float read;
    float contentX;
  };
  // The content is 1000 wider than the view, so x = 500 - 1000 × position: 0.7 gives -200 and 1.5
  // gives -1000 where nothing clamps it. The views are loaded disabled, the third value of each
  // setup.
  const Case cases[] = {
      {"inside", {"Clamped", true, false}, 0.7f, 0.7f, -200},
      {"clamped above 1", {"Clamped", true, false}, 1.5f, 1, -500},
      {"clamped below 0", {"Clamped", true, false}, -0.2f, 0, 500},
      {"unrestricted", {"Unrestricted", true, false}, 1.5f, 1.5f, -1000},
      // The port's right edge at world 0 puts the content's right edge there at 1.
      {"own viewport", {"Clamped", true, false, 1, true}, 1, 1, -700},
      // As wide as the view: reads 0, and the left edges meet.
      {"as wide as the view", {"Clamped", true, false, 1, false, 400}, 0.5f, 0, 0},
  };
  for (const auto& c : cases) {
    Load(c.setup);
    ASSERT_FALSE(Scroll().enabled());
    Scroll().SetHorizontalNormalizedPosition(c.set);
    EXPECT_NEAR(X(), c.contentX, 1e-3) << c.name;
    // No frame runs between the setter and this reading. The item sits 100 to the right of the
    // content's centre, so its world position shows that the move has reached the children as
    // well.
    EXPECT_NEAR(Obj("Canvas/View/Content/Item").transform().position().x, c.contentX + 100, 1e-3) << c.name;
    EXPECT_NEAR(Scroll().horizontalNormalizedPosition(), c.read, 1e-5) << c.name;
  }

  // Without content the setter ends its step; the frames go on quietly.
  Scroll().content = nullptr;
  Scroll().SetEnabled(true);
  EXPECT_FALSE(engine().Guard("set", [&] { Scroll().SetHorizontalNormalizedPosition(0.5f); }));
  // Marked after the guarded call, so that only errors from the three frames count and not what
  // the failing setter left behind.
  size_t mark = Mark();
  Step(3);
  EXPECT_TRUE(EventsOf({"error"}, mark).empty());
}

TEST_F(ScrollRectTest, PointerEventsReachTheHandlerBesideIt) {
  struct Act {
    enum Kind { Press, Move, Release, Disable } kind;
    float x = 0;
  };
  using A = Act;
  struct Case {
    const char* name;
    bool enabled;
    std::vector<Act> gesture;
    std::vector<std::string> log;
    float moved;
  };
  // The content moves from where the drag began: 640 to 600 begins it, 600 to 560 moves it by -40.
  // A press on the button gives the handler beside the view no down or up, though a drag from
  // there still reaches it, without a click. Disabling in mid-drag sends a cancel and freezes the
  // content at -20, while the later drag, up and end still arrive.
  const Case cases[] = {
      {"drag on the view",
       true,
       {{A::Press, 640}, {A::Move, 600}, {A::Move, 560}, {A::Release}},
       {"down", "begin", "drag", "drag", "up", "end"},
       -40},
      {"drag from a button in the content",
       true,
       {{A::Press, 740}, {A::Move, 700}, {A::Move, 660}, {A::Release}},
       {"begin", "drag", "drag", "end"},
       -40},
      {"tap on the view", true, {{A::Press, 640}, {A::Release}}, {"down", "up"}, 0},
      {"tap on the button", true, {{A::Press, 740}, {A::Release}}, {"click"}, 0},
      {"scroll view disabled",
       false,
       {{A::Press, 640}, {A::Move, 600}, {A::Move, 560}, {A::Release}},
       {"down", "begin", "drag", "drag", "up", "end"},
       0},
      {"disabled during the drag",
       true,
       {{A::Press, 640}, {A::Move, 600}, {A::Move, 580}, {A::Disable}, {A::Move, 560}, {A::Release}},
       {"down", "begin", "drag", "drag", "cancel", "drag", "up", "end"},
       -20},
  };
  for (const auto& c : cases) {
    Load({"Clamped", false, c.enabled});
    g_log.clear();
    for (const Act& a : c.gesture) {
      if (a.kind == A::Press) Press(a.x);
      if (a.kind == A::Move) MoveTo(a.x);
      if (a.kind == A::Release) Release();
      if (a.kind == A::Disable) Scroll().SetEnabled(false);
    }
    Step(2);
    EXPECT_EQ(g_log, c.log) << c.name;
    EXPECT_FLOAT_EQ(X(), 500 + c.moved) << c.name;
  }

  // Enabled again, the next drag moves the content as before.
  Scroll().SetEnabled(true);
  Press(640);
  MoveTo(620);
  MoveTo(570);
  Release();
  EXPECT_FLOAT_EQ(X(), 430);
}

}  // namespace
