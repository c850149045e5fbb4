/*
 * Moves the fielders through one hit ball, from the chase or catch to the return throw.
 * SetActiveFielders fills three parallel lists (slot, action, chase point), and ActivateFielders
 * then steps each entry every frame, the action string deciding what the man does and which action
 * follows. ReleaseThrow launches the return, which ThrowingBallMovement carries on. Flags such as
 * stopTheFielders_ and pauseTheBall_, and the one fielderSpeed_, are shared by the whole side, so
 * one man's step can change what the others do. ResetForBall has to clear all this before the next
 * ball is planned.
 */
#include "game/ground/fielding/fielders.h"

#include <cmath>

#include "game/ground/fielding/field_geometry.h"

namespace crease {

namespace {
float Horizontal(const engine::Vec3& a, const engine::Vec3& b) { return HorizontalDistance(a, b); }
}  // namespace

// Slots count from 1, which leaves 0 free to mean nobody in fielderToCatchTheBall_ and caughtBy_.
Fielders::Fielders(const engine::ClipTable& clips) : clips_(clips) {
  for (int i = 1; i <= noOfFielders; ++i) {
    figures_[i].slot = i;
    figures_[i].animator = std::make_unique<engine::Animator>(clips_, "Fielder" + std::to_string(i));
  }
}

void Fielders::Play(Figure& f, const std::string& clip, float speed) {
  f.animator->SetSpeed(clip, speed);
  f.animator->Play(clip);
}

void Fielders::Face(Figure& f, const engine::Vec3& target) {
  f.heading = HeadingForDirection(DirectionAngle(f.position, target));
}

// Moves on the ground plane by speed times dt with no check of the distance left, so a long step
// passes the target: 7 m/s over 0.1 s always covers 0.7 m. Callers that need an exact stop must
// test for it themselves.
void Fielders::RunTo(Figure& f, const engine::Vec3& target, float speed, float dt) {
  float angle = DirectionAngle(f.position, target) * DEG2RAD;
  f.position.x += dt * speed * std::cos(angle);
  f.position.z += dt * speed * std::sin(angle);
  Face(f, target);
}

// Clears the state of the ball but leaves positions, headings and clips alone, so the men stay
// where the last ball left them unless ResetFielders places them.
void Fielders::ResetForBall() {
  activeFielderNumber_.clear();
  activeFielderAction_.clear();
  chasePoint_.clear();
  fielderNearToPitch_.fill(false);
  runCompletePlayed_.fill(false);
  fetching_.fill(false);
  fielderToCatchTheBall_ = 0;
  shortestBallPickupDistance_ = 1000;
  stopTheFielders_ = ballPickedByFielder_ = isFielderthrown_ = pauseTheBall_ = false;
  canTakeRun_ = true;
  savedThrowTo_.clear();
  ballStatus_.clear();
  ballResult_.clear();
  throwingFirstBounceDistance_ = 0;
  caughtBy_ = 0;
  catchReady_ = catchOnFreeHit_ = false;
  for (int i = 1; i <= noOfFielders; ++i) figures_[i].ballInHand = false;
}

void Fielders::ResetFielders(const FieldSets& sets, int set, bool leftHanded,
                             const engine::Vec3& faceTo) {
  ResetForBall();
  for (int i = 1; i <= noOfFielders; ++i) {
    Figure& f = figures_[i];
    // A set below 1 keeps each man where he stands; only his clip and heading are renewed. Facing
    // comes last because the heading is worked out from the final position.
    if (set >= 1) f.position = PlacedPosition(sets, set, i, leftHanded);
    Play(f, "idle");
    f.ballInHand = false;
    Face(f, faceTo);
  }
}

void Fielders::SetActiveFielders(const FieldingSide& side, const HitBall& ball) {
  FieldingSide now = side;
  // The plan is made from where the figures stand now, not from the positions the caller passed in
  // side.
  for (int i = 1; i <= noOfFielders; ++i) now.positions[i] = figures_[i].position;
  ChasePlan plan = crease::SetActiveFielders(now, GetFielderBearings(now, ball.origin), ball);
  fielderSpeed_ = plan.fielderSpeed;
  reactionSeconds_ = side.reactionSeconds;
  fielderToCatchTheBall_ = plan.fielderToCatchTheBall;
  shortestBallPickupDistance_ = plan.shortestBallPickupDistance;
  collectFocus_ = plan.collectFocus;
  catchingSpot_ = ball.ballCatchingSpot;
  firstBounceDistance_ = ball.ballTimingFirstBounceDistance;
  activeFielderNumber_.clear();
  activeFielderAction_.clear();
  chasePoint_.clear();
  for (const auto& a : plan.active) {
    // The three lists grow together: index i must mean the same fielder in each of them, and
    // StepFielder relies on it.
    activeFielderNumber_.push_back(a.slot);
    activeFielderAction_.push_back(a.action);
    chasePoint_.push_back(a.chasePoint);
    if (a.startsRunClip) Play(figures_[a.slot], "run");
  }
}

// Stops only those still in goForChase; a man going for a catch or already waiting to pick up
// keeps his action.
void Fielders::stopOtherFielders(size_t self) {
  if (activeFielderNumber_.size() < 2) return;
  for (size_t j = 0; j < activeFielderAction_.size(); ++j)
    if (j != self && activeFielderAction_[j] == "goForChase") activeFielderAction_[j] = "stopChasing";
}

void Fielders::ThrowingBallMovement(BallFlight& ball, float dt) {
  if (pauseTheBall_ || ballStatus_ != "throw") return;
  BallMovement(ball, dt);
  // 360 degrees is the landing. The hop's rate is taken from the already reduced speed, so with a
  // bounce distance of 10 every hop is 20 m long while the speed falls from 24 to 19.2 to 15.36.
  if (ball.ballProjectileAngle >= 360) {
    ThrowHop hop = ThrowLanding(ball.horizontalSpeed, throwingFirstBounceDistance_);
    ball.horizontalSpeed = hop.horizontalSpeed;
    ball.ballProjectileAngle = hop.ballProjectileAngle;
    ball.ballProjectileAnglePerSecond = hop.ballProjectileAnglePerSecond;
    ball.ballProjectileHeight = hop.ballProjectileHeight;
    ball.ballNoOfBounce += 1;
  }
}

void Fielders::ReleaseThrow(size_t i, FieldingBallState& s, engine::Random& random) {
  Figure& f = figures_[activeFielderNumber_[i]];
  bool toKeeper = savedThrowTo_ == "WicketKeeper";
  // Leaving here keeps the action at pickedup with the elapsed time already past the release,
  // which is what brings the next frame back. The throw is planned below this point, so waiting
  // for the keeper draws no random numbers.
  if (toKeeper && !s.keeperReachedStumps) return;  // try again next frame
  engine::Vec3 release = f.position + engine::Vec3{0, 2, 0};
  engine::Vec3 target = toKeeper ? s.keeperTarget : s.fielder10Target;
  const ThrowPlan plan = PlanThrow(engine::Distance(release, target),
                                   toKeeper ? ThrowReceiver::WicketKeeper : ThrowReceiver::Fielder10, random);
  BallFlight& ball = *s.ball;
  ball.position = release;
  ball.position.y = 0;  // the arc adds the height
  ball.ballRadius = 0;
  ball.ballAngle = DirectionAngle(release, target);
  ball.horizontalSpeed = plan.horizontalSpeed;
  ball.ballProjectileHeight = plan.ballProjectileHeight;
  ball.ballProjectileAngle = plan.ballProjectileAngle;
  ball.ballProjectileAnglePerSecond = plan.ballProjectileAnglePerSecond;
  ball.ballNoOfBounce = 0;
  throwingFirstBounceDistance_ = plan.throwingFirstBounceDistance;
  f.ballInHand = false;
  // ThrowingBallMovement moves the ball only when it is not paused and ballStatus_ is throw, so
  // both must be set here. The action throw has no branch in StepFielder: the thrower's part is
  // over.
  pauseTheBall_ = false;
  ballStatus_ = "throw";
  activeFielderAction_[i] = "throw";
}

void Fielders::ActivateFielders(FieldingBallState& s, float now, float dt, engine::Random& random) {
  if (activeFielderNumber_.empty() && !s.powerShot) s.hit->speedReduceFactor = 10;
  for (size_t i = 0; i < activeFielderNumber_.size(); ++i)
    StepFielder(i, s, now, dt, random);
  // Runs after all the steps, so a man who gave way in this frame can be replaced at once. It may
  // lengthen the lists, which must not happen inside StepFielder, where a reference into
  // activeFielderAction_ is held.
  SendSomeoneForAnUnfieldedBall(s);
  for (int i = 1; i <= noOfFielders; ++i) figures_[i].animator->Update(dt);
}

// Actions not named here, such as waitAndSeeTheCatch, stopChasing, waitingTooHighBall and diveEnd,
// count as not going, which lets SendSomeoneForAnUnfieldedBall choose a man again. A new action
// that still pursues the ball has to be added here.
bool Fielders::GoingForTheBall(size_t i, const FieldingBallState& s) const {
  const std::string& a = activeFielderAction_[i];
  const int slot = activeFielderNumber_[i];
  if (a == "goForCatch" || a == "goForChase")
    // A close fielder only turns about: he is not going anywhere.
    return fetching_[slot] || engine::Distance(figures_[slot].position, s.origin) > 8;
  return a == "waitToCatch" || a == "catchAttempt" || a == "waitToPick" || a == "pickupAttempt" ||
         a == "pickedup" || a == "throw" || a == "diveToField" || a == "catched" || a == "celebrationRun" ||
         a == "waitForResult";
}

void Fielders::SendSomeoneForAnUnfieldedBall(FieldingBallState& s) {
  // Every fielder that reacted may have given way to another, stopped, or be a close fielder
  // who only turns; or nobody reacted at all (a ball into an empty part of the field). A ball
  // on the ground inside the field is always fetched: the nearest fielder who is not already
  // going for it goes after it.
  if (ballPickedByFielder_ || isFielderthrown_ || pauseTheBall_ || ballResult_ == "wicket" ||
      s.hit->ballOnboundaryLine || s.ball->ballNoOfBounce < 1)
    return;
  for (size_t i = 0; i < activeFielderNumber_.size(); ++i)
    if (GoingForTheBall(i, s)) return;
  int best = 0;
  float bestDistance = 1e9f;
  for (int slot = 1; slot <= noOfFielders; ++slot) {
    const float d = Horizontal(figures_[slot].position, s.ball->position);
    if (d < bestDistance) bestDistance = d, best = slot;
  }
  if (best == 0) return;
  // Reuses the man's entry if he has one, so that no slot is listed twice and stepped twice in a
  // frame.
  size_t i = 0;
  while (i < activeFielderNumber_.size() && activeFielderNumber_[i] != best) ++i;
  if (i == activeFielderNumber_.size()) {
    activeFielderNumber_.push_back(best);
    activeFielderAction_.emplace_back();
    chasePoint_.emplace_back();
  }
  // fetching_ frees him from the reaction wait and from the rule that men within 8 m of the origin
  // only turn. Without it a close fielder sent here would never move.
  fetching_[best] = true;
  // Left set, this flag would turn his chase into stopChasing on his next step. The speed is
  // raised as well, because a catch attempt or men running down may have brought the shared value
  // to nothing.
  stopTheFielders_ = false;
  fielderSpeed_ = std::max(fielderSpeed_, 7.0f);
  activeFielderAction_[i] = "goForChase";
  // A point already behind the ball: he runs straight at it.
  chasePoint_[i] = {s.ball->position.x, 0, s.ball->position.z};
  Play(figures_[best], "run");
}

// One frame of one man. The reaction wait, giving way, the dead ball and the close fielder are
// tested first and may end the step before his action is looked at. A catch runs goForCatch,
// waitToCatch, catchAttempt, then catched or pickedup; a ground ball runs goForChase, waitToPick,
// pickupAttempt, pickedup, throw. A new action set in the branches below takes effect on the next
// frame.
void Fielders::StepFielder(size_t i, FieldingBallState& s, float now, float dt, engine::Random& random) {
  std::string& action = activeFielderAction_[i];
  const int slot = activeFielderNumber_[i];
  Figure& f = figures_[slot];
  BallFlight& ball = *s.ball;
  engine::Vec3 ballGround{ball.position.x, 0, ball.position.z};
  const float v = ball.horizontalSpeed;
  // He reads the stroke before he moves.
  if (now < reactionSeconds_ && !fetching_[slot] && (action == "goForCatch" || action == "goForChase")) return;

  // Two chasers closing on each other: the one farther from the ball gives way.
  if (activeFielderNumber_.size() > 1 &&
      (action == "goForCatch" || action == "goForChase" || action == "waitToCatch")) {
    for (size_t a = 0; a < activeFielderNumber_.size(); ++a)
      for (size_t b = a + 1; b < activeFielderNumber_.size(); ++b) {
        Figure& fa = figures_[activeFielderNumber_[a]];
        Figure& fb = figures_[activeFielderNumber_[b]];
        if (Horizontal(fa.position, fb.position) >= 3) continue;
        // On equal distances the earlier entry gives way. All pairs are tested whichever man is
        // being stepped, so this may change his own action, and the tests below see it through the
        // reference. If the farther man is already in waitToCatch, neither gives way.
        size_t away = engine::Distance(fb.position, ball.position) >
                              engine::Distance(fa.position, ball.position)
                          ? b
                          : a;
        std::string& st = activeFielderAction_[away];
        if (st == "goForCatch" || st == "goForChase") {
          st = "waitAndSeeTheCatch";
          Play(figures_[activeFielderNumber_[away]], "idle");
        }
      }
  }

  // The ball is dead (at the rope, or a catch is being taken elsewhere).
  if ((action == "goForCatch" || action == "goForChase") &&
      (s.hit->ballOnboundaryLine || stopTheFielders_) && ballResult_ != "wicket") {
    if (!runCompletePlayed_[slot] && engine::Distance(f.position, s.origin) > 8) {
      Play(f, "runComplete");
      runCompletePlayed_[slot] = true;
    }
    // Takes off half the speed per second, 7 to 6.93 over a 0.02 s frame. The speed is shared, so
    // every man running down here slows it again in the same frame.
    fielderSpeed_ *= 1 - 0.5f * dt;
    RunTo(f, ballGround, fielderSpeed_, dt);
    if ((s.hit->ballOnboundaryLine && engine::Distance(f.position, s.groundCenter) > 8) ||
        stopTheFielders_) {
      action = "stopChasing";
      return;
    }
    if (action == "goForChase" &&
        ((f.animator->IsPlaying("runComplete") && f.animator->Time("runComplete") > engine::FrameTime(50)) ||
         Horizontal(f.position, s.groundCenter) > 70)) {
      action = "stopChasing";
    }
    return;
  }

  // A close fielder does not run: he turns about once.
  bool close = !fetching_[slot] && engine::Distance(f.position, s.origin) <= 8;
  if (close && (action == "goForCatch" || action == "goForChase")) {
    // The flag makes the turn happen once; without it he would spin by 180 degrees every frame,
    // since his action does not change.
    if (!fielderNearToPitch_[slot]) {
      f.heading = WrapAngle(f.heading + 180);
      fielderNearToPitch_[slot] = true;
    }
    return;
  }

  if (action == "goForCatch") {
    engine::Vec3 spot = catchingSpot_;
    if (engine::Distance(f.position, spot) < 0.6f) {
      action = "waitToCatch";
      Face(f, s.origin);
      Play(f, "idle");
    } else if (slot != fielderToCatchTheBall_ && engine::Distance(f.position, spot) < 3) {
      action = "waitAndSeeTheCatch";
      Face(f, spot);
    } else {
      RunTo(f, spot, fielderSpeed_, dt);
    }
  } else if (action == "waitToCatch") {
    // The distance is what the ball covers in four clip frames, so a faster ball starts the clip
    // from farther away. The clip is picked for the height 1 m before the landing; from 2.5 m up
    // there is none, yet the attempt goes on and JudgeCatch decides on the real height.
    if (Horizontal(f.position, ballGround) < 4 * animationFPSDivide * v) {
      float h = ExpectedCatchHeight(ball.ballProjectileHeight, 1, v, ball.ballProjectileAnglePerSecond);
      ClipChoice clip = CatchClipForHeight(h);
      if (!clip.clip.empty()) Play(f, clip.clip, clip.speed);
      action = "catchAttempt";
      // Chasers elsewhere stop while the catch is tried, and the too-high outcome has to lift this
      // again.
      stopTheFielders_ = true;
      fielderSpeed_ = 0;
    }
  } else if (action == "catchAttempt") {
    // The second test catches a fast ball that skips the 0.5 m circle between two frames: 60 m/s
    // at 0.02 s moves 1.2 m. Once the ball is farther from the ground centre than he is, it counts
    // as arrived.
    bool arrived = Horizontal(ball.position, f.position) < 0.5f ||
                   Horizontal(ball.position, s.groundCenter) > Horizontal(f.position, s.groundCenter);
    if (!arrived) return;
    CatchContext c{ball.position.y, s.overStepBall, s.lineFreeHit, s.isLineFreeHitBallCompleted,
                   s.freeHit, ball.ballNoOfBounce};
    CatchOutcome out = JudgeCatch(c);
    if (out == CatchOutcome::TooHigh) {
      if (ball.position.y < kTooHighReachLimit) Play(f, "highCatch", 2);
      // Off a top edge he goes after the ball himself. Both the boundary flag and stopTheFielders_
      // must be cleared, or the dead-ball test would end his chase on the next frame, and the
      // speed is restored because the attempt set it to 0.
      if (s.topEdge) {
        action = "goForChase";
        chasePoint_[i] = ballGround;
        Play(f, "run");
        s.hit->ballOnboundaryLine = false;
        stopTheFielders_ = false;
        fielderSpeed_ = 7;
      } else {
        action = "waitingTooHighBall";
        f.heading = WrapAngle(f.heading + 135);
        // Nobody else is chasing now: the nearest stopped fielder goes on after the ball.
        stopTheFielders_ = false;
        fielderSpeed_ = 7;
      }
      return;
    }
    f.ballInHand = true;
    pauseTheBall_ = true;
    if (out == CatchOutcome::RunOn || out == CatchOutcome::NotOut) {
      Play(f, "throw", out == CatchOutcome::RunOn ? 7 : ThrowClipSpeed(playerFielding_, controlFactor_));
      canTakeRun_ = out == CatchOutcome::RunOn;
      // An empty pickup clip makes the pickedup branch ready at once, so he goes on to the throw.
      pickingupAnimationToPlay_.clear();
      action = "pickedup";
      fielderThrowElapsedTime_ = 0;
      ballPickedByFielder_ = true;
      // He has the ball: whoever was still running in or bending for it stops.
      for (size_t j = 0; j < activeFielderAction_.size(); ++j) {
        std::string& other = activeFielderAction_[j];
        if (j != i && (other == "goForChase" || other == "waitToPick" || other == "pickupAttempt"))
          other = "stopChasing";
      }
      return;
    }
    const int celebration = random.RangeInclusive(0, 2);
    static const char* kCelebrations[] = {"celebration", "celebration2", "appeal"};
    Play(f, kCelebrations[celebration]);
    f.animator->PlayQueued("celebrationRun");
    action = "catched";
    ballResult_ = "wicket";
    canTakeRun_ = false;
    caughtBy_ = slot;
  } else if (action == "catched") {
    // The second test also moves him on when no clip is playing at all, so the wicket cannot hang
    // on a clip that never starts.
    if (f.animator->IsPlaying("celebrationRun") || !f.animator->IsPlaying()) {
      stayStartTime_ = now;
      action = "celebrationRun";
    }
  } else if (action == "celebrationRun") {
    RunTo(f, s.origin, 7 / 1.5f, dt);
    // With timeBetweenBalls at 1 he runs for 0.5 s, then stands for 2 s before catchReady_ is set.
    // Clearing the action there makes it happen once.
    if (now > stayStartTime_ - 0.5f + timeBetweenBalls) {
      stayStartTime_ = now;
      action = "waitForResult";
    }
  } else if (action == "waitForResult") {
    if (now > stayStartTime_ + 2) {
      action.clear();
      catchReady_ = true;
      catchOnFreeHit_ = s.freeHit;
    }
  } else if (action == "goForChase") {
    engine::Vec3 cp = chasePoint_[i];
    // Compares distances from the origin: once the ball is farther out than the chase point,
    // waiting there is useless and he runs at the ball itself.
    bool ballPast = engine::Distance(s.origin, ball.position) > engine::Distance(s.origin, cp);
    if (!ballPast) {
      float toPoint = Horizontal(f.position, cp);
      if (toPoint > 0.17f) {
        float ballToPoint = Horizontal(ballGround, cp);
        // He dives only near the edge of the ground, at a low ball that will beat him to the
        // point: 4 m at 7 m/s takes him 0.57 s, while a ball 5 m away at 10 m/s needs 0.5 s. The
        // floor of 0.01 keeps a zero speed from dividing.
        bool dive = toPoint >= 2 && toPoint <= 5 && slot != fielderToCatchTheBall_ && v > 0 &&
                    ballToPoint / v < toPoint / std::max(fielderSpeed_, 0.01f) &&
                    ball.position.y < 0.5f &&
                    Horizontal(f.position, s.groundCenter) > s.groundRadius - 5;
        if (dive) {
          action = "diveToField";
          Play(f, "diveStraight");
        } else if (slot != fielderToCatchTheBall_ && fielderToCatchTheBall_ != 0 &&
                   engine::Distance(f.position, catchingSpot_) < 3) {
          action = "waitAndSeeTheCatch";
          Play(f, "idle");
        } else {
          // A step that would reach or pass the point puts him exactly on it; otherwise he could
          // run to and fro across it and never come within 0.17 m.
          if (fielderSpeed_ * dt >= toPoint) {
            f.position = {cp.x, f.position.y, cp.z};
            Face(f, ballGround);
          } else {
            RunTo(f, cp, fielderSpeed_, dt);
          }
        }
      } else {
        Play(f, "idle");
        Face(f, s.origin);
        action = "waitToPick";
      }
    } else {
      RunTo(f, ballGround, fielderSpeed_, dt);
      // Caught up with the ball: he picks it up rather than running beside it for ever.
      if (Horizontal(f.position, ballGround) < 1) {
        action = "waitToPick";
      }
    }
  } else if (action == "diveToField") {
    // The dive carries him for 15 clip frames at two thirds of the running speed.
    if (f.animator->IsPlaying("diveStraight") && f.animator->Time("diveStraight") < engine::FrameTime(15)) {
      RunTo(f, chasePoint_[i], fielderSpeed_ / 1.5f, dt);
    } else {
      action = "diveEnd";
    }
  } else if (action == "waitToPick") {
    if (stopTheFielders_) {
      action = "stopChasing";
      return;
    }
    // Seven clip frames of the ball's travel, matching frame 7 of the pickup, at which the ball is
    // taken in hand.
    float reach = 7 * animationFPSDivide * v;
    float away = Horizontal(f.position, ballGround);
    if (away >= reach + 1 && Horizontal(ballGround, s.origin) > Horizontal(f.position, s.origin) + 1) {
      // It went by out of his reach: he turns and runs after it.
      chasePoint_[i] = {f.position.x, 0, f.position.z};
      action = "goForChase";
      Play(f, "run");
      return;
    }
    if (away >= reach + 1) {
      // A ball that has slowed short of him is run in to rather than waited for.
      if (v < 4) RunTo(f, ballGround, std::max(fielderSpeed_, 3.0f), dt);
      return;
    }
    pickingupAnimationToPlay_ =
        PickupClip(s.hit->nextPitchDistance, Horizontal(f.position, s.origin), ball.position.y);
    Play(f, pickingupAnimationToPlay_);
    Face(f, s.origin);
    action = "pickupAttempt";
  } else if (action == "pickupAttempt") {
    // Set when he bends, not when he holds the ball, so nobody else is sent for it during the
    // pickup.
    ballPickedByFielder_ = true;
    stopOtherFielders(i);
    float t = f.animator->Time(pickingupAnimationToPlay_);
    if (t >= engine::FrameTime(5)) {
      std::string fixed = CorrectPickupClip(pickingupAnimationToPlay_, ball.position.y);
      if (fixed != pickingupAnimationToPlay_) {
        // The clip time is carried over, so the new clip goes on from the same moment instead of
        // starting again. A lowCatch with the ball at 0.9 m becomes hipCatch here.
        f.animator->SetTime(fixed, t);
        pickingupAnimationToPlay_ = fixed;
        Play(f, fixed, 2);
      }
    }
    // Gathers a ball that reaches him before frame 7: with the man 30 m from the origin, a ball at
    // 29.2 m and within 2.5 m of him is taken now, before it can run through.
    bool past = Horizontal(ballGround, s.origin) > Horizontal(f.position, s.origin) - 1 &&
                Horizontal(ballGround, f.position) < 2.5f;
    if (f.animator->Time(pickingupAnimationToPlay_) >= engine::FrameTime(7) || past) {
      f.ballInHand = true;
      pauseTheBall_ = true;
      ball.horizontalSpeed = 0;
      action = "pickedup";
      fielderThrowElapsedTime_ = 0;
      // Doubling the clip's speed brings frame 23, after which the throw may start, sooner.
      if (s.strikerZ < 8) f.animator->SetSpeed(pickingupAnimationToPlay_, 2);
    }
  } else if (action == "pickedup") {
    // A dropped or not-out catch goes straight to the throw: no pickup clip has played.
    bool ready = pickingupAnimationToPlay_.empty() || !f.animator->IsPlaying(pickingupAnimationToPlay_) ||
                 f.animator->Time(pickingupAnimationToPlay_) > engine::FrameTime(23) ||
                 f.animator->IsPlaying("throw");
    if (!ready) return;
    if (!f.animator->IsPlaying("throw")) Play(f, "throw", ThrowClipSpeed(playerFielding_, controlFactor_));
    // The end is chosen once and kept, even if the receivers move while he winds up. The bowler's
    // end gets the throw only if that fielder is waiting and nearer than the keeper.
    // isFielderthrown_ is therefore true before the ball has left the hand.
    if (!isFielderthrown_) {
      const bool toF10 = s.fielder10WaitingForBall &&
                         Horizontal(f.position, s.fielder10Position) < Horizontal(f.position, s.keeperPosition);
      savedThrowTo_ = toF10 ? "Fielder10" : "WicketKeeper";
      isFielderthrown_ = true;
    }
    // Counts only from the frame the pickup clip lets go, since the step returned earlier until
    // then.
    fielderThrowElapsedTime_ += dt;
    if (fielderThrowElapsedTime_ >= ThrowReleaseTime(playerFielding_, controlFactor_))
      ReleaseThrow(i, s, random);
  } else if (action == "stopChasing") {
    // Slows by 2.8 m/s each second down to 1: a lone man at 7 m/s runs on for about 2.1 s, and
    // several stopping together slow sooner because they share the speed.
    if (fielderSpeed_ > 1) {
      fielderSpeed_ -= 2.8f * dt;
      RunTo(f, ballGround, fielderSpeed_, dt);
    } else if (!f.animator->IsPlaying("PitchlineLite_FielderIdle0")) {
      fielderSpeed_ = 0;
      f.animator->CrossFade("PitchlineLite_FielderIdle05", 0.2f);
    }
  }
}

}  // namespace crease
