/*
 * Flies simulated deliveries at a fixed 60 steps a second and checks where they pitch, how they
 * hop and how they turn. Bowl prepares a ball aimed at a spot, then each frame moves it and offers
 * it to BowledBallBounce, which acts once the phase in ballProjectileAngle has reached 360.
 * Everything is carried in the one BallFlight, so movement must come before the bounce check in a
 * frame. Random generators get fixed seeds, which keeps runs repeatable.
 */
#include "game/ground/delivery/ball_flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace crease {
namespace {

constexpr float kDt = 1.0f / 60;
const engine::Vec3 kRelease{0.8f, 2.2f, -9.3f};

struct Landing {
  engine::Vec3 at;     // where the ball was on the frame of its first bounce
  float overshoot = 0; // ground distance travelled past the exact bounce moment
};

// Flies a delivery frame by frame until its first bounce.
Landing FlyToFirstBounce(BallFlight& ball, const std::string& kind, engine::Random& random) {
  // 600 frames are 10 seconds of flight, a cap that turns a ball that never lands into a test
  // failure instead of an endless loop.
  for (int frame = 0; frame < 600; ++frame) {
    const float before = ball.ballProjectileAngle;
    BallMovement(ball, kDt);
    BallSwingMovement(ball, kDt);
    if (ball.ballProjectileAngle >= 360) {
      // Share of this frame that lies after the bounce. A phase going from 356 to 364 gives 4 / 8
      // = 0.5, so half a frame's ground travel is overshoot. It must be worked out before
      // BowledBallBounce, which may change the phase and speed.
      const float over = (ball.ballProjectileAngle - 360) / (ball.ballProjectileAngle - before);
      Landing l{ball.position, over * ball.horizontalSpeed * kDt};
      BowledBallBounce(ball, kind, random);
      return l;
    }
  }
  ADD_FAILURE() << "the ball never landed";
  return {};
}

// Swing is set before FindBowlingParameters so that it is in place when the flight is solved. Spin
// is not a parameter here; tests that need it set spinValue on the returned ball.
BallFlight Bowl(const engine::Vec3& spot, float speed, float swing) {
  BallFlight ball;
  ball.Reset();
  ball.position = kRelease;
  ball.swingValue = swing;
  ball.swingingBall = swing != 0;
  FindBowlingParameters(ball, kRelease, spot, speed);
  return ball;
}

TEST(BallFlight, LandsOnTheSpotWhateverItsSwing) {
  struct Case {
    engine::Vec3 spot;
    float speed, swing;
  };
  const Case cases[] = {
      {{0, 0.05f, 4}, 5, 0},       {{-0.4f, 0.05f, 2}, 10, 1.5f}, {{0.3f, 0.05f, 6.5f}, 1, -1.5f},
      {{-0.9f, 0.05f, 0.5f}, 8, 0.75f}, {{0.1f, 0.05f, 7.8f}, 3, -0.75f},
  };
  for (const Case& c : cases) {
    BallFlight ball = Bowl(c.spot, c.speed, c.swing);
    engine::Random random(7);
    Landing l = FlyToFirstBounce(ball, "fast", random);
    // Back from the bounce frame to the exact moment of the bounce, along the travel.
    const float h = std::atan2(c.spot.z - kRelease.z, c.spot.x - kRelease.x);
    // The step back follows the straight line from release to spot, so any sideways swing within
    // that last part of a frame falls under the tolerance on x.
    const float x = l.at.x - l.overshoot * std::cos(h);
    const float z = l.at.z - l.overshoot * std::sin(h);
    // The swing's drift is summed frame by frame, which leaves at most a couple of cm.
    EXPECT_NEAR(x, c.spot.x, 0.03f) << "swing " << c.swing << " spot z " << c.spot.z;
    EXPECT_NEAR(z, c.spot.z, 0.01f) << "swing " << c.swing << " spot z " << c.spot.z;
  }
}

// Bowl already puts the ball at 2.2, so this shows that the first BallMovement arrives at the same
// height, 0.05 + 2.15, and the ball does not jump on leaving the hand.
TEST(BallFlight, ReleasedFromTheTopOfTheArcAtItsRestingHeightPlusTwoPointOneFive) {
  BallFlight ball = Bowl({0, 0.05f, 4}, 5, 0);
  BallMovement(ball, kDt);
  EXPECT_NEAR(ball.position.y, 0.05f + 2.15f, 1e-4f);
}

TEST(BallFlight, EachHopIsPointSixAsHighAndItsPhaseRunsOnePointOneFaster) {
  BallFlight ball = Bowl({0, 0.05f, 2}, 5, 0);
  engine::Random random(3);
  FlyToFirstBounce(ball, "fast", random);
  std::vector<float> peaks;
  // Starts with the rate after the first bounce, because FlyToFirstBounce has already handled that
  // bounce. Each later bounce appends the rate of the hop it begins.
  std::vector<float> rates{ball.ballProjectileAnglePerSecond};
  float peak = 0;
  for (int frame = 0; frame < 2000 && peaks.size() < 3; ++frame) {
    BallMovement(ball, kDt);
    peak = std::max(peak, ball.position.y);
    if (BowledBallBounce(ball, "fast", random)) {
      // The radius is taken off because heights are measured from the ball's resting height. The
      // peak is the highest sampled frame, slightly under the true top, hence the 1 cm tolerance
      // below.
      peaks.push_back(peak - ball.ballRadius);
      rates.push_back(ball.ballProjectileAnglePerSecond);
      peak = 0;
    }
  }
  ASSERT_EQ(peaks.size(), 3u);
  const float expected[] = {0.6f * 2.15f, 0.36f * 2.15f, 0.216f * 2.15f};
  // The drop from release counts as hop 1, so index 0 is hop 2, with a peak of 0.6 * 2.15 = 1.29.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(peaks[i], expected[i], 0.01f) << "hop " << i + 2;
  for (int i = 1; i < 3; ++i) EXPECT_NEAR(rates[i] / rates[i - 1], 1.1f, 1e-4f);
}

TEST(BallFlight, SpinTurnsTheBallOnceAtTheFirstBounce) {
  struct Case {
    const char* kind;
    float spin, swing, turn;  // turn expected at the first bounce
  };
  const Case cases[] = {
      {"spin", 4.8f, 0, 4.8f}, {"spin", -3.2f, 0, -3.2f},
      {"fast", 3.0f, 1.5f, 3.0f},  // a swinging pace ball seams by its spinValue
      {"medium", 3.0f, 0, 0},      // no swing: no seam movement
      {"other", 5.0f, 0, 0},       // an unknown kind neither spins nor swings
  };
  for (const Case& c : cases) {
    BallFlight ball = Bowl({-0.2f, 0.05f, 3}, 5, c.swing);
    ball.spinValue = c.spin;
    // Taken before the flight, so the check also proves that swing moves the ball sideways without
    // altering ballAngle: the swinging fast ball ends exactly 3.0 away, all of it from the bounce.
    const float before = ball.ballAngle;
    engine::Random random(1);
    FlyToFirstBounce(ball, c.kind, random);
    EXPECT_NEAR(ball.ballAngle - before, c.turn, 1e-4f) << c.kind;
    if (c.swing != 0 && std::string(c.kind) != "spin") {
      EXPECT_EQ(ball.swingValue, 0);
    }
    // Later bounces keep the direction.
    const float after = ball.ballAngle;
    for (int frame = 0; frame < 600 && ball.ballNoOfBounce < 3; ++frame) {
      BallMovement(ball, kDt);
      BowledBallBounce(ball, c.kind, random);
    }
    EXPECT_EQ(ball.ballNoOfBounce, 3);
    EXPECT_EQ(ball.ballAngle, after) << c.kind;
  }
}

TEST(BallFlight, PredictedCreaseCrossingMatchesTheFlight) {
  struct Case {
    engine::Vec3 spot;
    float spin;
  };
  const Case cases[] = {{{0, 0.05f, 3}, 0}, {{-0.3f, 0.05f, 4}, 4}, {{0.2f, 0.05f, 5}, -5},
                        {{0.1f, 0.05f, 9.5f}, 3}};  // pitched beyond the crease: no turn yet
  for (const Case& c : cases) {
    BallFlight ball = Bowl(c.spot, 6, 0);
    ball.spinValue = c.spin;
    // Predicted from the heading at release, before any bounce can change ballAngle.
    const float predicted = PredictCrossingX(kRelease, c.spot, ball.ballAngle, c.spin, 8.73f);
    engine::Random random(2);
    engine::Vec3 last = ball.position;
    for (int frame = 0; frame < 600 && ball.position.z < 8.73f; ++frame) {
      last = ball.position;
      BallMovement(ball, kDt);
      BowledBallBounce(ball, "spin", random);
    }
    // The ball steps over the crease plane between two frames, so x is interpolated to z = 8.73.
    // With z going from 8.70 to 8.80, t is 0.3.
    const float t = (8.73f - last.z) / (ball.position.z - last.z);
    const float x = last.x + t * (ball.position.x - last.x);
    EXPECT_NEAR(x, predicted, 0.02f) << "spot z " << c.spot.z << " spin " << c.spin;
  }
}

TEST(BallFlight, InLineIsSetAtTheFirstBounceWithinPointOneOfTheStumps) {
  for (float x : {0.0f, 0.09f, -0.09f, 0.15f, -0.3f}) {
    BallFlight ball = Bowl({x, 0.05f, 3}, 5, 0);
    // Placing the ball on its spot with the phase at 360 makes the bounce due at once, so x is
    // exactly the tested value, with no frame overshoot.
    ball.position = {x, 0.05f, 3};
    ball.ballProjectileAngle = 360;
    engine::Random random(1);
    ASSERT_TRUE(BowledBallBounce(ball, "fast", random));
    EXPECT_EQ(ball.ballInline, std::fabs(x) <= 0.1f) << x;
  }
}

}  // namespace
}  // namespace crease
