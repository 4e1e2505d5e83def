#pragma once
// FrameAnimation: a sprite-by-sprite animation carried by a content document, in its
// "animations" section:
//
//   "animations": [{ "name": "girl", "frameRate": 30, "frames": ["girl_01", "girl_02", ...],
//                    "sequences": [{"name": "idle_1", "start": 1, "end": 12}, ...],
//                    "events": [{"frame": 6, "name": "step"}] }]
//
// Frames are numbered from 1 to frameCount(); a sequence is an inclusive range of frame
// numbers; an event is raised when its frame is shown. Loading rejects a range or an event
// outside the frames, a duplicate name and any unknown key, naming the file and the path.
#include <string>
#include <vector>

#include "platform/assets/asset.h"

namespace eng {

struct FrameSequence {
  std::string name;
  int start = 1;
  int end = 1;
  int length() const { return end - start + 1; }
};

struct FrameEvent {
  int frame = 1;
  std::string name;
};

class FrameAnimation final : public Asset {
 public:
  float frameRate = 30;
  std::vector<std::string> frames;  // sprite name of frame number i + 1
  std::vector<FrameSequence> sequences;
  std::vector<FrameEvent> events;

  int frameCount() const { return static_cast<int>(frames.size()); }
  // -1 when there is no sequence of that name.
  int SequenceIndex(const std::string& sequenceName) const;
};

}  // namespace eng
