#pragma once
// The clip table of a figure's animations (JSON, in assets/animation/):
//   { "clips": [
//       { "name": "bt6CoverDrive",            (required, unique)
//         "frames": 90,                       (length in frames at 25 per second; > 0)
//         "wrap": "once" | "loop" | "clamp",  (default "once")
//         "events": [ { "frame": 30, "name": "BatMeetsBall" } ],
//         "tracks": { "bat": [ { "frame": 0, "position": [x, y, z] }, ... ] } } ] }
// Events and keys lie within the clip; a track's keys come in increasing frame order. A track
// is sampled at any time by straight-line interpolation between its keys and holds its first
// and last key outside them.
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/vec3.h"

namespace engine {

inline constexpr float kClipFramesPerSecond = 25.0f;
// The clip time of a frame: frame x 0.04 s.
constexpr float FrameTime(float frame) { return frame / kClipFramesPerSecond; }

// An unknown clip name, or a clip that cannot be used.
class AnimationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class WrapMode {
  Once,   // stops at its end (or its start when playing backwards) and holds that pose
  Loop,   // starts again at the other end
  Clamp,  // holds its end pose and counts as playing until something else plays
};

struct ClipEvent {
  float frame = 0;
  float time = 0;  // FrameTime(frame)
  std::string name;
};

struct TrackKey {
  float frame = 0;
  Vec3 position;
};

struct ClipTrack {
  std::string name;
  std::vector<TrackKey> keys;  // at least one, frames increasing
  Vec3 Sample(float time) const;
};

struct Clip {
  std::string name;
  float frames = 1;
  float length = FrameTime(1);  // seconds
  WrapMode wrap = WrapMode::Once;
  std::vector<ClipEvent> events;  // by frame, file order among equal frames
  std::vector<ClipTrack> tracks;
  const ClipTrack* FindTrack(std::string_view name) const;
};

class ClipTable {
 public:
  // AssetError (engine/asset_reader.h) naming the file and the JSON path of any fault.
  static ClipTable LoadFile(const std::string& path);
  static ClipTable Parse(const std::string& text, const std::string& source);

  // AnimationError for a duplicate name or a clip with no length.
  void Add(Clip clip);
  const Clip* Find(std::string_view name) const;
  // AnimationError naming the clip when there is none of that name.
  const Clip& Require(std::string_view name) const;
  int IndexOf(std::string_view name) const;  // -1 when missing
  size_t size() const { return clips_.size(); }
  const Clip& clip(size_t i) const { return clips_[i]; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Clip> clips_;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;
};

}  // namespace engine
