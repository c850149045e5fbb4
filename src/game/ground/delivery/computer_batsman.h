#pragma once
// The computer batsman's decision at the release: a direction and whether to loft, from where
// the ball will cross the batting crease, its length, the bowler's kind and the situation.
#include <string>

#include "engine/random.h"
#include "game/ground/delivery/stroke_choice.h"

namespace crease {

// The ring whose fielders the computer counts when the field is crowded.
inline constexpr float kCrowdedFieldRadius = 45;

struct ComputerBattingSituation {
  float creaseX = 0;           // x of the predicted crease crossing
  float spotLength = 0;        // L
  std::string batsmanHand;     // "right" / "left" (anything else: no direction)
  std::string bowlerType;
  bool lineFreeHit = false;
  float reqRunRate = 0;
  std::string difficulty;      // "easy", "medium", "hard"
  int fieldersInsideRing = 0;  // fielders within kCrowdedFieldRadius of the centre
  int batsmanRating = 50;      // 0 to 100
  int oversLeft = 20, oversInInnings = 20;
  int wicketsLost = 0;
  bool newPartnership = false; // a wicket fell within the last two overs of his partnership
  bool chasing = false;        // reqRunRate is the chase's required rate
};

// The chance that the computer batsman lofts this ball: a platform through the middle
// overs, a surge at the death, caution after quick wickets or with the tail in, more from a
// better batsman, and in a chase what the required rate asks.
float LoftChance(const ComputerBattingSituation& s);

bool ComputerLofts(const ComputerBattingSituation& s, engine::Random& random);
DirectionFlags ComputerDirection(const ComputerBattingSituation& s, engine::Random& random);
// Both, in that order of draws: the flags a player would have pressed.
DirectionFlags GetComputerBattingKeyInput(const ComputerBattingSituation& s,
                                          engine::Random& random);

}  // namespace crease
