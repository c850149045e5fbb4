#pragma once
// What one delivery of a match on the ground was, in the terms a scorer writes down: who
// bowled to whom, the runs off the bat, each kind of extra, the boundary and the wicket. The
// match document lists these per innings, the commentary is written from them and
// `crease stats` counts them.
#include <optional>
#include <string>
#include <vector>

#include "game/ground/delivery/ball_report.h"

namespace crease {

struct SimDelivery {
  int innings = 0;        // 0 the first innings, 1 the second
  int over = 0;           // overs completed before this delivery
  int ball = 1;           // the legal ball of the over it is (an extra repeats the number)
  std::string bowler, batsman;
  int runs = 0;           // off the bat
  int wides = 0, noballs = 0, byes = 0, legbyes = 0;
  int boundary = 0;       // 0, 4 or 6 (off the bat)
  std::string wicket;     // "bowled", "lbw", "caught", "caught behind", "run out", "stumped"; empty: none
  std::string fielder;    // the catcher, the keeper who stumped, the fielder at the broken wicket
  std::string playerOut;
  bool freeHit = false;
  bool allRun = false;    // runs off the bat all run, four or more of them
  int Total() const { return runs + wides + noballs + byes + legbyes; }
  bool Legal() const { return wides == 0 && noballs == 0; }
};

// The players' names as the team data gives them, [team][player], before the match shortens
// them for the screens.
using FullNames = std::vector<std::vector<std::string>>;
FullNames CaptureNames();

// The delivery just reported, read before the match model applies the report (the score, the
// strike and the over are still those the ball was bowled at). `offThePads`: the ball met the
// pads first, so what was run off it are leg byes.
SimDelivery RecordDelivery(const FullNames& names, const BallReport& report, bool overstep, bool wide,
                           bool freeHit, bool offThePads);

// One delivery as a line of text for the store (a resumed match keeps the deliveries before
// it), and back; nullopt for a damaged line.
std::string DeliveryLine(const SimDelivery& d);
std::optional<SimDelivery> DeliveryFromLine(const std::string& line);

// "3.2 A Bowler to B Batsman: FOUR".
std::string CommentaryFor(const SimDelivery& d);

// The wicket's word for a report's wicket type.
std::string WicketWord(int wicketType);

}  // namespace crease
