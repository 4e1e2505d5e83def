/*
 * Reads the "animations" asset section into FrameAnimation objects and adds them to the asset set.
 * A static initialiser registers ParseAnimations for the section, and small helpers check names,
 * keys and frame numbers. The checks count on ctx.Fail not returning, since the values are used
 * right after them. Frames are read before sequences and events, because both are checked against
 * the frame count.
 */
#include "platform/anim/frame_animation.h"

#include <memory>

#include "platform/assets/loader.h"

namespace eng {

// Compares names exactly and returns the first match. The parser also uses the -1 result to tell
// that a sequence name is still free.
int FrameAnimation::SequenceIndex(const std::string& sequenceName) const {
  for (size_t i = 0; i < sequences.size(); ++i)
    if (sequences[i].name == sequenceName) return static_cast<int>(i);
  return -1;
}

namespace {

// Stops on a misspelled key, such as "framerate" for "frameRate", which would otherwise be ignored
// and leave the default in force.
void OnlyKeys(const Json& obj, std::initializer_list<const char*> allowed, LoadContext& ctx) {
  for (auto& [k, v] : obj.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || k == a;
    if (!ok) ctx.Fail("unknown key '" + k + "'");
  }
}

std::string NameOf(const Json& v, LoadContext& ctx, const char* what) {
  if (!v.is_object() || !v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty())
    ctx.Fail(std::string(what) + " needs a name");
  return v["name"].get<std::string>();
}

// Frame numbers start at 1: with 8 frames, 1 and 8 pass while 0 and 9 fail. A number written as
// 2.0 is refused, as it is not an integer.
int FrameNumber(const Json& v, const char* key, int frameCount, LoadContext& ctx) {
  if (!v.contains(key) || !v[key].is_number_integer())
    ctx.Fail(std::string("'") + key + "' must be a frame number");
  int n = v[key].get<int>();
  if (n < 1 || n > frameCount)
    ctx.Fail(std::string("'") + key + "' is " + std::to_string(n) + ", outside the frames 1 to " +
             std::to_string(frameCount));
  return n;
}

void ParseAnimations(const Json& section, LoadContext& ctx, AssetSet& into) {
  if (!section.is_array()) ctx.Fail("expected a list");
  for (auto& a : section) {
    auto anim = std::make_shared<FrameAnimation>();
    anim->name = NameOf(a, ctx, "an animation");
    ctx.path = "animations/" + anim->name;
    OnlyKeys(a, {"name", "frameRate", "frames", "sequences", "events"}, ctx);
    if (into.Find<FrameAnimation>(anim->name)) ctx.Fail("a second animation of that name");
    // The rate is optional; without it the animation keeps the default of FrameAnimation.
    if (a.contains("frameRate")) {
      if (!a["frameRate"].is_number() || a["frameRate"].get<float>() <= 0)
        ctx.Fail("frameRate must be positive");
      anim->frameRate = a["frameRate"].get<float>();
    }
    if (!a.contains("frames") || !a["frames"].is_array() || a["frames"].empty())
      ctx.Fail("frames: expected a list of sprite names");
    for (auto& f : a["frames"]) {
      if (!f.is_string()) ctx.Fail("frames: expected a list of sprite names");
      anim->frames.push_back(f.get<std::string>());
    }
    // Kept because the loops below overwrite ctx.path for each sequence and event.
    const std::string base = ctx.path;
    if (a.contains("sequences")) {
      if (!a["sequences"].is_array()) ctx.Fail("sequences: expected a list");
      for (auto& s : a["sequences"]) {
        ctx.path = base + "/sequences";
        FrameSequence seq;
        seq.name = NameOf(s, ctx, "a sequence");
        ctx.path = base + "/sequences/" + seq.name;
        OnlyKeys(s, {"name", "start", "end"}, ctx);
        if (anim->SequenceIndex(seq.name) >= 0) ctx.Fail("a second sequence of that name");
        seq.start = FrameNumber(s, "start", anim->frameCount(), ctx);
        seq.end = FrameNumber(s, "end", anim->frameCount(), ctx);
        // Equal start and end are allowed and give a sequence of one frame.
        if (seq.end < seq.start) ctx.Fail("the sequence ends before it starts");
        anim->sequences.push_back(seq);
      }
    }
    if (a.contains("events")) {
      if (!a["events"].is_array()) ctx.Fail("events: expected a list");
      // Events are not tested for repeated names, so one name can occur on several frames. As
      // names may repeat, the path uses the position in the list.
      for (size_t i = 0; i < a["events"].size(); ++i) {
        const Json& ev = a["events"][i];
        ctx.path = base + "/events[" + std::to_string(i) + "]";
        FrameEvent e;
        e.name = NameOf(ev, ctx, "an event");
        OnlyKeys(ev, {"frame", "name"}, ctx);
        e.frame = FrameNumber(ev, "frame", anim->frameCount(), ctx);
        anim->events.push_back(e);
      }
    }
    // Back to the section's path, so that a missing name in the next entry is not reported under
    // this animation.
    ctx.path = "animations";
    into.Add(anim);
  }
}

// Registers the section as a side effect of initialising a constant, so no other code has to call
// it; the value itself carries no information.
const bool kSection = [] {
  RegisterAssetSection("animations", ParseAnimations);
  return true;
}();

}  // namespace
}  // namespace eng
