/*
 * Checks that two screen points become an angle, one of eight directions and a length, and that a
 * tracker finds such swipes in scripted input. Angles run counter-clockwise from the positive x
 * axis with y pointing up, and stay in [0, 360). The tracker tests play a script through Input,
 * one BeginFrame and then one Update per frame; Update returns a swipe on the frame the drag ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/scripted_input.h"
#include "engine/input/swipe.h"

using namespace engine;

TEST(Swipe, AnglesAndDirections) {
  struct Case {
    float dx, dy, angle;
    SwipeDirection dir;
  };
  const Case cases[] = {
      {100, 0, 0, SwipeDirection::Right},
      {0, 100, 90, SwipeDirection::Up},
      {-100, 0, 180, SwipeDirection::Left},
      {0, -100, 270, SwipeDirection::Down},
      {50, 50, 45, SwipeDirection::UpRight},
      {-50, 50, 135, SwipeDirection::UpLeft},
      {-50, -50, 225, SwipeDirection::DownLeft},
      {50, -50, 315, SwipeDirection::DownRight},
      {100, -0.001f, 359.99943f, SwipeDirection::Right},  // just below the x axis
  };
  for (const auto& c : cases) {
    auto s = MakeSwipe({10, 10}, {10 + c.dx, 10 + c.dy});
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->angle_degrees, c.angle, 1e-3) << c.dx << "," << c.dy;
    EXPECT_GE(s->angle_degrees, 0.0f);
    // For the last case the raw angle is about -0.00057 degrees; with 360 added it must still not
    // round up to 360.
    EXPECT_LT(s->angle_degrees, 360.0f);
    EXPECT_EQ(s->direction, c.dir) << c.dx << "," << c.dy;
    EXPECT_NEAR(s->length, std::hypot(c.dx, c.dy), 1e-3);
  }
  // Sector edges belong to the sector counter-clockwise of them.
  struct Edge {
    float deg;
    SwipeDirection dir;
  };
  // Sectors are 45 degrees wide and centred on multiples of 45, so Right runs from 337.5 through 0
  // to just under 22.5. Angles outside [0, 360) wrap: -90 reads as 270 and 450 as 90.
  const Edge edges[] = {{22.5f, SwipeDirection::UpRight}, {22.49f, SwipeDirection::Right},
                        {67.5f, SwipeDirection::Up},      {157.5f, SwipeDirection::Left},
                        {202.5f, SwipeDirection::DownLeft}, {292.5f, SwipeDirection::DownRight},
                        {337.5f, SwipeDirection::Right},  {337.49f, SwipeDirection::DownRight},
                        {359.99f, SwipeDirection::Right}, {-90.0f, SwipeDirection::Down},
                        {450.0f, SwipeDirection::Up}};
  for (const auto& e : edges) EXPECT_EQ(DirectionOfAngle(e.deg), e.dir) << e.deg;
}

TEST(Swipe, TooShortIsNoSwipe) {
  EXPECT_FALSE(MakeSwipe({5, 5}, {5, 5}));
  // The vector (3, 4) is 5 long, and a swipe must be longer than the minimum; (3, 4.01) is about
  // 5.008.
  EXPECT_FALSE(MakeSwipe({0, 0}, {3, 4}, 5.0f));  // exactly the minimum
  EXPECT_TRUE(MakeSwipe({0, 0}, {3, 4.01f}, 5.0f));
}

TEST(SwipeTracker, ReadsTouchAndMouseDragsOnTheFrameTheyEnd) {
  ScriptedInput script;
  script.Swipe(4, {100, 100}, {100, 300}, 2, 5);    // up, ends on frame 7
  script.Swipe(5, {0, 0}, {500, 0}, 3, 2);          // a second finger meanwhile: not followed
  script.Drag({400, 400}, {200, 400}, 10, 3);       // mouse to the left, ends on frame 13
  script.Swipe(6, {50, 50}, {50, 50}, 20, 3);       // a finger that did not move
  script.Swipe(7, {0, 0}, {-30, -30}, 25, 0);       // the whole swipe inside one frame
  Input in(&script);
  SwipeTracker tracker;
  std::vector<std::pair<int, Swipe>> got;
  for (int f = 0; f < 30; ++f) {
    in.BeginFrame();
    if (auto s = tracker.Update(in)) got.push_back({f, *s});
  }
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].first, 7);
  EXPECT_EQ(got[0].second.direction, SwipeDirection::Up);
  EXPECT_FLOAT_EQ(got[0].second.length, 200);
  EXPECT_EQ(got[1].first, 13);
  EXPECT_EQ(got[1].second.direction, SwipeDirection::Left);
  EXPECT_EQ(got[1].second.start, (ScreenPoint{400, 400}));
  EXPECT_EQ(got[2].first, 25);
  EXPECT_EQ(got[2].second.direction, SwipeDirection::DownLeft);
  EXPECT_FALSE(tracker.Tracking());
}

TEST(SwipeTracker, CancelForgetsTheDrag) {
  ScriptedInput script;
  script.Swipe(1, {0, 0}, {0, 100}, 0, 4);
  script.Swipe(1, {0, 0}, {100, 0}, 6, 2);
  Input in(&script);
  SwipeTracker tracker;
  std::vector<SwipeDirection> got;
  for (int f = 0; f < 10; ++f) {
    in.BeginFrame();
    // Finger 1 stays down until frame 4, so its remaining movement must not start a new drag after
    // the cancel. The same finger id is followed again when it goes down on frame 6.
    if (f == 2) tracker.Cancel();
    if (auto s = tracker.Update(in)) got.push_back(s->direction);
  }
  EXPECT_EQ(got, std::vector<SwipeDirection>{SwipeDirection::Right});
}
