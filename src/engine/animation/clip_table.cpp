/*
 * Turns JSON clip descriptions into a table that can be searched by name, and interpolates track
 * positions at a given time. Both entry points go through Build, which reads one clip at a time
 * with ReadClip and passes it to Add, where frame numbers become seconds and events are put in
 * order. Faults found while reading carry a JSON path as AssetError; Add and Require throw
 * AnimationError, which knows only the clip.
 */
#include "engine/animation/clip_table.h"

#include <algorithm>

#include "engine/asset_reader.h"

namespace engine {

// Works in frames rather than seconds: with keys at frames 0 and 10, time 0.2 is frame 5, so the
// result lies halfway between the two positions.
Vec3 ClipTrack::Sample(float time) const {
  if (keys.empty()) return {};
  const float frame = time * kClipFramesPerSecond;
  if (frame <= keys.front().frame) return keys.front().position;
  if (frame >= keys.back().frame) return keys.back().position;
  // Finds the first key strictly after the frame. The two returns above keep a frame between the
  // first and last key here, so next has a predecessor and a.frame <= frame < b.frame keeps the
  // divisor above zero.
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](float f, const TrackKey& k) { return f < k.frame; });
  const TrackKey& b = *next;
  const TrackKey& a = *(next - 1);
  return Lerp(a.position, b.position, (frame - a.frame) / (b.frame - a.frame));
}

const ClipTrack* Clip::FindTrack(std::string_view name) const {
  for (const ClipTrack& t : tracks)
    if (t.name == name) return &t;
  return nullptr;
}

void ClipTable::Add(Clip clip) {
  if (clip.name.empty()) throw AnimationError("a clip needs a name");
  // Written as a negation so that NaN is refused along with zero and negative lengths.
  if (!(clip.frames > 0)) throw AnimationError("clip '" + clip.name + "' has no length");
  if (index_.contains(clip.name)) throw AnimationError("duplicate clip '" + clip.name + "'");
  // Length and event times are derived here whatever the caller set: 90 frames give 3.6 seconds.
  clip.length = FrameTime(clip.frames);
  for (ClipEvent& e : clip.events) e.time = FrameTime(e.frame);
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.frame < b.frame; });
  // The index entry comes first because the move below empties clip.name; size() is the position
  // the clip is about to take.
  index_.emplace(clip.name, static_cast<int>(clips_.size()));
  clips_.push_back(std::move(clip));
}

const Clip* ClipTable::Find(std::string_view name) const {
  const int i = IndexOf(name);
  // Points into the vector, so a later Add that reallocates it leaves the pointer dangling.
  return i < 0 ? nullptr : &clips_[i];
}

const Clip& ClipTable::Require(std::string_view name) const {
  if (const Clip* c = Find(name)) return *c;
  throw AnimationError("unknown clip '" + std::string(name) + "'");
}

int ClipTable::IndexOf(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

namespace {

using Json = AssetReader::Json;

Clip ReadClip(const AssetReader& in, const Json& c, const std::string& at) {
  in.ExpectObject(c, at, {"name", "frames", "wrap", "events", "tracks"});
  Clip clip;
  clip.name = in.String(c, "name", at);
  if (clip.name.empty()) in.Fail(at + "/name", "a clip needs a name");
  clip.frames = in.Number(c, "frames", at);
  if (!(clip.frames > 0)) in.Fail(at + "/frames", "expected a length of more than 0 frames");
  const std::string wrap = in.String(c, "wrap", at, "once");
  if (wrap == "once") clip.wrap = WrapMode::Once;
  else if (wrap == "loop") clip.wrap = WrapMode::Loop;
  else if (wrap == "clamp") clip.wrap = WrapMode::Clamp;
  else in.Fail(at + "/wrap", "expected \"once\", \"loop\" or \"clamp\"");

  // Captures clip by reference and needs clip.frames already read. Both ends are allowed, so a
  // 90-frame clip accepts frames 0 and 90.
  auto frameIn = [&](const Json& o, const std::string& here) {
    const float f = in.Number(o, "frame", here);
    if (f < 0 || f > clip.frames)
      in.Fail(here + "/frame", "frame outside the clip (0 to " + Json(clip.frames).dump() + ")");
    return f;
  };
  const Json& events = in.Array(c, "events", at);
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string here = at + "/events/" + std::to_string(i);
    in.ExpectObject(events[i], here, {"frame", "name"});
    ClipEvent e;
    e.frame = frameIn(events[i], here);
    e.name = in.String(events[i], "name", here);
    if (e.name.empty()) in.Fail(here + "/name", "an event needs a name");
    clip.events.push_back(std::move(e));
  }
  if (auto t = c.find("tracks"); t != c.end()) {
    if (!t->is_object()) in.Fail(at + "/tracks", "expected an object of name: [keys]");
    for (const auto& [name, keys] : t->items()) {
      const std::string here = at + "/tracks/" + name;
      if (!keys.is_array() || keys.empty()) in.Fail(here, "expected a list of keys");
      ClipTrack track;
      track.name = name;
      for (size_t i = 0; i < keys.size(); ++i) {
        const std::string key = here + "/" + std::to_string(i);
        in.ExpectObject(keys[i], key, {"frame", "position"});
        TrackKey k{frameIn(keys[i], key), in.Vector(keys[i], "position", key)};
        // Equal frames are refused too, since Sample divides by the distance between neighbouring
        // keys.
        if (!track.keys.empty() && k.frame <= track.keys.back().frame)
          in.Fail(key + "/frame", "keys must come in increasing frame order");
        track.keys.push_back(k);
      }
      clip.tracks.push_back(std::move(track));
    }
  }
  return clip;
}

ClipTable Build(const AssetReader& in, const Json& root) {
  in.ExpectObject(root, "", {"clips"});
  ClipTable table;
  const Json& clips = in.Array(root, "clips", "");
  for (size_t i = 0; i < clips.size(); ++i) {
    const std::string at = "/clips/" + std::to_string(i);
    Clip clip = ReadClip(in, clips[i], at);
    // Add would also refuse the duplicate, but checking first gives an error with the file and
    // JSON path.
    if (table.Find(clip.name)) in.Fail(at + "/name", "duplicate clip '" + clip.name + "'");
    table.Add(std::move(clip));
  }
  return table;
}

}  // namespace

ClipTable ClipTable::LoadFile(const std::string& path) {
  return Build(AssetReader(path), AssetReader::ParseFile(path));
}

ClipTable ClipTable::Parse(const std::string& text, const std::string& source) {
  AssetReader in(source);
  return Build(in, in.ParseText(text));
}

}  // namespace engine
