/*
 * Bowls a series of balls without a display and sums up what happened. RunNets wires the ground,
 * frame loop, input, controller, an optional bot, and the fielding and replay hooks in that order,
 * because each one takes references to those before it. For every ball it steps the loop until the
 * controller is finished or the limit is reached, deals with a replay, and stores the outcome. The
 * totals are counted from the stored outcomes at the end, and the two formatters work from the
 * NetsResult alone.
 */
#include "game/ground/delivery/nets.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/scripted_input.h"
#include "engine/paths.h"
#include "game/ground/delivery/delivery_bots.h"

namespace crease {
namespace {

// A ball that has not ended after this much game time is reported as undecided.
constexpr uint64_t kMaxStepsPerBall = 60 * 90;
// A replay is skipped after this many frames (its slow motion included).
constexpr uint64_t kMaxReplaySteps = 60 * 90 * 3;

// Every other name, "fast" included, gives 0, so a misspelt kind bowls as fast.
int BowlerTypeNumber(const std::string& kind) {
  if (kind == "medium") return 3;
  if (kind == "spin") return 2;  // leg-break (slow left-arm for a left-arm bowler)
  return 0;
}

// snprintf cuts off text that does not fit and still ends it properly, so a huge value is
// shortened and cannot overrun the buffer.
std::string Fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

}  // namespace

// Locals are destroyed in reverse order, so the hooks and the bot go before the controller, loop
// and ground they refer to. Keep the declarations in this order.
NetsResult RunNets(const NetsOptions& o) {
  auto ground = GroundScene::Load(o.assetsDir.empty() ? engine::paths::AssetsDir() : o.assetsDir);
  engine::FrameLoop loop;
  engine::ScriptedInput nobody;
  engine::Input input(&nobody);
  loop.AddSystem(engine::FramePhase::Input, "input", [&](const engine::GameClock&) { input.BeginFrame(); });
  RecordingReportSink sink;
  GroundController::Setup setup;
  setup.seed = o.seed;
  // "leave" counts as the player batting but gets no bot below, so unless the bowling bot is on,
  // the input stays with the empty script and nobody plays a stroke.
  setup.playerBats = o.batsman != "computer";
  setup.playerBowls = o.bowling == "bot";
  GroundController ground_controller(*ground, loop, input, sink, setup);
  std::unique_ptr<engine::InputSource> bot;
  // At most one bot is made. If both sides ask for one, the batting bot is the one that gets the
  // input.
  if (o.batsman == "bot") {
    bot = std::make_unique<BattingBot>(ground_controller, loop.Clock(), o.seed, o.skill);
  } else if (o.bowling == "bot") {
    bot = std::make_unique<BowlingBot>(ground_controller, loop.Clock(), o.seed, o.skill);
  }
  if (bot) input.SetSource(bot.get());
  std::unique_ptr<FieldingHook> fielding;
  if (o.fielding) {
    // Has to follow SetSource, since the fielding side may put its own source in front of the
    // bot's. The bot pointer is null when there is none.
    fielding = o.fielding(ground_controller, input, bot.get());
    ground_controller.SetFielding(fielding.get());
  }
  std::unique_ptr<ReplayHook> replay;
  if (o.replay) replay = o.replay(ground_controller, loop, input, fielding.get());

  NetsResult result;
  const std::string batting = o.batsman == "computer" ? "computer" : "user";
  const std::string bowling = o.bowling == "bot" ? "user" : "computer";
  for (int i = 0; i < o.balls; ++i) {
    const std::optional<RoomBall> room = o.roomBall ? o.roomBall(i) : std::nullopt;
    // Called for every ball, also with no room ball, so that the choice for one ball does not
    // depend on the one before.
    ground_controller.SetRoomBall(room);
    // A room ball decides the bowler's type and arm; the batting hand still comes from the
    // options.
    ground_controller.BowlNextBall(batting, bowling, room ? room->BowlerTypeNumber() : BowlerTypeNumber(o.bowler),
                                   room ? room->bowlerHand : o.hand, o.battingHand);
    loop.RunUntil([&] { return ground_controller.BallFinished(); }, kMaxStepsPerBall);
    // Kept before any replay, because the replay runs the same loop further. A ball that hit the
    // step limit gets no replay.
    const bool finished = ground_controller.BallFinished();
    if (finished && replay && replay->BallGetsReplay()) {
      if (o.replays) {
        replay->ShowReplay("replay");
        ++result.totals.replays;
        uint64_t skipAfter = kMaxReplaySteps;
        // The stream is keyed by seed and ball number, so the skip point of ball 3 stays the same
        // however many balls are bowled. With seed 0 the limit of 16200 steps stands.
        if (o.replaySkipSeed != 0)
          skipAfter = static_cast<uint64_t>(
              engine::Random::Stream(o.replaySkipSeed, {static_cast<uint64_t>(i)}).RangeInclusive(0, 1200));
        const auto run = loop.RunUntil([&] { return !replay->replayMode(); }, skipAfter);
        result.totals.replayFrames += static_cast<int>(run.steps);
        // A replay that ended by itself within the limit needs no skip; one still running is
        // stopped here so that the next ball can start.
        if (replay->replayMode()) replay->SkipReplay();
      } else {
        replay->SkipReplay();
      }
      // Checked after a replay was shown and also after one was skipped at once; -10 is the idle
      // state.
      if (ground_controller.action != -10) ++result.totals.busyAfterReplay;
    }
    DeliveryOutcome out = ground_controller.outcome();
    if (!finished) {
      // Changes only the copy that goes into the result. The end and the duration are filled in
      // here because the ball did not reach its end.
      out.end = "undecided";
      out.seconds = ground_controller.BallSeconds();
    }
    result.balls.push_back(out);
  }
  NetsTotals& t = result.totals;
  t.reports = static_cast<int>(sink.reports.size());
  if (replay) t.replayDivergences = replay->divergences();
  // Puts all four keys in the map even when a count stays at zero. FormatNetsText reads them with
  // at(), which throws on a missing key.
  for (const char* m : {"bat", "pads", "stumps", "nothing"}) t.met[m] = 0;
  for (const DeliveryOutcome& b : result.balls) {
    ++t.balls;
    t.wides += b.wide;
    t.oversteps += b.overstep;
    // A ball that is both wide and an overstep is counted under each, so the three counts can add
    // up to more than the balls.
    t.legal += !b.wide && !b.overstep;
    ++t.met[b.met];
    ++t.ends[b.end];
    t.undecided += b.end == "undecided";
    // Runs, extras and wickets come from the report, so a ball without one adds to the other
    // counts only.
    if (b.reported) {
      t.runsOffBat += b.report.runsScored;
      t.extras += b.report.extraRun;
      t.wickets += b.report.isWicket;
    }
  }
  return result;
}

std::string FormatNetsText(const NetsResult& r) {
  std::ostringstream out;
  for (const DeliveryOutcome& b : r.balls) {
    out << "ball " << b.ball << ": speed " << Fixed(b.speed, 1) << ", spot (" << Fixed(b.spot.x, 2)
        << ", " << Fixed(b.spot.z, 2) << ")";
    if (b.wide) out << ", wide";
    if (b.overstep) out << ", overstep";
    if (b.freeHit) out << ", free hit";
    out << ", stroke " << (b.stroke.empty() ? "none" : b.stroke);
    if (b.timingError) out << ", timing " << Fixed(*b.timingError, 3) << " s";
    out << ", met " << b.met;
    if (b.met == "bat")
      out << ", direction " << Fixed(b.direction, 1) << ", carry " << Fixed(b.carry, 1) << " m, speed "
          << Fixed(b.launchSpeed, 1) << " m/s";
    out << ", " << b.end << '\n';
  }
  const NetsTotals& t = r.totals;
  out << "totals: " << t.balls << " balls, " << t.legal << " legal, " << t.wides << " wides, "
      << t.oversteps << " oversteps; met bat " << t.met.at("bat") << ", pads " << t.met.at("pads")
      << ", stumps " << t.met.at("stumps") << ", nothing " << t.met.at("nothing") << "; ";
  // The first entry has no comma before it. The map is sorted, so the ends are listed
  // alphabetically and not in the order they happened.
  bool first = true;
  for (const auto& [end, n] : t.ends) {
    out << (first ? "" : ", ") << end << ' ' << n;
    first = false;
  }
  out << "; runs off the bat " << t.runsOffBat << ", extras " << t.extras << ", wickets " << t.wickets;
  // Only replays that were shown count here; with none, this part of the line is left out.
  if (t.replays > 0)
    out << "; replays " << t.replays << " (" << t.replayFrames << " frames, " << t.replayDivergences
        << " off the ball)";
  out << '\n';
  return out.str();
}

// ordered_json keeps the keys in the order they are added, so the order of the assignments is the
// order of the output.
std::string FormatNetsJson(const NetsResult& r) {
  using Json = nlohmann::ordered_json;
  Json balls = Json::array();
  for (const DeliveryOutcome& b : r.balls) {
    Json j;
    j["ball"] = b.ball;
    j["speed"] = b.speed;
    j["spot"] = {b.spot.x, b.spot.y, b.spot.z};
    j["wide"] = b.wide;
    j["overstep"] = b.overstep;
    j["freeHit"] = b.freeHit;
    // A missing value is written as null so that the key is there for every ball. The camera,
    // umpire signals and report are instead left out when there are none.
    j["stroke"] = b.stroke.empty() ? Json(nullptr) : Json(b.stroke);
    j["timingError"] = b.timingError ? Json(*b.timingError) : Json(nullptr);
    j["met"] = b.met;
    j["direction"] = b.met == "bat" ? Json(b.direction) : Json(nullptr);
    j["carry"] = b.met == "bat" ? Json(b.carry) : Json(nullptr);
    j["launchSpeed"] = b.met == "bat" ? Json(b.launchSpeed) : Json(nullptr);
    j["end"] = b.end;
    j["seconds"] = b.seconds;
    if (!b.camera.empty()) {
      j["umpireSignals"] = b.umpireSignals;
      j["camera"] = b.camera;
    }
    if (b.reported) {
      const BallReport& p = b.report;
      // A list made up of pairs that each begin with a string becomes a JSON object, whereas the
      // three plain numbers of the spot above become an array.
      j["report"] = {{"validBall", p.validBall},   {"canCountBall", p.canCountBall},
                     {"runsScored", p.runsScored}, {"extraRun", p.extraRun},
                     {"batsmanID", p.batsmanID},   {"isWicket", p.isWicket},
                     {"wicketType", p.wicketType}, {"bowlerID", p.bowlerID},
                     {"catcherID", p.catcherID},   {"batsmanOut", p.batsmanOut},
                     {"isBoundary", p.isBoundary}};
    }
    balls.push_back(std::move(j));
  }
  const NetsTotals& t = r.totals;
  Json totals;
  totals["balls"] = t.balls;
  totals["legal"] = t.legal;
  totals["wides"] = t.wides;
  totals["oversteps"] = t.oversteps;
  totals["met"] = Json(t.met);
  totals["ends"] = Json(t.ends);
  totals["runsOffBat"] = t.runsOffBat;
  totals["extras"] = t.extras;
  totals["wickets"] = t.wickets;
  totals["undecided"] = t.undecided;
  totals["reports"] = t.reports;
  totals["replays"] = t.replays;
  totals["replayFrames"] = t.replayFrames;
  totals["replayDivergences"] = t.replayDivergences;
  totals["busyAfterReplay"] = t.busyAfterReplay;
  Json doc;
  doc["balls"] = std::move(balls);
  doc["totals"] = std::move(totals);
  // dump() without an indent writes the whole document on one line, closed by the newline.
  return doc.dump() + "\n";
}

}  // namespace crease
