#include "game/ground/fielding/ground_fielding.h"

#include <algorithm>
#include <cmath>

#include "game/ground/delivery/delivery_bots.h"
#include "game/ground/fielding/field_geometry.h"
#include "game/ground/fielding/fielding_scene.h"
#include "game/ground/fielding/running_rules.h"

namespace crease {
namespace {

// The running bot's error in reading when the return will be back: this many seconds (one
// standard deviation) for a bot of skill 0, none for skill 1.
constexpr float kMisreadSpread = 1.5f;

}  // namespace

GroundFielding::GroundFielding(engine::Input& input, GroundFieldingOptions options)
    : input_(input), options_(options) {
  MergeSceneFile(scene_, FieldingSceneFile());
  clips_ = engine::ClipTable::LoadFile(FieldingClipsFile());
  sets_ = FieldSets::FromScene(scene_);
  keeper_ = std::make_unique<Keeper>(clips_, KeeperSpots::FromScene(scene_));
  keeper_->playModeSelected = options.playModeSelected;
  fielded_ = std::make_unique<FieldedBall>(clips_, sets_, BowlerEndSpots::FromScene(scene_));
  broadcast_ = std::make_unique<Broadcast>(scene_, clips_, options.seed);
  broadcast_->SetFielding(this);
  broadcast_->SetFielders(&fielded_->fielders());
  bowlerEndViews_ = std::make_unique<BowlerEndViews>(*broadcast_);
}

void GroundFielding::NewBall(GroundController& g) {
  // The fielding side's draws come from their own stream of the ball, so turning the field
  // on does not change what the delivery draws before the keeper takes over.
  random_ = engine::Random::Stream(options_.seed, {0xf1e1dull, static_cast<uint64_t>(g.ballsBowled())});
  g.TapeRandom(random_, BallDraws::Fielding);
  // Each ball's figures start from their rest pose.
  keeper_->animator().Reset();
  for (int i = 1; i <= noOfFielders; ++i) fielded_->fielders().figure(i).animator->Reset();
  fielded_->fielder10().animator().Reset();
  fielded_->fielder10().stump2Animator().Reset();
  fielding_ = edge_ = byes_ = pads_ = false;
  ropeTime_ = -1;
  record_ = {};
  ballStart_ = g.Now();
  playerBats_ = g.battingBy == "user";
  leftHanded_ = g.currentBatsmanHand == "left";
  record_.fieldSet = options_.fieldSet > 0 ? options_.fieldSet
                     : options_.powerPlay  ? random_.RangeInclusive(1, 5)
                                           : random_.RangeInclusive(1, 10);
  keeper_->ResetForBall(g.currentBowlerType, g.currentBatsmanHand == "left");
  keeper_->isLineFreeHitBallCompleted = !g.lineFreeHit;
  broadcast_->SetSlipFielders(SlipSlots(sets_, record_.fieldSet, g.currentBatsmanHand == "left",
                                        keeper_->position(), g.currentBowlerType == "spin"));
}

void GroundFielding::Track(GroundController& g) {
  totals_.longestBallSeconds = std::max(totals_.longestBallSeconds, g.Now() - ballStart_);
  totals_.widestFielder = std::max(totals_.widestFielder, record_.widestFielder);
}

void GroundFielding::KeeperFrame(GroundController& g, float dt) {
  Track(g);
  if (g.ballStatus == "missedByKeeper") {
    Byes(g, dt);
    return;
  }
  keeper_->PreBattingFrame(g, dt);
  record_.keeper = keeper_->record();
  if (keeper_->missed()) {
    g.ballStatus = "missedByKeeper";
    g.hit.applyBallFiction = false;
  }
}

void GroundFielding::Byes(GroundController& g, float dt) {
  // The ball that beat the keeper is chased like a hit; what the batsmen run are byes (wides
  // on a wide).
  if (!fielding_ && ropeTime_ < 0) {
    BeginFielding(g);
    byes_ = true;
    ropeTime_ = 0;
  }
  FieldedStep(g, dt);
}

engine::Vec3 GroundFielding::KeeperPosition() const { return keeper_->position(); }

int GroundFielding::FieldersWithin(const engine::Vec3& centre, float radius) const {
  int n = 0;
  for (int slot = 1; slot <= noOfFielders; ++slot)
    n += HorizontalDistance(PlacedPosition(sets_, record_.fieldSet, slot, leftHanded_), centre) < radius;
  return n;
}

void GroundFielding::BallHit(GroundController& g) {
  if (g.hit.edgeCatch) {
    edge_ = true;
    keeper_->EdgeComing(g);
    return;
  }
  BeginFielding(g);
}

FieldedBallSetup GroundFielding::SetupFor(GroundController& g) const {
  FieldedBallSetup s;
  s.fieldSet = record_.fieldSet;
  s.leftHanded = g.currentBatsmanHand == "left";
  s.computerBats = g.battingBy != "user";
  s.playerFielding = g.bowlingBy == "user";
  s.timeBetweenBalls = g.ground().settings.timeBetweenBalls;
  s.groundFriction = g.ground().settings.groundFriction;
  s.striker = g.setup().strikerID;
  s.nonStriker = nonStriker_ >= 0 ? nonStriker_ : g.setup().strikerID + 1;
  s.bowler = g.setup().bowlerID;
  s.bowlerType = g.currentBowlerType;
  s.keeperStart = keeper_->position();
  s.overStepBall = g.overStepBall;
  s.lineFreeHit = g.lineFreeHit;
  s.freeHit = g.freeHit;
  s.playModeSelected = options_.playModeSelected;
  s.shotPlayed = g.shotPlayed;
  s.ballStatus = g.ballStatus;
  s.matchType = g.setup().matchType;
  // The ground knows the runs side of a finished match, not the wickets.
  s.checkForMatchComplete = [&g](int runs, int) { return g.wouldCompleteMatch && g.wouldCompleteMatch(runs); };
  s.bowlerEndCalls = bowlerEndViews_.get();
  return s;
}

void GroundFielding::BeginFielding(GroundController& g) {
  const FieldedBallSetup s = SetupFor(g);
  BattedBall hit = g.hit;
  hit.edgeCatch = false;
  hit.applyBallFiction = false;
  fielded_->Begin(g.flight, hit, s);
  // In a chase the batsmen stop running once the winning run is made.
  const int extra = g.wideBall || g.overStepBall ? 1 : 0;
  int& toWin = fielded_->runners().targetToWin;
  toWin = 0;
  if (g.wouldCompleteMatch)
    for (int n = 1; n <= 6 && toWin == 0; ++n)
      if (g.wouldCompleteMatch(extra + n)) toWin = n;
  fielding_ = true;
  record_.fielded = true;
}

void GroundFielding::PlayerRunning(GroundController& g) {
  if (!playerBats_) return;
  Runners& runners = fielded_->runners();
  if (input_.GetKeyDown(engine::Key::C) && fielded_->fielders().canTakeRun())
    runners.InitRun(true, fielded_->time());
  if (input_.GetKeyDown(engine::Key::D)) runners.touchCancelRun(fielded_->hit().ballOnboundaryLine);
  (void)g;
}

void GroundFielding::BallInPlay(GroundController& g, float dt) {
  Track(g);
  if (edge_) {
    // The ball in the gloves is held: it no longer flies on and cannot bounce there.
    if (!keeper_->holdsBall())
      BattingBallMovement(g.flight, g.hit, g.ground().settings.limits, g.ground().settings.groundFriction, dt);
    keeper_->PreBattingFrame(g, dt);
    record_.keeper = keeper_->record();
    if (!keeper_->missed()) return;
    // The edge beat the keeper: the fielders go after it.
    edge_ = false;
    BeginFielding(g);
  }
  FieldedStep(g, dt);
}

bool GroundFielding::BallOffThePads(GroundController& g, float dt) {
  Track(g);
  if (!pads_) {
    fielded_->BeginOffThePads(g.flight, SetupFor(g));
    pads_ = true;
  }
  if (!fielded_->PadsStep(dt, g.flight)) return true;
  const FieldedBallResult& r = fielded_->result();
  ++totals_.padsPickedUp;
  broadcast_->BeforeFieldedReport(g, false);
  g.EndBall(r.report.validBall ? "pads" : "no ball", r.report);
  return true;
}

void GroundFielding::Tally(const FieldedBallResult& r) {
  record_.bowlerEndRunOut = r.bowlerEnd && r.report.isWicket == 1 && r.report.wicketType == 4;
  totals_.bowlerEndRunOuts += record_.bowlerEndRunOut;
  totals_.referrals += r.referred;
}

void GroundFielding::FieldedStep(GroundController& g, float dt) {
  if (!fielding_) return;
  PlayerRunning(g);
  const bool done = fielded_->Step(dt, random_);
  g.flight.position = fielded_->ball().position;
  g.currentBallNoOfRuns = fielded_->runners().currentBallNoOfRuns();
  const FieldedBallResult& r = fielded_->result();
  record_.widestFielder = r.widestFielder;
  record_.runsCompleted = fielded_->runners().currentBallNoOfRuns();
  record_.referred = r.referred;
  if (!done) return;
  fielding_ = false;
  Tally(r);
  broadcast_->BeforeFieldedReport(g, byes_);
  if (!byes_) {
    g.EndBall(r.end, r.report, r.deferral);
    return;
  }
  BallReport report = r.report;
  const int runs = report.runsScored;
  report.runsScored = 0;
  // Byes and wides that reach the rope are extras, not a boundary off the bat: the match
  // closes them as any other ball.
  report.isBoundary = false;
  if (g.wideBall) {
    report.validBall = report.canCountBall = 0;
    report.extraRun = 1 + runs;
    g.EndBall("wide", report);
  } else if (g.overStepBall) {
    report.validBall = 0;
    report.extraRun = 1 + runs;
    // Through to the rope, the overstep's report waits for its replay.
    BallDeferral wait;
    if (r.report.isBoundary) wait.noBallRunUpdateStatus = "wideboundary";
    g.EndBall("no ball", report, wait);
  } else {
    report.extraRun = runs;
    g.EndBall(runs > 0 ? "byes" : "runs", report);
  }
}

// --- The player's running bot ----------------------------------------------------------------

RunningBot::RunningBot(GroundFielding& fielding, const GroundController& ground, engine::InputSource* inner,
                       float skill)
    : fielding_(fielding), ground_(ground), inner_(inner), skill_(skill) {}

void RunningBot::Poll(int64_t frame, std::vector<engine::InputEvent>& out) {
  if (inner_) inner_->Poll(frame, out);
  for (engine::Key k : held_) out.push_back(engine::InputEvent::KeyUp(k));
  held_.clear();
  if (ground_.deliveryKey() != ball_) {
    ball_ = ground_.deliveryKey();
    lastCall_ = -10;
    // His error in reading the return on this ball: smaller for a steadier bot.
    engine::Random random = engine::Random::Stream(ground_.setup().seed, {0x7e4dull, ball_});
    misread_ = NormalDraw(random, kMisreadSpread * (1 - skill_));
  }
  if (ground_.action != 4 || !fielding_.ballInPlay()) {
    cancelled_ = stopped_ = false;
    return;
  }
  FieldedBall& f = fielding_.fielded();
  const Runners& runners = f.runners();
  const Fielders& fielders = f.fielders();
  const double now = ground_.Now();
  const bool atRest = runners.nonStrikerStatus() == "backToCrease" || runners.nonStrikerStatus() == "comeToHalt";
  // He reads the ball as the computer batsman does, a steadier bot with a wider margin.
  const float margin = 0.9f - 1.0f * skill_;
  ComputerRunView view = f.RunView(margin, stopped_);
  view.secondsUntilReturn += misread_;
  const ComputerRunCall call = LookForRunByComputerBatsman(view);
  if (call == ComputerRunCall::Stop) stopped_ = true;
  const float eta = view.secondsUntilReturn;
  if (atRest && fielders.canTakeRun() && now - lastCall_ > 1.2 && call == ComputerRunCall::Run) {
    out.push_back(engine::InputEvent::KeyDown(engine::Key::C));
    held_.push_back(engine::Key::C);
    lastCall_ = now;
    cancelled_ = false;
  } else if (runners.nonStrikerStatus() == "run" && !cancelled_ && fielders.ballPickedByFielder() &&
             eta < 0.5f * kRunSeconds) {
    // The throw is coming in faster than he thought: back.
    out.push_back(engine::InputEvent::KeyDown(engine::Key::D));
    held_.push_back(engine::Key::D);
    cancelled_ = true;
  }
}

}  // namespace crease
