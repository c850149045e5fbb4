#pragma once
// The fielding side on the ground's frame loop: the keeper taking the delivery, the fielders,
// runners and receivers once the ball is hit, the byes of a ball that beats the keeper, and
// the player's run (C) and cancel (D) keys when the player's side bats. One ground ball ends
// in exactly one report through the ground's EndBall.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/scene/scene.h"
#include "game/ground/delivery/fielding_hook.h"
#include "game/ground/broadcast/broadcast.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/ground/fielding/bowler_end_views.h"
#include "game/ground/fielding/fielded_ball.h"
#include "game/ground/fielding/keeper.h"

namespace crease {

struct GroundFieldingOptions {
  uint64_t seed = 1;
  int fieldSet = 0;  // 0: the computer chooses a set each ball
  bool powerPlay = false;
  int playModeSelected = 0;
};

// What the fielding side did on the last ball, for tools and tests.
struct FieldingBallRecord {
  int fieldSet = 0;
  bool fielded = false;       // the fielders played the ball
  float widestFielder = 0;    // farthest a fielder got from the ground's centre
  int runsCompleted = 0;
  bool referred = false;
  bool bowlerEndRunOut = false;  // run out by the bowler's-end fielder
  // How the bowler's-end fielder took over at the stumps or pads: "appeal" (a bowled ball),
  // "lbwAppeal", "dropped" (a leg-before appeal on a free hit), "idle"; empty: no handover.
  std::string handover;
  KeeperRecord keeper;
};

// Across all balls of a run.
struct FieldingTotals {
  double longestBallSeconds = 0;  // game time from BowlNextBall to the ball's last frame
  float widestFielder = 0;
  int bowlerEndRunOuts = 0;  // by the bowler's-end fielder
  int referrals = 0;         // his calls that went to the third umpire
  int padsPickedUp = 0;      // balls off the pads he walked in to and picked up
  // Live balls (not replays) he took over at the stumps or pads, by how (see handover).
  std::map<std::string, int> handovers;
};

class GroundFielding : public FieldingHook {
 public:
  // AssetError when the fielding scene or clips do not load.
  GroundFielding(engine::Input& input, GroundFieldingOptions options);

  void NewBall(GroundController& g) override;
  void KeeperFrame(GroundController& g, float dt) override;
  void BallHit(GroundController& g) override;
  void BallInPlay(GroundController& g, float dt) override;
  bool BallOffThePads(GroundController& g, float dt) override;
  void BowlerHandedOver(GroundController& g) override;

  // A match sets these before each ball: the set the fielders take (0: the computer draws
  // one), whether the fielding restriction holds, and who stands at the non-striker's end.
  void SetFieldSet(int set) { options_.fieldSet = set; }
  void SetPowerPlay(bool on) { options_.powerPlay = on; }
  void SetNonStriker(int id) { nonStriker_ = id; }

  const FieldingBallRecord& record() const { return record_; }
  const FieldingTotals& totals() const { return totals_; }
  // Read by the player's running bot.
  bool ballInPlay() const { return fielding_; }
  FieldedBall& fielded() { return *fielded_; }
  const Keeper& keeper() const { return *keeper_; }
  engine::Scene& scene() { return scene_; }
  engine::Vec3 KeeperPosition() const override;
  const FieldSets& fieldSets() const { return sets_; }
  // The nine fielders where this ball's field set places them.
  int FieldersWithin(const engine::Vec3& centre, float radius) const override;
  // The umpires and the broadcast cameras on this side's scene.
  BroadcastHook* broadcast() override { return broadcast_.get(); }
  Broadcast& broadcasting() { return *broadcast_; }

 private:
  void Byes(GroundController& g, float dt);
  void BeginFielding(GroundController& g);
  void PlayerRunning(GroundController& g);
  void FieldedStep(GroundController& g, float dt);
  FieldedBallSetup SetupFor(GroundController& g) const;
  void Tally(const FieldedBallResult& r);

  engine::Input& input_;
  GroundFieldingOptions options_;
  engine::Scene scene_{"Fielding"};
  engine::ClipTable clips_;
  FieldSets sets_;
  std::unique_ptr<Keeper> keeper_;
  std::unique_ptr<FieldedBall> fielded_;
  std::unique_ptr<Broadcast> broadcast_;
  std::unique_ptr<BowlerEndViews> bowlerEndViews_;
  engine::Random random_{0};
  bool fielding_ = false;  // the fielded ball runs
  bool edge_ = false;      // an edge is coming to the keeper
  bool byes_ = false;      // the ball beat the keeper: runs are byes
  bool pads_ = false;      // the bowler's-end fielder walks in to a ball off the pads
  bool playerBats_ = false;
  bool leftHanded_ = false;  // the striker of this ball
  int nonStriker_ = -1;  // -1: the striker's partner is the next in the order
  double ropeTime_ = -1;
  FieldingBallRecord record_;
  FieldingTotals totals_;
  double ballStart_ = 0;
  void Track(GroundController& g);
};

// The player's side running for a bot at the crease: it presses C to call a run and D to
// cancel one, judging from the fielders the way a player judges from the screen. It adds its
// keys to another source's events.
class RunningBot : public engine::InputSource {
 public:
  RunningBot(GroundFielding& fielding, const GroundController& ground, engine::InputSource* inner,
             float skill);
  void Poll(int64_t frame, std::vector<engine::InputEvent>& out) override;

 private:
  GroundFielding& fielding_;
  const GroundController& ground_;
  engine::InputSource* inner_;
  float skill_;
  std::vector<engine::Key> held_;
  uint64_t ball_ = ~0ull;  // the delivery the calls below belong to
  double lastCall_ = -10;
  bool cancelled_ = false;
  bool stopped_ = false;  // no further run on this ball
  float misread_ = 0;      // this ball's error in his read of the return, seconds
};

}  // namespace crease
