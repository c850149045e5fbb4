#pragma once
// Nets: deliveries bowled one after another on the ground with nobody in the field, each
// played to its end, with a line per ball and totals. The `crease nets` command and the
// statistical tests run this same code.
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/ground/delivery/ground_controller.h"

namespace crease {

struct NetsOptions {
  int balls = 6;
  std::string bowler = "fast";        // "fast", "medium", "spin"
  std::string hand = "right";         // bowling arm
  std::string batsman = "computer";   // "computer", "bot", "leave"
  std::string battingHand = "right";
  std::string bowling = "computer";   // "computer" or "bot" (the player's bowling bot)
  float skill = 0.7f;                 // the bots' skill, 0 to 1
  uint64_t seed = 1;
  std::string assetsDir;              // empty: the shipped assets
  // Puts a fielding side on the ground (null: nobody in the field). It is made once, after
  // the player's bots are on the input; it may put its own source in front of them.
  std::function<std::unique_ptr<FieldingHook>(GroundController&, engine::Input&, engine::InputSource*)>
      fielding;
  // Puts the action replay on the ground (null: none, every ball reports as it ends). It is
  // made once, after the fielding side, and goes in front of the input.
  std::function<std::unique_ptr<ReplayHook>(GroundController&, engine::FrameLoop&, engine::Input&, FieldingHook*)>
      replay;
  // With a replay on the ground: the balls that get one are replayed (true) or have their
  // replay skipped at once (false), as a match with replays on or off does.
  bool replays = true;
  // Not 0: every replay is skipped after a number of frames drawn from this seed and the
  // ball (up to 1200), or ends by itself first.
  uint64_t replaySkipSeed = 0;
  // The room's ball for each ball number (an online race), or none: the computer chooses.
  std::function<std::optional<RoomBall>(int ball)> roomBall;
};

struct NetsTotals {
  int balls = 0, legal = 0, wides = 0, oversteps = 0;
  std::map<std::string, int> met;   // "bat", "pads", "stumps", "nothing"
  std::map<std::string, int> ends;  // by end
  int runsOffBat = 0, extras = 0, wickets = 0;
  int undecided = 0;
  int reports = 0;                      // reports the ground made, all balls
  int replays = 0, replayDivergences = 0;
  int replayFrames = 0;                 // frames the replays took
  int busyAfterReplay = 0;              // replays after which the ground was not idle
};

struct NetsResult {
  std::vector<DeliveryOutcome> balls;
  NetsTotals totals;
};

// AssetError and friends when the ground does not load.
NetsResult RunNets(const NetsOptions& options);
std::string FormatNetsText(const NetsResult& result);
std::string FormatNetsJson(const NetsResult& result);

}  // namespace crease
