#pragma once
// The ground as a spectator hears it: bat on ball by how well the stroke met it, the ball on
// the pads and on the stumps with the bails, the umpire's calls, and the crowd, murmuring
// through the match and swelling at a boundary, a wicket or a ball that beats the bat.
// It watches the ground once a frame after the ground's own step and plays what changed on
// the platform's audio, so the sounds fall in the frame of their event; it never changes
// what the ground does. A replay is watched in silence.
#include <string>

#include "engine/audio/audio.h"
#include "engine/time/frame_loop.h"
#include "game/ground/delivery/ground_controller.h"

namespace crease {

class GroundFielding;

// The sound of the bat meeting the ball: "BatEdge" off an edge, "Bat" from the middle of a
// stroke played in time, "BatMistimed" from one played this late or later.
inline constexpr float kMistimedLateness = 0.03f;  // seconds
std::string BatSound(const DeliveryOutcome& outcome, const Launch& launch);

// The sound of an umpire's signal or decision: his call, or the crowd's answer to it; empty
// for the signals that make neither.
std::string UmpireSignalSound(const std::string& clip);

class GroundSounds {
 public:
  // Everything must outlive this object; `fielding` may be null (the nets without fielders).
  // The crowd's murmur starts with the first frame.
  GroundSounds(engine::Audio& audio, engine::FrameLoop& loop, const GroundController& ground,
               GroundFielding* fielding);
  ~GroundSounds();
  GroundSounds(const GroundSounds&) = delete;
  GroundSounds& operator=(const GroundSounds&) = delete;

 private:
  struct BallHeard {
    bool contact = false, beaten = false, boundary = false, cheered = false, reported = false;
    size_t signals = 0;
  };
  void Frame();
  void Cheer(float volume = 1.0f);

  engine::Audio& audio_;
  engine::FrameLoop& loop_;
  const GroundController& ground_;
  GroundFielding* fielding_;
  engine::SystemId system_;
  bool crowdStarted_ = false;
  int ball_ = -1;
  double ballStart_ = -1;
  BallHeard heard_;
};

}  // namespace crease
