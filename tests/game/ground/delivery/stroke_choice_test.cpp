/*
 * Checks which stroke is picked for a delivery by filling a StrokeSituation by hand, passing it
 * with a seeded random generator to ChooseStroke, and comparing the returned name. A table of
 * cases covers the direction keys, while separate tests vary the striker's position, the random
 * seed and who is batting. The last tests check the sideways measurement behind the line value and
 * the ShotVariables table. The two halves meet in the table test, where each chosen stroke must
 * also have an entry in ShotVariables.
 */
#include "game/ground/delivery/stroke_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/ground/delivery/shot_variables.h"

namespace crease {
namespace {

// Turns each letter into one flag, so the order of letters doesn't matter, "OL" sets both off and
// leg, and an empty string returns the flags as constructed. A letter outside the five is silently
// ignored, so a typo in a row tests a different situation.
DirectionFlags Flags(const std::string& keys) {
  DirectionFlags f;
  for (char k : keys) {
    if (k == 'U') f.up = true;
    if (k == 'D') f.down = true;
    if (k == 'O') f.off = true;
    if (k == 'L') f.leg = true;
    if (k == 'P') f.power = true;
  }
  return f;
}

struct Row {
  const char* keys;
  float L, o;
  const char* kind;
  const char* stroke;
  // Rows that leave this out still check it: the choice must then come back with squareLegGlance
  // unset.
  bool square = false;
};

// One case for every row of the choice, in its order.
const Row kRows[] = {
    {"OU", 13.0f, 0.0f, "fast", "bt6LateCut"},
    {"OU", 14.0f, 0.5f, "fast", "lateCutLowHeight"},
    {"OU", 14.0f, 0.2f, "spin", "reverseSweepSlowBall"},
    {"OU", 14.0f, 0.2f, "fast", "bt6ReverseSweep"},
    {"ODP", 14.0f, 0.65f, "fast", "PitchlineLite_LoftedSquareDrive"},
    {"ODP", 14.0f, 0.45f, "fast", "PitchlineLite_LassoShot"},
    {"ODP", 14.0f, 0.44f, "fast", "loftOffSide"},
    {"OD", 12.9f, 0.5f, "fast", "PitchlineLite_BackFootPunch"},
    {"OD", 13.0f, 0.5f, "fast", "insideOutCoverDrive"},
    {"OD", 14.0f, 0.3f, "fast", "bt6CoverDrive"},
    {"LUP", 15.0f, 0.0f, "fast", "PitchlineLite_Paddlescoop"},
    {"LU", 15.0f, 0.5f, "fast", "PitchlineLite_Switchflick_Shot"},
    {"LU", 14.0f, 0.0f, "medium", "PitchlineLite_LegGlanceNew"},
    {"LUP", 15.5f, 0.0f, "medium", "legGlanceYorkerLength"},
    {"LU", 15.5f, 0.0f, "medium", "PitchlineLite_YorkerLegGlanceNew"},
    {"LUP", 14.0f, 0.0f, "medium", "bt6LegGlance"},
    {"LUP", 14.0f, 0.0f, "spin", "bt6LegGlance"},  // no row for it: the medium bowler's glance
    {"LDP", 15.8f, 0.0f, "fast", "PitchlineLite_HelicopterShot"},
    {"LDP", 15.7f, 0.0f, "fast", "loftLegSide"},
    {"LD", 13.1f, 0.0f, "fast", "bt6OnDrive"},
    {"LD", 13.0f, 0.0f, "spin", "runDownOnDrive"},
    {"LD", 13.0f, 0.0f, "fast", "backFootOnDrive"},
    {"LP", 15.1f, 0.0f, "spin", "lowHookShot"},
    {"L", 14.0f, 0.6f, "fast", "powerfulSweepShot"},
    {"L", 12.9f, 0.0f, "fast", "lowPullShot"},
    {"L", 15.0f, 0.0f, "fast", "legGlanceYorkerLength", true},
    {"L", 14.0f, 0.0f, "fast", "bt6LegGlance", true},
    {"OL", 14.0f, 0.0f, "fast", "bt6LegGlance", true},  // off and leg: the leg-side stroke
    {"O", 13.9f, 0.3f, "fast", "lateSquareDrive"},
    {"O", 14.0f, 0.3f, "fast", "frontFootOffDrive"},
    {"O", 12.9f, 0.31f, "fast", "bt6SquareCut"},
    {"OP", 12.9f, 0.0f, "fast", "bt6SquareCut"},
    {"O", 13.0f, 0.81f, "fast", "frontFootOffDrive"},
    {"O", 15.0f, 0.5f, "fast", "frontFootOffDrive"},
    {"O", 14.9f, 0.5f, "fast", "lateSquareDrive"},
    {"DP", 14.0f, 0.3f, "fast", "straightDrivePowerShot"},
    {"DP", 14.0f, 0.29f, "fast", "loftStraightShortBall"},
    {"DP", 14.1f, 0.29f, "fast", "loftStraight"},
    {"D", 13.0f, 0.29f, "fast", "bt6StraightDrive"},
    {"D", 14.6f, 0.5f, "fast", "bt6StraightDrive"},
    {"D", 14.5f, 0.5f, "fast", "backFootStraightDrive"},
    {"", 15.0f, 0.0f, "fast", "bt6Defense"},
    {"U", 14.9f, 0.0f, "fast", "backFootDefenseHighBall"},
};

TEST(StrokeChoice, EveryRowOfTheChoice) {
  for (const Row& r : kRows) {
    StrokeSituation s;
    s.flags = Flags(r.keys);
    s.spotLength = r.L;
    s.line = r.o;
    s.bowlerType = r.kind;
    // A new generator with the same seed for every row keeps a row's result independent of the
    // rows before it, so rows can be added or moved freely.
    engine::Random random(1);
    StrokeChoice c = ChooseStroke(s, random);
    EXPECT_EQ(c.stroke, r.stroke) << r.keys << " L=" << r.L << " o=" << r.o << " " << r.kind;
    EXPECT_EQ(c.squareLegGlance, r.square) << r.stroke;
    EXPECT_TRUE(ShotVariables::HasStroke(c.stroke)) << c.stroke;
  }
}

TEST(StrokeChoice, DefenceOffTheLineWhenTheBallIsWide) {
  StrokeSituation s;
  s.spotLength = 16;
  // Tries both sides of the striker and the limit itself: 0.61 and -0.61 count as wide, while
  // exactly 0.6 doesn't, because the comparison is strict.
  for (float x : {0.61f, -0.61f, 0.6f}) {
    s.creaseX = x;
    engine::Random random(1);
    EXPECT_EQ(ChooseStroke(s, random).stroke,
              std::fabs(x) > 0.6f ? "frontFootOffSideDefense" : "bt6Defense")
        << x;
  }
}

TEST(StrokeChoice, ShortBallOnTheLegSideIsHookedSevenTimesInTen) {
  StrokeSituation s;
  s.flags = Flags("LU");
  s.spotLength = 11.9f;
  int hooks = 0;
  std::set<std::string> seen;
  // One new generator per seed gives 2000 separate draws, and the same seeds are used on every
  // run.
  for (uint64_t seed = 0; seed < 2000; ++seed) {
    engine::Random random(seed);
    std::string stroke = ChooseStroke(s, random).stroke;
    seen.insert(stroke);
    hooks += stroke == "bt6HookShot";
  }
  // An exact set, so both strokes must turn up and no third one may.
  EXPECT_EQ(seen, (std::set<std::string>{"bt6HookShot", "lowPullShot"}));
  // Accepts about 1320 to 1480 hooks in 2000. The tolerance is roughly four standard deviations of
  // a 0.7 chance over that many draws.
  EXPECT_NEAR(hooks / 2000.0, 0.7, 0.04);
}

TEST(StrokeChoice, ComputerLeavesWhatPassesWellDownTheLegSide) {
  for (bool computer : {true, false}) {
    for (float o : {-0.61f, -0.59f}) {
      StrokeSituation s;
      s.flags = Flags("L");
      s.spotLength = 14;
      s.line = o;
      s.computerBats = computer;
      engine::Random random(1);
      const bool leave = ChooseStroke(s, random).stroke == kLeaveStroke;
      // Of the four combinations only the computer at -0.61 leaves the ball; at -0.59, or with a
      // human batting, some other stroke must be chosen.
      EXPECT_EQ(leave, computer && o < -0.6f) << computer << " " << o;
    }
  }
}

// The two middle arguments differ by 0.2, which comes off the ball's 0.5 to leave 0.3. Negating
// all three positions for the left-hander gives the same positive result.
TEST(StrokeChoice, LineIsMeasuredFromWhereTheStrikerStands) {
  // Right-hander who stepped 0.2 across to the off side, ball crossing at -0.5.
  EXPECT_NEAR(LineRelativeToStriker(true, 0.1f, 0.3f, -0.5f), 0.3f, 1e-6f);
  // Left-hander mirrored.
  EXPECT_NEAR(LineRelativeToStriker(false, -0.1f, -0.3f, 0.5f), 0.3f, 1e-6f);
}

TEST(ShotTable, HoldsFortyFourStrokesAndTheirClips) {
  ShotVariables::InitShotVariables();
  EXPECT_EQ(ShotVariables::optimalShotTable.size(), 88u);
  EXPECT_EQ(ShotVariables::StrokeNames().size(), 44u);
  EXPECT_FLOAT_EQ(ShotVariables::OptimalShotLength("lateCutLowHeight"), 17.75f);
  EXPECT_FLOAT_EQ(ShotVariables::OptimalShotFrame("PitchlineLite_LoftedReverseSweep"), 34);
  // A clip name can differ from its stroke name: this stroke gains a suffix, while the next one
  // keeps its name unchanged.
  EXPECT_EQ(StrokeClipName("backFootOnDrive"), "backFootOnDrive_new");
  EXPECT_EQ(StrokeClipName("bt6OnDrive"), "bt6OnDrive");
  // Leaving the ball is a possible choice without a table entry, and the next check shows that
  // looking up a name the table lacks throws instead of returning a default.
  EXPECT_FALSE(ShotVariables::HasStroke(kLeaveStroke));
  EXPECT_THROW(ShotVariables::OptimalShotLength("coverDrive"), std::out_of_range);
}

}  // namespace
}  // namespace crease
