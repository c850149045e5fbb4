// A free hit stays for the next ball when the free-hit delivery is a wide, whichever part of
// the ground reports the wide; any ball of the over uses it up.
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/paths.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/ground/delivery/ground_scene.h"

namespace crease {
namespace {

BallReport Report(int validBall, int canCountBall, int runs, int extra, int isWicket = 0, int wicketType = 0) {
  BallReport r;
  r.validBall = validBall;
  r.canCountBall = canCountBall;
  r.runsScored = runs;
  r.extraRun = extra;
  r.isWicket = isWicket;
  r.wicketType = wicketType;
  return r;
}

TEST(FreeHit, AWideKeepsItWhoeverReportsTheWide) {
  auto ground = GroundScene::Load(engine::paths::AssetsDir());
  engine::FrameLoop loop;
  engine::ScriptedInput nobody;
  engine::Input input(&nobody);
  RecordingReportSink sink;
  GroundController g(*ground, loop, input, sink, {});
  const struct {
    bool wide;
    const char* end;
    BallReport report;
    bool freeHitAfter;
  } cases[] = {
      {true, "keeper", Report(1, 1, 0, 0), true},          // the ground's own keeper turns it into a wide
      {true, "wide", Report(0, 0, 0, 1), true},            // the fielding keeper's wide signal
      {true, "stumped", Report(0, 0, 0, 1, 1, 6), true},   // stumped off the wide
      {true, "wide", Report(0, 0, 0, 3), true},            // byes run off a wide
      {false, "runs", Report(1, 1, 0, 0), false},          // a dot ball
      {false, "runs", Report(1, 1, 2, 0), false},
      {true, "runs", Report(1, 1, 1, 0), false},           // wide of the line but hit: a ball of the over
      {false, "bowled", Report(1, 1, 0, 0), false},
  };
  for (const auto& c : cases) {
    g.action = 4;
    g.lineFreeHit = true;
    g.lastBowledBall = "overstep";
    g.wideBall = c.wide;
    g.overStepBall = false;
    g.ballHitTheBall = !c.wide || std::string(c.end) == "runs";
    g.EndBall(c.end, c.report);
    EXPECT_EQ(g.lineFreeHit, c.freeHitAfter) << c.end << " wide " << c.wide;
  }
  EXPECT_EQ(sink.reports.size(), std::size(cases));
}

}  // namespace
}  // namespace crease
