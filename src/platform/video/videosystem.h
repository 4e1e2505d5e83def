#pragma once
// VideoSystem: advances every video player in frame step 5 and holds the video catalogue, the
// demo content's list of video files with their lengths. The catalogue is read on first use
// from "<contentRoot>/videos/videos.json":
//
//   {"videos": [{"name": "qv_b_eng_intro.mp4", "length": 4.0}, ...]}   (length in seconds)
//
// A missing or damaged catalogue is reported once (an `error` trace line) and reads as empty, so
// every open fails with the player's error event. Tests may set the catalogue from code.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref_list.h"
#include "platform/core/object.h"

namespace eng {

class VideoPlayer;

class VideoSystem : public FrameSystem {
 public:
  static constexpr Slot kSlot = Slot::Video;

  void Tick(double dt) override;
  // Drops the players that are gone; live ones (kept across scenes) go on.
  void Reset() override;

  void Add(VideoPlayer* player);
  void Remove(VideoPlayer* player);

  // Replaces the catalogue (the file is then never read).
  void SetCatalogue(std::map<std::string, double> lengths);
  // Reads a catalogue file; throws ContentError naming the file and the entry.
  static std::map<std::string, double> ReadCatalogue(const std::string& file);
  // The length in seconds of a video file, if the catalogue has it.
  std::optional<double> FindLength(const std::string& name);

 private:
  void ensureCatalogue();

  RefList<VideoPlayer> players_;
  std::map<std::string, double> catalogue_;
  bool catalogueReady_ = false;
};

}  // namespace eng
