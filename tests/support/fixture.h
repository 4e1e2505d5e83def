#pragma once
// Test fixture: a fresh engine per test, a temporary persistent folder, scenes from small JSON
// texts, and helpers that step simulated time and read the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/assets/loader.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"

namespace testing_support {

// A whole file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// While it lives, a process may write files of at most the given size: a longer write fails
// after its first bytes, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  uint64_t saved_ = 0;
  void (*previous_)(int) = nullptr;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Replaces the engine (a new run over the same persistent folder).
  void Restart(eng::EngineSettings settings);
  void Restart() { Restart(settings_); }
  eng::Engine& engine() { return *engine_; }
  eng::Services& services() { return engine_->services(); }

  // A scene made at once from a document text: {"objects": [...]} (format added).
  eng::Scene& LoadSceneText(const std::string& objectsJson, const std::string& name = "Test");
  static std::shared_ptr<const eng::Prefab> PrefabText(const std::string& documentJson);

  // Frames; while web requests are in flight each frame also waits (up to a frame's length)
  // for the network, so simulated time cannot run away from a real loopback server. With
  // waitForNetwork_ off frames never wait: a peer that stays silent then reaches the web's
  // time-outs at once in real time.
  void Step(int frames = 1);
  void RunFor(double seconds);
  // Runs until a new trace line matches; false when the limit passes first.
  bool RunUntil(const std::string& pattern, double limitSeconds = 30);

  // Trace lines without their time stamps, from the given index (default: all).
  std::vector<std::string> Events(size_t from = 0) const;
  // Trace lines of the given kinds, without time stamps.
  std::vector<std::string> EventsOf(const std::vector<std::string>& kinds, size_t from = 0) const;
  size_t Mark() const { return engine_->trace().lines().size(); }
  bool HasEvent(const std::string& pattern, size_t from = 0) const;

  eng::GameObject& Obj(const std::string& path);

  TempDir dir_;
  bool waitForNetwork_ = true;
  eng::EngineSettings settings_;
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace testing_support
