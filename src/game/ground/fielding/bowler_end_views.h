#pragma once
// The bowler's-end fielder's calls to the umpires and cameras on the ground: his no-ball
// signals are the main umpire's signalling view, and the third umpire's pending decision is
// seen on the big screen through the overview camera. His run-out decisions are shown by the
// umpires' own watch of his state.
#include "game/ground/fielding/bowler_end_fielder.h"

namespace crease {

class Broadcast;

class BowlerEndViews : public BowlerEndCalls {
 public:
  explicit BowlerEndViews(Broadcast& broadcast) : broadcast_(broadcast) {}

  void PlayMainUmpire(const std::string& clip, bool crossFade) override;
  void ShowThirdUmpireDecisionView() override;

 private:
  Broadcast& broadcast_;
};

}  // namespace crease
