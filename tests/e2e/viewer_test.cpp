// The 3D model viewer played through the runner on the demo content: its scenario reaches the
// scene with goto and drives it with one and two fingers, the toggle and the reset buttons;
// what `show` prints after each step is the state of the view.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "runner.h"
#include "support/fixture.h"
#include "support/scenario.h"

namespace {

// The view as `show` prints it.
struct View {
  std::string control;  // the scene controller's state
  float target = 0;     // the zoom's target
  float turnH = 0;      // the horizontal rig's local y angle
  float tilt = 0, turn = 0;
  float fov = 0;
  float scale = 0;
};

float Number(const std::string& text, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern))) return -9999;
  return std::stof(m[1]);
}

std::vector<View> Views(const std::string& trace) {
  std::vector<View> out;
  const std::string head = "# qv_b_eng_Viewer\n";
  for (size_t at = trace.find(head); at != std::string::npos; at = trace.find(head, at + 1)) {
    std::string tree = trace.substr(at, trace.find("# DontDestroyOnLoad", at) - at);
    View v;
    std::smatch m;
    if (std::regex_search(tree, m, std::regex("ObjectManager \\{([^}]*)\\}"))) v.control = m[1];
    v.target = Number(tree, "zoom target ([-0-9.]+)");
    v.turnH = Number(tree, "camera_H \\{rotation \\([-0-9.]+, ([-0-9.]+),");
    v.tilt = Number(tree, "tilt ([-0-9.]+)");
    v.turn = Number(tree, "turn ([-0-9.]+)");
    v.fov = Number(tree, "Camera3D \\{camera fov ([-0-9.]+)");
    v.scale = Number(tree, "Model \\{scale \\(([-0-9.]+),");
    out.push_back(v);
  }
  return out;
}

TEST(ViewerRoadTest, DragPinchUserControlAndResetsFromTheScenario) {
  testing_support::TempDir dir;
  auto run = testing_support::PlayScript(testing_support::ScenarioOptions("viewer.txt", dir.path()),
                                         testing_support::ScenarioText("viewer.txt"));
  ASSERT_EQ(run.code, 0) << run.trace;
  EXPECT_EQ(run.trace.find(" error "), std::string::npos) << run.trace;
  const char* on = "user control on";
  const char* off = "user control off";
  struct Step {
    const char* name;
    View view;
  };
  const Step steps[] = {
      {"at the start", {on, 50, 0, 10, 0, 50, 1}},
      {"a drag to the right", {on, 50, 50, 10, -24, 50, 1}},
      {"down past the floor", {on, 50, 50, 55, -24, 50, 1}},
      {"up past the ceiling", {on, 50, 50, -35, -24, 50, 1}},
      {"a pinch apart, then one finger on", {on, 25, 75, -35, -36, 25, 2}},
      {"far apart", {on, 20, 75, -35, -36, 20, 3}},
      {"a drag from below the area", {on, 20, 75, -35, -36, 20, 3}},
      {"a lost release, then a press below the area", {on, 20, 100, -35, -48, 20, 3}},
      {"user control off", {off, 20, 100, -35, -60, 20, 3}},
      {"the animated reset under way", {"user control off, resetting H V", 20, -1, -35, -60, 20, 3}},
      {"the animated reset done", {off, 20, 0, -35, -60, 20, 3}},
      {"the instant reset", {off, 20, 0, -35, -60, 50, 1}},
  };
  auto views = Views(run.trace);
  ASSERT_EQ(views.size(), std::size(steps)) << run.trace;
  for (size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(steps[i].name);
    const View& want = steps[i].view;
    const View& got = views[i];
    EXPECT_EQ(got.control, want.control);
    EXPECT_FLOAT_EQ(got.target, want.target);
    if (want.turnH >= 0) {
      EXPECT_FLOAT_EQ(got.turnH, want.turnH);
    }
    EXPECT_FLOAT_EQ(got.tilt, want.tilt);
    EXPECT_FLOAT_EQ(got.turn, want.turn);
    EXPECT_FLOAT_EQ(got.fov, want.fov);
    EXPECT_FLOAT_EQ(got.scale, want.scale);
  }
  // Under way, the horizontal rig is between where it was and its start.
  EXPECT_GT(views[9].turnH, 0);
  EXPECT_LT(views[9].turnH, 100);
}

}  // namespace
