/*
 * Runs coroutines and delayed method calls on components in a simulated engine and checks the
 * exact frame in which each step happens. Runner's routines append lines stamped with the frame
 * number to one shared log, and the tests advance the engine by frames or seconds and compare the
 * whole log, so both order and timing are pinned. The frame length is 1/60 s, which turns a delay
 * into a frame number. The last test uses the same stepping for a background scene load that is
 * held back until it is allowed to finish.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/registry.h"
#include "platform/routine/routine.h"
#include "support/fixture.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Shared by every Runner in the process, so lines from the objects R and Q land in one list in the
// order they happened. The fixture clears it before each test.
std::vector<std::string> g_log;

// Puts the frame number in front, as in "6:tick". The buffer has room to spare: the longest 64-bit
// number takes 20 characters, plus the colon and the end mark.
std::string Stamp(const std::string& what) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:", static_cast<long long>(Engine::Current().frameCount()));
  return buf + what;
}

class Runner : public Component {
 public:
  bool flag = false;
  // Logs once per frame for n frames, then "done" one frame later. The first line is written
  // during StartCoroutine itself, before any frame is stepped.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      g_log.push_back(Stamp("frame"));
      co_await NextFrame();
    }
    g_log.push_back(Stamp("done"));
  }
  Routine Wait(double s) {
    g_log.push_back(Stamp("wait"));
    co_await Seconds(s);
    g_log.push_back(Stamp("waited"));
  }
  // Logs nothing until the wait is over. The tag is taken by value so that it lives in the
  // coroutine's own frame; a reference to a temporary argument would dangle once the routine is
  // suspended.
  Routine WaitQuietly(double s, std::string tag) {
    co_await Seconds(s);
    g_log.push_back(Stamp(tag));
  }
  Routine EndOfFrames(std::string tag) {
    co_await EndOfFrame();
    g_log.push_back(Stamp("eof " + tag));
    co_await EndOfFrame();
    g_log.push_back(Stamp("eof2 " + tag));
  }
  Routine WaitFlag() {
    // The condition reads the member through this, so a test can release the routine by setting
    // flag between two steps.
    co_await Until([this] { return flag; });
    g_log.push_back(Stamp("flag"));
  }
  Routine Inner() {
    co_await NextFrame();
    g_log.push_back(Stamp("inner"));
  }
  Routine Outer() {
    co_await Inner();
    g_log.push_back(Stamp("outer"));
  }
  Routine Failing() {
    co_await NextFrame();
    throw MissingObject("missing object: 'X'");
  }
  // Must be started under the name "Self", since that is the name it stops.
  Routine StopsItself() {
    g_log.push_back("before");
    StopCoroutine("Self");
    g_log.push_back("still in this step");
    co_await NextFrame();
    g_log.push_back("never");
  }
  void Tick() { g_log.push_back(Stamp("tick")); }
};
// Registration lets the scene text create a Runner by its type name and lets Invoke find Tick by a
// string; a name that is not registered ends in an error event.
const auto kRunner = Register<Runner>("Runner").Method("Tick", &Runner::Tick);

// When destroyed, starts a routine on its partner that waits for the end of a frame, then
// destroys the partner too: all of it inside one destruction step.
class Handoff : public Component {
 public:
  Ref<Runner> partner;
  void OnDestroy() override {
    // The routine has to be started while the partner is still alive, so this comes before the
    // Destroy below.
    partner->StartCoroutine("Late", partner->EndOfFrames("late"));
    Destroy(partner.get());
  }
};

class RoutineTest : public EngineTest {
 protected:
  RoutineTest() {
    g_log.clear();
    LoadSceneText(R"([{"name": "R", "components": [{"type": "Runner"}]}, {"name": "Q", "components": [{"type": "Runner"}]}])");
    // A plain pointer, good only as long as R lives; a test that destroys R must not use it
    // afterwards.
    r = Obj("R").GetComponent<Runner>().get();
  }
  Runner* r = nullptr;
};

// The first step resumes the routine while the frame count is still 0, hence two lines stamped 0:
// one from the start, one from that step. The third step finds nothing left to run.
TEST_F(RoutineTest, BodyRunsAtOnceThenOncePerFrame) {
  r->StartCoroutine("F", r->Frames(2));
  EXPECT_EQ(g_log, (std::vector<std::string>{"0:frame"}));
  Step(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"0:frame", "0:frame", "1:done"}));
}

TEST_F(RoutineTest, SecondsResumeInTheFirstFrameAtOrPastTheTime) {
  // Starting away from time 0 shows that the wait counts from the start of the routine and not
  // from the start of the run.
  Step();  // time 0 -> frame 1 (t = 1/60)
  r->StartCoroutine("W", r->Wait(0.5));
  RunFor(1.0);
  // started at t = 1/60; the first frame at or past 31/60 is frame 31.
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:wait", "31:waited"}));
}

// Waiting again from inside the end of a frame must not resume in that same frame, or "eof2" would
// carry the stamp 0.
TEST_F(RoutineTest, EndOfFrameIsFirstComeFirstServedAndAgainWaitsForTheNextFrame) {
  r->StartCoroutine("A", r->EndOfFrames("a"));
  r->StartCoroutine("B", r->EndOfFrames("b"));
  Step(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"0:eof a", "0:eof b", "1:eof2 a", "1:eof2 b"}));
}

// The outer routine goes on in the very frame in which the inner one ends, so both are stamped 0
// with no frame lost between them.
TEST_F(RoutineTest, UntilAndNestedRoutines) {
  r->StartCoroutine("U", r->WaitFlag());
  r->StartCoroutine("O", r->Outer());
  Step();
  r->flag = true;
  Step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"0:inner", "0:outer", "1:flag"}));
}

TEST_F(RoutineTest, StopByNameActsOnThatComponentOnly) {
  Runner* q = Obj("Q").GetComponent<Runner>().get();
  r->StartCoroutine("F", r->Frames(3));
  q->StartCoroutine("F", q->Frames(3));
  // Drops the line each routine wrote on starting, so what remains comes from q alone.
  g_log.clear();
  r->StopCoroutine("F");
  Step(4);
  EXPECT_EQ(g_log, (std::vector<std::string>{"0:frame", "1:frame", "2:done"}));
}

// Stopping takes effect at the next suspension: the rest of the current step still runs, but the
// routine is not resumed after it.
TEST_F(RoutineTest, ARoutineStoppingItsOwnNameFinishesItsStep) {
  r->StartCoroutine("Self", r->StopsItself());
  Step(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"before", "still in this step"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingDoesNot) {
  r->StartCoroutine("F", r->Frames(3));
  r->SetEnabled(false);
  Step();
  // One line from the start and one from the step taken while the component was disabled.
  EXPECT_EQ(g_log.size(), 2u);
  Obj("R").SetActive(false);
  Step(3);
  EXPECT_EQ(g_log.size(), 2u);
  // Starting on an inactive object starts nothing.
  EXPECT_FALSE(r->StartCoroutine("F", r->Frames(1)));
}

// The exception is caught and turned into an event named by component type and routine name; the
// routine beside it still runs to its end.
TEST_F(RoutineTest, AFailureEndsOnlyThatRoutine) {
  r->StartCoroutine("Bad", r->Failing());
  r->StartCoroutine("F", r->Frames(2));
  Step(3);
  EXPECT_TRUE(HasEvent("^error Runner.Bad: missing object: 'X'$"));
  EXPECT_EQ(g_log.back(), "1:done");
}

// 0.1 s is 6 frames of 1/60 s, so the call falls in frame 6. CancelInvoke without a name drops
// what q has pending and leaves r's call alone.
TEST_F(RoutineTest, InvokeRunsOnceAfterItsDelayAndCancelStopsIt) {
  r->Invoke("Tick", 0.1f);
  Runner* q = Obj("Q").GetComponent<Runner>().get();
  q->Invoke("Tick", 0.1f);
  q->CancelInvoke();
  RunFor(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"6:tick"}));
  r->Invoke("Nope", 0);
  Step(2);
  EXPECT_TRUE(HasEvent("^error Runner.Nope: 'Nope' is not a registered method"));
}

// Only the line from the start itself remains: the object goes before a second "frame" can be
// logged, and the call due at 0.05 s (frame 3) is dropped with it.
TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndInvokes) {
  r->StartCoroutine("F", r->Frames(5));
  r->Invoke("Tick", 0.05f);
  Destroy(&Obj("R"));
  RunFor(0.5);
  EXPECT_EQ(g_log, (std::vector<std::string>{"0:frame"}));
}

// All start in frame 0, so the waits end in frames 0.25 * 60 = 15, 0.5 * 60 = 30 and 0.75 * 60 =
// 45. E would have ended in frame 36 but is stopped by its handle. The short routines finish
// first, so that the remaining ones must keep their own times while entries around them disappear.
TEST_F(RoutineTest, RoutinesKeepTheirOwnTimesWhileOthersEndAroundThem) {
  Runner* q = Obj("Q").GetComponent<Runner>().get();
  r->StartCoroutine("Short", r->Frames(1));
  r->StartCoroutine("A", r->WaitQuietly(0.5, "a"));
  q->StartCoroutine("Short", q->Frames(2));
  RoutineHandle c = q->StartCoroutine("C", q->WaitQuietly(0.25, "c"));
  RoutineHandle e = r->StartCoroutine("E", r->WaitQuietly(0.6, "e"));
  r->StartCoroutine("D", r->WaitQuietly(0.75, "d"));
  Step(5);  // the short ones end and are freed
  g_log.clear();
  EXPECT_TRUE(e.running());
  r->StopCoroutine(e);
  EXPECT_FALSE(e.running());
  EXPECT_TRUE(c.running());
  Step(60);
  EXPECT_EQ(g_log, (std::vector<std::string>{"15:c", "30:a", "45:d"}));
  EXPECT_FALSE(c.running());
}

// Both components have a call of the same name pending. Cancelling r's leaves q's, which is due at
// 0.2 * 60 = frame 12.
TEST_F(RoutineTest, InvocationsAreCancelledPerComponent) {
  Runner* q = Obj("Q").GetComponent<Runner>().get();
  r->Invoke("Tick", 0.1f);
  q->Invoke("Tick", 0.2f);
  r->CancelInvoke("Tick");
  EXPECT_FALSE(r->IsInvoking("Tick"));
  EXPECT_TRUE(q->IsInvoking("Tick"));
  RunFor(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"12:tick"}));
  EXPECT_FALSE(q->IsInvoking("Tick"));
}

TEST_F(RoutineTest, AnEndOfFrameWaitStartedAndEndedInOneDestructionStepNeverResumes) {
  Runner* q = Obj("Q").GetComponent<Runner>().get();
  Ref<Handoff> h = Obj("R").AddComponent<Handoff>();
  h->partner = q;
  // The handoff's OnDestroy starts the wait and destroys its owner in one go. EndOfFrames logs
  // only after its first wait, so an empty log proves it was never resumed.
  Destroy(h.get());
  Step(3);
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(Obj("Q").GetComponent<Runner>());
}

class SceneLoadTest : public EngineTest {};

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  std::string dir = dir_.path() + "/content";
  std::filesystem::create_directories(dir + "/scenes");
  auto write = [&](const std::string& f, const std::string& text) {
    std::ofstream(dir + "/scenes/" + f) << text;
  };
  write("build.json", R"({"scenes": [{"name": "One", "file": "one.json"}, {"name": "Two", "file": "two.json"}]})");
  write("one.json", R"({"format": 1, "objects": [{"name": "A"}]})");
  write("two.json", R"({"format": 1, "objects": [{"name": "B"}]})");
  auto s = settings_;
  s.contentRoot = dir;
  // Five steps are more than the three load frames, so the 0.9 below comes from the hold and not
  // from a load still under way.
  s.sceneLoadFrames = 3;
  Restart(s);
  // The build list is what scene names are looked up in, so the files must be written first.
  // "Three" is not listed and gives no operation, only an error event.
  engine().LoadBuildList();
  SceneManager::LoadScene("One");
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
  auto op = SceneManager::LoadSceneAsync("Two");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(GameObject::Find("A"));
  // Once allowed, a single step is enough to swap the scenes: A is gone and B is there.
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(GameObject::Find("A"));
  EXPECT_TRUE(GameObject::Find("B"));
  EXPECT_EQ(EventsOf({"scene"}), (std::vector<std::string>{"scene One", "scene Two"}));
  EXPECT_FALSE(SceneManager::LoadSceneAsync("Three"));
  EXPECT_TRUE(HasEvent("^error SceneManager.LoadSceneAsync: Scene 'Three'"));
}

}  // namespace
