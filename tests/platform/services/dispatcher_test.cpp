// The main-thread dispatcher: one runner kept across scenes, routines started on it in the
// next Update, a request without a runner dropped, a new run starting with none.
#include "platform/services/dispatcher.h"

#include <gtest/gtest.h>

#include "platform/core/gameobject.h"
#include "support/fixture.h"

namespace {

using eng::MainThreadDispatcher;

// Notes the engine time at which the wait ended. The vector belongs to the fixture and is reached
// by pointer, so it must outlive the routine.
eng::Routine WaitThenNote(double seconds, std::vector<double>* at) {
  co_await eng::Seconds(seconds);
  at->push_back(eng::Engine::Current().time());
}

eng::Routine NoteNow(std::vector<double>* at) {
  at->push_back(eng::Engine::Current().time());
  // Nothing is awaited here; this statement is what makes the function a coroutine at all.
  co_return;
}

// Queues a second routine from inside its first step.
eng::Routine QueueAnother(std::vector<double>* at) {
  at->push_back(eng::Engine::Current().time());
  MainThreadDispatcher::Enqueue(NoteNow(at));
  co_return;
}

class DispatcherTest : public testing_support::EngineTest {
 protected:
  DispatcherTest() { LoadSceneText(R"([{"name": "Page"}])", "Book"); }
  std::vector<double> at;
};

// A second Init adds nothing: the kept scene has one root object before and after the change of
// scene.
TEST_F(DispatcherTest, InitMakesOneRunnerKeptAcrossScenes) {
  EXPECT_FALSE(MainThreadDispatcher::Exists());
  MainThreadDispatcher::Init();
  MainThreadDispatcher::Init();
  ASSERT_TRUE(MainThreadDispatcher::Exists());
  EXPECT_EQ(engine().keptScene().liveRoots().size(), 1u);
  LoadSceneText("[]", "Next");
  Step();
  EXPECT_TRUE(MainThreadDispatcher::Exists());
  EXPECT_EQ(engine().keptScene().liveRoots().size(), 1u);
}

// A dropped request is not held for later either: making the runner afterwards does not bring it
// back.
TEST_F(DispatcherTest, WithoutARunnerARequestIsDropped) {
  EXPECT_FALSE(MainThreadDispatcher::Enqueue(WaitThenNote(0, &at)));
  EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
  MainThreadDispatcher::Init();
  RunFor(1);
  EXPECT_TRUE(at.empty());
}

TEST_F(DispatcherTest, ARoutineStartsInTheNextUpdateAndOutlivesTheSceneThatQueuedIt) {
  MainThreadDispatcher::Init();
  Step();
  double queuedAt = engine().time();
  ASSERT_TRUE(MainThreadDispatcher::Enqueue(WaitThenNote(0.5, &at)));
  EXPECT_EQ(MainThreadDispatcher::Pending(), 1u);
  Step();
  EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
  // The scene goes away; the routine runs on.
  LoadSceneText("[]", "Next");
  RunFor(1);
  ASSERT_EQ(at.size(), 1u);
  // The wait ends in the first frame at or past the due time, so up to one frame of lateness is
  // allowed, with a little room for rounding.
  EXPECT_NEAR(at[0], queuedAt + 0.5, engine().deltaTime() * 1.01);
}

// The runner takes only what was queued before its Update began. Were the queue drained until
// empty, both notes would carry the same time and nothing would be pending after the first step.
TEST_F(DispatcherTest, WhatARoutineQueuesWhileItStartsWaitsForTheNextFrame) {
  MainThreadDispatcher::Init();
  MainThreadDispatcher::Enqueue(QueueAnother(&at));
  Step();
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(MainThreadDispatcher::Pending(), 1u);
  Step();
  ASSERT_EQ(at.size(), 2u);
  EXPECT_DOUBLE_EQ(at[1] - at[0], engine().deltaTime());
}

// The request is still waiting when the run ends; the new run has neither the runner nor the
// request, so the routine's note is never written.
TEST_F(DispatcherTest, ANewRunStartsWithoutARunnerOrQueue) {
  MainThreadDispatcher::Init();
  MainThreadDispatcher::Enqueue(WaitThenNote(0, &at));
  Restart();
  EXPECT_FALSE(MainThreadDispatcher::Exists());
  EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
  LoadSceneText("[]");
  RunFor(0.5);
  EXPECT_TRUE(at.empty());
}

}  // namespace
