/*
 * Checks the table that turns each way a ball can end into the report sent for it, with the
 * no-balls and wides added beside it. One set of values goes through ReportFor for every listed
 * ending, and EndName is then checked on endings that share a plain name.
 */
#include "game/ground/fielding/fielding_reports.h"

#include <gtest/gtest.h>

namespace crease {
namespace {

TEST(FieldingReports, ArgumentsOfTheEndings) {
  // The ids differ so that a swapped argument shows up. Run-outs must name batsmanOut (5), while
  // bowled, caught and stumped name the striker (4). Likewise runs is 2 and savedRuns 1: a not-out
  // after a replay reports the 1, a gathered return the 2.
  ReportValues v;
  v.runs = 2;
  v.savedRuns = 1;
  v.striker = 4;
  v.bowler = 9;
  v.batsmanOut = 5;
  v.catcher = 7;
  using E = FieldingEnding;
  const struct {
    E ending;
    BallReport report;
    int noBalls, wides;
  } cases[] = {
      {E::Catch, {1, 1, 0, 0, 4, 1, 3, 9, 7, 4, false}, 0, 0},
      {E::CatchOnFreeHit, {1, 1, 0, 0, 4, 0, 0, 9, 7, 4, false}, 0, 0},
      {E::Bowled, {1, 1, 0, 0, 4, 1, 1, 9, 0, 4, false}, 0, 0},
      {E::BowledOnOverstep, {0, 1, 0, 1, 4, 0, 0, 9, 0, 4, false}, 1, 0},
      {E::Wide, {0, 0, 0, 1, 4, 0, 0, 9, 0, 0, false}, 0, 1},
      {E::CaughtBehind, {1, 1, 2, 0, 4, 1, 5, 9, 0, 4, false}, 0, 0},
      {E::StumpedOffWide, {0, 0, 0, 1, 4, 1, 6, 9, 0, 4, false}, 0, 1},
      {E::RunOutKeeperEnd, {1, 1, 2, 0, 4, 1, 4, 9, 0, 5, false}, 0, 0},
      {E::RunOutBowlerEnd, {1, 1, 2, 0, 4, 1, 4, 9, 1, 5, false}, 0, 0},
      {E::RunOutOnOverstep, {0, 1, 2, 1, 4, 1, 4, 9, 0, 5, false}, 1, 0},
      {E::NotOutAfterReplay, {1, 1, 1, 0, 4, 0, 0, 9, 0, 0, false}, 0, 0},
      {E::NotOutAfterReplayOnOverstep, {0, 1, 1, 1, 4, 0, 0, 9, 0, 0, false}, 1, 0},
      {E::ReferralTurnedDown, {1, 1, 1, 0, 4, 0, 0, 9, 0, 0, false}, 0, 0},
      {E::ReturnGathered, {1, 1, 2, 0, 4, 0, 0, 9, 0, 0, false}, 0, 0},
      {E::DefenceGathered, {1, 1, 0, 0, 4, 0, 0, 9, 0, 0, false}, 0, 0},
  };
  for (const auto& c : cases) {
    FieldingReport r = ReportFor(c.ending, v);
    EXPECT_EQ(r.report, c.report) << static_cast<int>(c.ending);
    EXPECT_EQ(r.noBallsAdded, c.noBalls) << static_cast<int>(c.ending);
    EXPECT_EQ(r.widesAdded, c.wides) << static_cast<int>(c.ending);
  }
  EXPECT_EQ(EndName(E::CaughtBehind), "caught behind");
  EXPECT_EQ(EndName(E::RunOutOnOverstep), "run out");
  EXPECT_EQ(EndName(E::StumpedOffWide), "stumped");
  EXPECT_EQ(EndName(E::ReturnGathered), "runs");
}

}  // namespace
}  // namespace crease
