/*
 * Plays queued pointer, touch, key and wheel events into small JSON scenes and checks who hears
 * them, in what order and in which frame. Probe components write what they receive to one shared
 * log, which a test empties with Take and compares with the expected lines. Events show no effect
 * until the engine steps, so the number of Step calls decides what a test can see. The last tests
 * repeat gestures while a popup or a permission dialog is up. Screen point (640, 360) is the
 * origin of the layouts, so a node at (300, 0) is pressed at (940, 360).
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "platform/input/targets.h"
#include "platform/physics2d/mouse_handler.h"
#include "platform/routine/routine.h"
#include "platform/services/permissions.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scene_builder.h"
#include "platform/ui/selectable.h"
#include "support/fixture.h"

using namespace eng;
using namespace ui_test;
using testing_support::EngineTest;

namespace {

// Shared by the probes, and it outlives a test, so the fixture clears it at the start of each and
// Take empties it between checks.
std::vector<std::string> g_log;

// Target of UI event bindings.
class UiProbe : public Component {
 public:
  // Reads the selection at the moment of the call, so the line also shows whether the button was
  // selected before its click fired; without an event system it says none.
  void Ping() {
    auto es = EventSystem::current();
    auto sel = es ? es->currentSelectedGameObject() : Ref<GameObject>();
    g_log.push_back("ping selected=" + (sel ? sel->name : std::string("none")));
  }
  void Flag(bool on) { g_log.push_back(std::string("flag:") + (on ? "true" : "false")); }
  void Value(float v) {
    char buf[32];
    // The %g format drops trailing zeros, so the lines read 2.5 and 10.
    std::snprintf(buf, sizeof buf, "value:%g", v);
    g_log.push_back(buf);
  }
};
// Registered while the program starts, so that the JSON scenes can name the type; the methods are
// listed because event bindings refer to them by name.
const auto kUiProbe = Register<UiProbe>("UiProbe")
                          .Method("Ping", &UiProbe::Ping)
                          .Method("Flag", &UiProbe::Flag)
                          .Method("Value", &UiProbe::Value);

// A drag area in the manner of a scroll view.
class DragProbe : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { g_log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { g_log.push_back("up"); }
  void OnBeginDrag(PointerEventData&) override { g_log.push_back("begin"); }
  void OnDrag(PointerEventData& e) override { g_log.push_back("drag " + std::to_string(int(e.position.x))); }
  void OnEndDrag(PointerEventData&) override { g_log.push_back("end"); }
};
const auto kDragProbe = Register<DragProbe>("DragProbe");

class MouseProbe : public Component, public MouseHandler {
 public:
  void OnMouseDown() override { g_log.push_back(name() + ".Down"); }
  void OnMouseDrag() override { g_log.push_back(name() + ".Drag"); }
  void OnMouseUp() override { g_log.push_back(name() + ".Up"); }
  // The click goes through a coroutine: its first line is logged before the wait and the second a
  // frame later, so a test must step once more after the release to see both.
  void OnMouseUpAsButton() override { StartCoroutine("Later", Later()); }
  Routine Later() {
    g_log.push_back(name() + ".UpAsButton");
    co_await NextFrame();
    g_log.push_back(name() + ".routine");
  }
};
const auto kMouseProbe = Register<MouseProbe>("MouseProbe");

// What app code sees of the input in each frame's Update.
class FrameProbe : public Component {
 public:
  // Logs one line per frame, even an idle one, which holds just the pointer's x. The order of the
  // words is fixed: a first touch at x 100 gives "down held touch0 100".
  void Update() override {
    std::string s = Input::GetKeyDown(KeyCode::Escape) ? "back " : "";
    if (Input::GetMouseButtonDown(0)) s += "down ";
    if (Input::GetMouseButton(0)) s += "held ";
    if (Input::GetMouseButtonUp(0)) s += "up ";
    if (Input::touchCount() > 0)
      s += "touch" + std::to_string(static_cast<int>(Input::GetTouch(0).phase)) + " ";
    g_log.push_back(s + std::to_string(int(Input::mousePosition().x)));
  }
};
const auto kFrameProbe = Register<FrameProbe>("FrameProbe");

// A seek bar's controller beside its slider: hears every pointer event of the slider.
class SeekProbe : public Component,
                  public IPointerEnterHandler,
                  public IPointerExitHandler,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IDragHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }

 private:
  // Reads the slider at the moment of the event, so the number shows whether the slider had
  // already taken the new position. Needs a Slider on the same object.
  void Note(const std::string& what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %g", what.c_str(), GetComponent<Slider>()->value());
    g_log.push_back(buf);
  }
};
const auto kSeekProbe = Register<SeekProbe>("SeekProbe");

// A 100 by 100 box with a MouseProbe, whose log lines carry the node's name; extra components go
// after these two.
Json Collider(const std::string& name, Vec2 pos, Json extra = Json::array()) {
  Json comps = Json::array({Comp("BoxCollider2D", {{"size", {100, 100}}}), Comp("MouseProbe")});
  for (auto& c : extra) comps.push_back(c);
  return Node(name, comps, Json::array(), pos);
}

// Binds the click to the UiProbe on a node named Recorder, which the scene must hold for the click
// to be logged; an onClick passed in is replaced.
Json ButtonNode(const std::string& name, Vec2 pos, Json buttonFields = Json::object()) {
  buttonFields["onClick"] = Bind("Recorder", "UiProbe", "Ping");
  return ImageNode(name, pos, {100, 100}, Json::array({Comp("Button", buttonFields)}));
}

// A gesture, one pointer event per frame; "hold" is a frame without an event.
struct Act {
  enum Kind { Press, Move, Release, Hold } kind;
  // Read for Press and Move only; a release takes place wherever the pointer is.
  Vec2 at{};
};
using A = Act;

class InputTest : public EngineTest {
 protected:
  InputTest() { g_log.clear(); }
  InputSystem& In() { return engine().system<InputSystem>(); }
  // Hands over the log and empties it, so each check sees just what came since the last.
  std::vector<std::string> Take() {
    auto out = g_log;
    g_log.clear();
    return out;
  }

  // Queues one act, then runs a frame to deliver it. The two frames at the end give a coroutine
  // started by the release time to log its second line.
  void Play(const std::vector<Act>& acts) {
    for (const Act& a : acts) {
      if (a.kind == Act::Press) In().PressAt(a.at);
      if (a.kind == Act::Move) In().MoveTo(a.at);
      if (a.kind == Act::Release) In().Release();
      Step();
    }
    Step(2);
  }
};

TEST_F(InputTest, ButtonClicksOnlyOnReleaseOverItself) {
  LoadSceneText(Json::array({Node("Recorder", Json::array({Comp("UiProbe")})),
                             Node("Events", Json::array({Comp("EventSystem")})),
                             CanvasNode("Canvas", 0, Json::array({ButtonNode("Btn", {0, 0})}))})
                    .dump());
  // The button covers x 590 to 690, so 900 is well off it.
  const Vec2 on{640, 360}, off{900, 360};
  struct Case {
    const char* name;
    std::vector<A> gesture;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"tap", {{A::Press, on}, {A::Release}}, {"ping selected=Btn"}},
      {"off and back", {{A::Press, on}, {A::Move, off}, {A::Move, on}, {A::Release}}, {"ping selected=Btn"}},
      {"released elsewhere", {{A::Press, on}, {A::Move, off}, {A::Release}}, {}},
      {"pressed elsewhere", {{A::Press, off}, {A::Move, on}, {A::Release}}, {}},
  };
  for (const auto& c : cases) {
    Play(c.gesture);
    EXPECT_EQ(Take(), c.log) << c.name;
  }
  // The click waits for the release frame.
  In().Tap(on);
  // This frame delivers the press; the release of the tap comes in the next.
  Step();
  EXPECT_TRUE(g_log.empty());
  Step();
  EXPECT_EQ(Take(), std::vector<std::string>{"ping selected=Btn"});
  // A press on empty space clears the selection.
  Play({{A::Press, off}, {A::Release}});
  EXPECT_FALSE(EventSystem::current()->currentSelectedGameObject());
}

TEST_F(InputTest, NonInteractableControlTakesThePressWithoutFiring) {
  struct Case {
    const char* name;
    bool buttonInteractable;
    bool groupInteractable;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"interactable", true, true, {"ping selected=Btn"}},
      {"button off", false, true, {}},
      {"group off", true, false, {}},
  };
  for (const auto& c : cases) {
    Json canvas = CanvasNode(
        "Canvas", 0, Json::array({ButtonNode("Btn", {0, 0}, {{"interactable", c.buttonInteractable}})}));
    // The group sits on the canvas, so in the last case it switches the button off from above
    // while the button's own flag stays set.
    canvas["components"].push_back(Comp("CanvasGroup", {{"interactable", c.groupInteractable}}));
    // Ground lies straight under the button: a press that fell through would log Ground.Down.
    LoadSceneText(
        Json::array({Node("Recorder", Json::array({Comp("UiProbe")})),
                     Node("Events", Json::array({Comp("EventSystem")})), Collider("Ground", {0, 0}), canvas})
            .dump());
    Play({{A::Press, {640, 360}}, {A::Release}});
    // The collider under the button never hears of the press.
    EXPECT_EQ(Take(), c.log) << c.name;
    EXPECT_EQ(IsTappable(Obj("Canvas/Btn")), c.buttonInteractable && c.groupInteractable) << c.name;
  }
}

TEST_F(InputTest, ToggleAndSliderReportTheirNewValue) {
  Json toggleFields = {{"onValueChanged", Bind("Recorder", "UiProbe", "Flag")}};
  Json sliderFields = {
      {"value", 5}, {"maxValue", 10}, {"onValueChanged", Bind("Recorder", "UiProbe", "Value")}};
  Json lockedFields = toggleFields;
  lockedFields["interactable"] = false;
  LoadSceneText(
      Json::array(
          {Node("Recorder", Json::array({Comp("UiProbe")})),
           CanvasNode(
               "Canvas", 0,
               Json::array(
                   {ImageNode("Tog", {0, 0}, {100, 100}, Json::array({Comp("Toggle", toggleFields)})),
                    ImageNode("Locked", {300, 0}, {100, 100}, Json::array({Comp("Toggle", lockedFields)})),
                    ImageNode("Bar", {0, -200}, {200, 20}, Json::array({Comp("Slider", sliderFields)}))}))})
          .dump());
  auto toggle = Obj("Canvas/Tog").GetComponent<Toggle>();
  Play({{A::Press, {640, 360}}, {A::Release}});
  // The toggle's fields set no state, and the first click turns it off: it starts on.
  EXPECT_EQ(Take(), std::vector<std::string>{"flag:false"});
  // Setting the value it already has reports nothing, and the silent setter changes the state
  // without a line, so the three calls leave one flag:true.
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  // Presses the locked toggle, which adds nothing to the log.
  Play({{A::Press, {940, 360}}, {A::Release}});
  EXPECT_EQ(Take(), std::vector<std::string>{"flag:true"});

  // The bar spans screen x 540 to 740 at y 160; it follows the finger without a threshold.
  auto slider = Obj("Canvas/Bar").GetComponent<Slider>();
  EXPECT_EQ(slider->value(), 5);
  // Position maps to value along the bar: (590 - 540) / 200 * 10 is 2.5, and 594 gives 2.7. Off
  // the bar at 900 the value stops at the maximum, and the height of the finger does not matter.
  Play({{A::Press, {590, 160}}, {A::Move, {594, 160}}, {A::Move, {900, 500}}, {A::Release}});
  EXPECT_EQ(Take(), (std::vector<std::string>{"value:2.5", "value:2.7", "value:10"}));
  // -3 is clamped to the minimum and reported as 0; the silent setter then moves it to 4 without a
  // line.
  slider->SetValue(-3);
  slider->SetValueWithoutNotify(4);
  EXPECT_EQ(Take(), std::vector<std::string>{"value:0"});
  EXPECT_EQ(slider->value(), 4);
}

// The seek bar's road: the value follows the finger before the controller beside the slider
// hears the press or the drag; the finger is over the bar from the press to the release.
TEST_F(InputTest, ComponentBesideASliderHearsItsPointerEventsAfterTheSlider) {
  LoadSceneText(
      Json::array({CanvasNode("Canvas", 0,
                              Json::array({ImageNode(
                                  "Bar", {0, 0}, {200, 20},
                                  Json::array({Comp("Slider", {{"maxValue", 10}}), Comp("SeekProbe")}))}))})
          .dump());
  // The bar spans screen x 540 to 740.
  Play({{A::Press, {590, 360}}, {A::Move, {640, 360}}, {A::Move, {690, 360}}, {A::Release}});
  // The enter comes before the slider moves, so it still reads 0; the press at 590 then makes it
  // 2.5 before the controller hears down. Lifting the finger ends the hover, so exit comes last.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"enter 0", "down 2.5", "drag 5", "drag 7.5", "up 7.5", "exit 7.5"}));
  // Dragged off the bar: the finger leaves it in that move, before the drag takes the value to its end.
  Play({{A::Press, {640, 360}}, {A::Move, {900, 360}}, {A::Release}});
  // The finger left during the move, so the release brings no second exit.
  EXPECT_EQ(Take(), (std::vector<std::string>{"enter 7.5", "down 5", "exit 5", "drag 10", "up 10"}));
}

TEST_F(InputTest, ToggleGroupKeepsOneToggleOn) {
  // Each dot points to the group on the canvas and reports to the recorder; the last argument is
  // the component's own enabled flag.
  auto dot = [](const std::string& name, Vec2 pos, bool on, bool enabled = true) {
    return ImageNode(name, pos, {100, 100},
                     Json::array({Comp("Toggle",
                                       {{"isOn", on},
                                        {"group", {{"ref", "Canvas"}}},
                                        {"onValueChanged", Bind("Recorder", "UiProbe", "Flag")}},
                                       enabled)}));
  };
  Json canvas = CanvasNode("Canvas", 0,
                           Json::array({dot("A", {-200, 0}, true), dot("B", {0, 0}, false),
                                        dot("C", {200, 0}, false), dot("Off", {400, 0}, true, false)}));
  // The toggles refer to this group, so it must be on the node named in their group field.
  canvas["components"].push_back(Comp("ToggleGroup"));
  LoadSceneText(Json::array({Node("Recorder", Json::array({Comp("UiProbe")})), canvas}).dump());
  auto on = [&](const std::string& n) { return Obj("Canvas/" + n).GetComponent<Toggle>()->isOn(); };

  Obj("Canvas/C").GetComponent<Toggle>()->SetIsOn(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"flag:false", "flag:true"}));  // A off, then C on
  EXPECT_FALSE(on("A"));
  EXPECT_TRUE(on("C"));
  EXPECT_TRUE(on("Off")) << "a disabled toggle is not in the group";
  // A click on the one that is on leaves it on; a click on another moves the light.
  Play({{A::Press, {840, 360}}, {A::Release}});
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(on("C"));
  Play({{A::Press, {640, 360}}, {A::Release}});
  // C is turned off before B reports on, the same order as when the value is set from code.
  EXPECT_EQ(Take(), (std::vector<std::string>{"flag:false", "flag:true"}));
  EXPECT_TRUE(on("B"));
  EXPECT_FALSE(on("C"));

  // With this set the group may have no toggle on: the click on B now turns it off.
  Obj("Canvas").GetComponent<ToggleGroup>()->allowSwitchOff = true;
  Play({{A::Press, {640, 360}}, {A::Release}});
  EXPECT_EQ(Take(), std::vector<std::string>{"flag:false"});
  EXPECT_FALSE(on("B"));
}

TEST_F(InputTest, DragTakenByAParentEndsTheButtonsPress) {
  LoadSceneText(Json::array({Node("Recorder", Json::array({Comp("UiProbe")})),
                             CanvasNode("Canvas", 0,
                                        Json::array({ImageNode("View", {0, 0}, {600, 200},
                                                               Json::array({Comp("DragProbe")}),
                                                               Json::array({ButtonNode("Btn", {0, 0})}))}))})
                    .dump());
  // Under the threshold (10 pixels) nothing moves; past it the view drags and the button lets go.
  Play({{A::Press, {640, 360}},
        {A::Move, {645, 360}},
        {A::Move, {670, 360}},
        {A::Move, {680, 360}},
        {A::Release}});
  // The press belonged to the button, so the view logs neither down nor up; begin and the first
  // drag fall in the same move.
  EXPECT_EQ(Take(), (std::vector<std::string>{"begin", "drag 670", "drag 680", "end"}));
  Play({{A::Press, {640, 360}}, {A::Move, {645, 360}}, {A::Release}});
  // A move of 5 pixels is still a click. The scene has no event system, hence none.
  EXPECT_EQ(Take(), std::vector<std::string>{"ping selected=none"});
  // On the view but beside the button, which ends at x 690.
  Play({{A::Press, {850, 360}}, {A::Release}});
  EXPECT_EQ(Take(), (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputTest, AppSeesEachPressInTheFrameItIsDelivered) {
  LoadSceneText(Json::array({Node("Probe", Json::array({Comp("FrameProbe")}))}).dump());
  Step();
  Take();
  In().KeyDown(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  // Two frames, to show that the key counts as pressed in the first only.
  Step(2);
  In().Tap({100, 50});
  Step(3);
  // Touch phases: 0 began, 3 ended.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"back 0", "0", "down held touch0 100", "up touch3 100", "100"}));
}

TEST_F(InputTest, PressNotTakenByUiGoesToTheTopmostCollider) {
  Json cover = CanvasNode("Canvas", 0, Json::array({ImageNode("Cover", {300, 0})}));
  LoadSceneText(Json::array({Collider("Gift", {0, 0}), Collider("Hidden", {300, 0}), cover}).dump());
  // The cover image lies over the Hidden collider at x 940; away is empty space above the gift.
  const Vec2 gift{640, 360}, away{640, 600}, covered{940, 360};
  struct Case {
    const char* name;
    std::vector<A> gesture;
    std::vector<std::string> log;
  };
  // While held, Drag comes in each frame after the press, moved or not, but not in the release
  // frame; UpAsButton needs the release to be over the collider.
  const std::vector<Case> cases = {
      {"tap", {{A::Press, gift}, {A::Release}}, {"Gift.Down", "Gift.Up", "Gift.UpAsButton", "Gift.routine"}},
      {"held",
       {{A::Press, gift}, {A::Hold}, {A::Hold}, {A::Release}},
       {"Gift.Down", "Gift.Drag", "Gift.Drag", "Gift.Up", "Gift.UpAsButton", "Gift.routine"}},
      {"released away",
       {{A::Press, gift}, {A::Move, away}, {A::Release}},
       {"Gift.Down", "Gift.Drag", "Gift.Up"}},
      {"pressed away", {{A::Press, away}, {A::Move, gift}, {A::Release}}, {}},
      {"under the UI", {{A::Press, covered}, {A::Release}}, {}},
  };
  for (const auto& c : cases) {
    Play(c.gesture);
    EXPECT_EQ(Take(), c.log) << c.name;
  }
  // IsTappable agrees with what a real press does: a collider covered by the UI does not count.
  EXPECT_TRUE(IsTappable(Obj("Gift")));
  EXPECT_FALSE(IsTappable(Obj("Hidden")));

  // An image that takes no hits lets the press through; a disabled collider takes none.
  Obj("Canvas/Cover").GetComponent<Graphic>()->raycastTarget = false;
  Obj("Gift").GetComponent<Collider2D>()->SetEnabled(false);
  // The second gesture leaves no trace, since the gift's collider is off.
  Play({{A::Press, covered}, {A::Release}, {A::Press, gift}, {A::Release}});
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"Hidden.Down", "Hidden.Up", "Hidden.UpAsButton", "Hidden.routine"}));
  EXPECT_TRUE(IsTappable(Obj("Hidden")));
  EXPECT_FALSE(IsTappable(Obj("Gift")));
}

}  // namespace

// ---- several fingers ----

// Every touch of the frame as "id:phase@x", then the pointer's state and x, as app code sees them.
class TouchProbe : public Component {
 public:
  void Update() override {
    // Indexed by the phase's number, so the order here must be that of the enum.
    static const char* const kPhase[] = {"began", "moved", "still", "ended", "canceled"};
    std::string s;
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      s += std::to_string(t.fingerId) + ":" + kPhase[static_cast<int>(t.phase)] + "@" +
           std::to_string(static_cast<int>(t.position.x)) + " ";
    }
    if (Input::GetMouseButtonDown(0)) s += "down ";
    if (Input::GetMouseButton(0)) s += "held ";
    if (Input::GetMouseButtonUp(0)) s += "up ";
    if (Input::mouseScrollDelta().y != 0)
      s += "wheel " + std::to_string(static_cast<int>(Input::mouseScrollDelta().y)) + " ";
    g_log.push_back(s + "p" + std::to_string(static_cast<int>(Input::mousePosition().x)));
  }
};
const auto kTouchProbe = Register<TouchProbe>("TouchProbe");

TEST_F(InputTest, FingersHaveTheirOwnPhasesAndThePointerFollowsTheFirstStillDown) {
  LoadSceneText(Json::array({Node("Probe", Json::array({Comp("TouchProbe")}))}).dump());
  Step();
  Take();
  // One batch of driver calls per frame; a second event of one finger waits for the next frame.
  struct Frame {
    // Queues the events of one frame; seen is the single line the probe logs for it.
    std::function<void(InputSystem&)> drive;
    std::string seen;
  };
  const Vec2 upAt{150, 0};
  const std::vector<Frame> frames = {
      {[](InputSystem& in) {
         in.TouchDown(0, {100, 0});
       },
       "0:began@100 down held p100"},
      {[](InputSystem& in) {
         in.TouchDown(1, {300, 0});
         in.TouchMove(0, {110, 0});
       },
       "0:moved@110 1:began@300 held p110"},
      {[](InputSystem& in) {
         in.TouchMove(0, {90, 0});
         in.TouchMove(1, {320, 0});
         in.TouchMove(0, {80, 0});  // next frame
       },
       "0:moved@90 1:moved@320 held p90"},
      {[](InputSystem&) {}, "0:moved@80 1:still@320 held p80"},
      // The first finger lifts: it is listed, ended, this frame; the pointer goes over to the other.
      {[](InputSystem& in) { in.TouchUp(0); }, "0:ended@80 1:still@320 held p320"},
      {[](InputSystem& in) {
         // Finger 0 is gone from the list now, a frame after it was shown as ended.
         in.TouchMove(1, {330, 0});
       },
       "1:moved@330 held p330"},
      // A new finger 0 goes after finger 1 in the list; the pointer stays with finger 1.
      {[](InputSystem& in) {
         in.TouchDown(0, {50, 0});
       },
       "1:still@330 0:began@50 held p330"},
      // Both leave in one frame, one of them moving as it lifts; the pointer lets go where the first was.
      {[&](InputSystem& in) {
         // Finger 1 holds the pointer, so the pointer stays at 330 and ignores where finger 0
         // lifts.
         in.TouchUp(1);
         in.TouchUp(0, &upAt);
       },
       "1:ended@330 0:ended@150 up p330"},
      {[](InputSystem& in) { in.Scroll(2); }, "wheel 2 p330"},
      // A move or an up of a finger that is not down changes nothing.
      {[](InputSystem& in) {
         in.TouchMove(3, {10, 0});
         in.TouchUp(3);
       },
       "p330"},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i].drive(In());
    // Exactly one step per batch, since a second frame would add a second line.
    Step();
    EXPECT_EQ(Take(), std::vector<std::string>{frames[i].seen}) << "frame " << i;
  }
  // The ignored events were thrown away, not kept for later.
  EXPECT_FALSE(In().pending());
  // With no touches listed, index 0 is already out of range.
  EXPECT_THROW(Input::GetTouch(0), BadInput);
}

TEST_F(InputTest, ACancelledFingerLetsThePointerGoWithoutAClick) {
  LoadSceneText(Json::array({Node("Recorder", Json::array({Comp("UiProbe")})),
                             Node("Events", Json::array({Comp("EventSystem")})), Collider("Gift", {0, 300}),
                             CanvasNode("Canvas", 0, Json::array({ButtonNode("Btn", {0, 0})}))})
                    .dump());
  const Vec2 button{640, 360}, gift{640, 660};
  struct Case {
    const char* name;
    Vec2 at;
    bool cancel;
    std::vector<std::string> log;
  };
  // A cancel still ends a collider's press with Up, but neither target gets its click.
  const Case cases[] = {
      {"button released", button, false, {"ping selected=Btn"}},
      {"button cancelled", button, true, {}},
      {"collider released", gift, false, {"Gift.Down", "Gift.Up", "Gift.UpAsButton", "Gift.routine"}},
      {"collider cancelled", gift, true, {"Gift.Down", "Gift.Up"}},
  };
  for (const Case& c : cases) {
    In().TouchDown(0, c.at);
    Step();
    if (c.cancel)
      In().TouchCancel(0);
    else
      In().TouchUp(0);
    Step(3);
    EXPECT_EQ(Take(), c.log) << c.name;
    EXPECT_FALSE(In().FingerQueuedDown(0)) << c.name;
  }
  // A second finger neither presses nor releases what the first holds.
  In().TouchDown(0, gift);
  In().TouchDown(1, button);
  Step();
  // The frame in which finger 1 lifts still counts as held for the collider, which is where
  // Gift.Drag comes from.
  In().TouchUp(1);
  Step();
  In().TouchUp(0);
  Step(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Gift.Down", "Gift.Drag", "Gift.Up", "Gift.UpAsButton",
                                              "Gift.routine"}));
}

TEST_F(InputTest, ATouchRemembersWhetherItBeganOverTheUI) {
  LoadSceneText(Json::array({CanvasNode("Canvas", 0, Json::array({ImageNode("Panel", {0, 0})}))}).dump());
  In().TouchDown(0, {640, 360});
  In().TouchDown(1, {100, 100});
  Step();
  EXPECT_TRUE(In().TouchBeganOverUI(0));
  EXPECT_FALSE(In().TouchBeganOverUI(1));
  // Moving onto or off the panel changes nothing of it.
  In().TouchMove(0, {100, 300});
  In().TouchMove(1, {640, 360});
  Step();
  EXPECT_TRUE(In().TouchBeganOverUI(0));
  EXPECT_FALSE(In().TouchBeganOverUI(1));
  // A finger that never went down did not begin over the UI.
  EXPECT_FALSE(In().TouchBeganOverUI(5));
}

// ---- under a dialog ----

namespace {

// What app code sees of the input, only when it sees something.
class SeenProbe : public Component {
 public:
  // Unlike the probes that log each frame, this one is silent when nothing happens, so an empty
  // log shows that no input got through.
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Escape)) g_log.push_back("back");
    if (Input::mouseScrollDelta().y != 0) g_log.push_back("wheel");
    if (Input::GetMouseButtonDown(0)) g_log.push_back("pressed");
    if (Input::GetMouseButtonUp(0)) g_log.push_back("let go");
    // The count is stored as it is written, so a line appears just when it changes.
    if (Input::touchCount() != fingers_)
      g_log.push_back("fingers " + std::to_string(fingers_ = Input::touchCount()));
  }

 private:
  int fingers_ = 0;
};
const auto kSeenProbe = Register<SeenProbe>("SeenProbe");

const std::string kCameraPermission = "android.permission.CAMERA";

// The dialogs that can be over the app, shown as app code shows them and answered as the
// driver answers them.
struct DialogKind {
  const char* name;
  std::function<void(Services&)> show;
  // The lambdas return void, which the ASSERT macros need; a failed one leaves the lambda, not the
  // test.
  std::function<void(Services&)> answer;
};
const DialogKind kDialogs[] = {
    {"a popup",
     [](Services&) {
       NativePopup::Show("핌보 영어", "이동하시겠습니까?", {"취소", "확인"}, {}, nullptr);
     },
     [](Services& s) { ASSERT_TRUE(s.AnswerPopup("확인")); }},
    {"the permission dialog",
     [](Services& s) {
       // Withdrawn first, so that there is something to ask for.
       s.permissions().SetGranted(kCameraPermission, false);
       PermissionPlugin::RequestPermission({kCameraPermission}, {});
     },
     [](Services& s) {
       std::string error;
       ASSERT_TRUE(s.permissions().Answer(kCameraPermission, PermissionOutcome::Granted, error)) << error;
     }},
};

class DialogInputTest : public InputTest {
 protected:
  // A button, a collider, a drag area at the bottom and the probe that sees the input.
  void LoadScene() {
    LoadSceneText(Json::array({Node("Recorder", Json::array({Comp("UiProbe")})),
                               Node("Seen", Json::array({Comp("SeenProbe")})),
                               Node("Events", Json::array({Comp("EventSystem")})), Collider("Gift", {0, 300}),
                               CanvasNode("Canvas", 0,
                                          Json::array({ButtonNode("Btn", {0, 0}),
                                                       ImageNode("View", {0, -250}, {600, 100},
                                                                 Json::array({Comp("DragProbe")}))}))})
                      .dump());
  }
  // Screen centres of the button, the collider and the drag area: the area placed at (0, -250) is
  // at (640, 110).
  inline static const Vec2 kButton{640, 360}, kGift{640, 660}, kView{640, 110};
};

TEST_F(DialogInputTest, NothingReachesTheSceneWhileADialogIsUp) {
  struct Gesture {
    const char* name;
    // One entry per frame: its events are queued, then the engine steps once.
    std::vector<std::function<void(InputSystem&)>> frames;
  };
  const std::vector<Gesture> gestures = {
      {"a tap on a button",
       {[](InputSystem& in) { in.PressAt(kButton); }, [](InputSystem& in) { in.Release(); }}},
      {"a tap on a collider",
       {[](InputSystem& in) { in.PressAt(kGift); }, [](InputSystem& in) { in.Release(); }}},
      {"a drag",
       {[](InputSystem& in) { in.PressAt(kView); },
        [](InputSystem& in) {
          // 30 pixels from the press, past the drag threshold, so the view begins its drag here.
          in.MoveTo({670, 110});
        },
        [](InputSystem& in) {
          in.MoveTo({690, 110});
        },
        [](InputSystem& in) { in.Release(); }}},
      {"two fingers",
       {[](InputSystem& in) {
          // The collider's finger goes down first and so holds the pointer.
          in.TouchDown(0, kGift);
          in.TouchDown(1, kButton);
        },
        [](InputSystem& in) {
          in.TouchUp(1);
          in.TouchUp(0);
        }}},
      {"the wheel", {[](InputSystem& in) { in.Scroll(2); }}},
  };
  for (const DialogKind& d : kDialogs)
    for (const Gesture& g : gestures) {
      SCOPED_TRACE(std::string(g.name) + " under " + d.name);
      // Starts over for each pair of gesture and dialog, so that no dialog or finger is carried
      // over from the last.
      Restart();
      LoadScene();
      // Used three times: before, under and after the dialog. The three extra frames let late
      // lines in, such as the coroutine's.
      auto play = [&] {
        for (auto& frame : g.frames) {
          frame(In());
          Step();
        }
        Step(3);
        return Take();
      };
      const std::vector<std::string> reached = play();
      // Without this an empty log under the dialog would prove nothing.
      ASSERT_FALSE(reached.empty()) << "the gesture does something without a dialog";
      d.show(services());
      // One frame for the dialog to take effect; what the scene logs meanwhile is not part of the
      // comparison.
      Step();
      Take();
      EXPECT_EQ(play(), std::vector<std::string>{});
      d.answer(services());
      Step();
      Take();
      // The same log as at first shows that the gesture swallowed by the dialog left nothing
      // behind.
      EXPECT_EQ(play(), reached) << "once the dialog is answered";
    }
}

TEST_F(DialogInputTest, ADialogTakesHeldFingersAwayAndKeepsThoseThatWentDownOnIt) {
  for (const DialogKind& d : kDialogs) {
    SCOPED_TRACE(d.name);
    Restart();
    LoadScene();
    // Held on the collider and on the button when the dialog comes up: let go without a click.
    In().TouchDown(0, kGift);
    In().TouchDown(1, kButton);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Gift.Down", "pressed", "fingers 2"}));
    d.show(services());
    Step();
    // Up without UpAsButton, so no click. The finger count has not changed yet in this frame; it
    // drops to 0 in the ones that follow, read below.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Gift.Up", "let go"}));
    // The real lifts arrive after the app was already told, and add nothing of their own.
    In().TouchUp(0);
    In().TouchUp(1);
    Step(3);
    EXPECT_EQ(Take(), std::vector<std::string>{"fingers 0"});
    // Down on the dialog, lifted once it is answered: the app never hears of it.
    In().TouchDown(0, kButton);
    Step();
    d.answer(services());
    Step();
    // The finger is over the button with the dialog gone, yet it stays hidden from the app until
    // it lifts.
    In().MoveTo({645, 360});
    Step();
    In().TouchUp(0);
    Step(3);
    EXPECT_EQ(Take(), std::vector<std::string>{});
    // The finger's lift is still recorded, though the app was never told of the finger.
    EXPECT_FALSE(In().FingerQueuedDown(0));
  }
}

TEST_F(DialogInputTest, TheBackKeyAnswersTheDialogInItsFrameAndNeverTheScene) {
  LoadScene();
  Step();
  // What the dialogs' own callbacks report, kept apart from the scene's log; the lambdas hold it
  // by reference, so it must outlive the dialogs.
  std::vector<std::string> heard;
  // A popup: dismissed, its dismiss action run in the frame of the key.
  NativePopup::Show("핌보 영어", "닫을까요?", {"확인"}, {[&] { heard.push_back("확인"); }},
                    [&] { heard.push_back("dismissed"); });
  In().KeyDown(KeyCode::Escape);
  // Taken before the step, so that Events lists what this frame produces and nothing older.
  size_t mark = Mark();
  Step();
  EXPECT_EQ(Events(mark), std::vector<std::string>{"popup.dismiss"});
  EXPECT_EQ(heard, std::vector<std::string>{"dismissed"});
  EXPECT_FALSE(services().dialog());
  EXPECT_TRUE(Take().empty()) << "the scene does not see the key";

  // The permission dialog over a popup: the key denies the permission, then dismisses the popup.
  NativePopup::Show("핌보 영어", "닫을까요?", {"확인"}, {}, [&] { heard.push_back("popup dismissed"); });
  services().permissions().SetGranted(kCameraPermission, false);
  PermissionCallbacks callbacks;
  callbacks.denied = [&](const std::string& name) { heard.push_back("denied " + name); };
  PermissionPlugin::RequestPermission({kCameraPermission}, callbacks);
  Step();
  EXPECT_FALSE(services().focused) << "the system's dialog has the focus";
  EXPECT_EQ(services().dialog().permission, kCameraPermission);
  // Drops the line of the first popup, so the next checks start from an empty list.
  heard.clear();
  In().KeyDown(KeyCode::Escape);
  Step();
  // One key press answers one dialog, the upper one: the popup is still there and takes the next
  // key.
  EXPECT_EQ(heard, std::vector<std::string>{"denied " + kCameraPermission});
  EXPECT_TRUE(services().focused);
  ASSERT_TRUE(services().dialog().popup);
  In().KeyDown(KeyCode::Escape);
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"denied " + kCameraPermission, "popup dismissed"}));
  EXPECT_TRUE(Take().empty());

  // With no dialog the key is the scene's again.
  In().KeyDown(KeyCode::Escape);
  Step();
  EXPECT_EQ(Take(), std::vector<std::string>{"back"});
}

}  // namespace
