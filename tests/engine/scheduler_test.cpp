/*
 * Drives the scheduler by hand, one clock step at a time, so that delays of seconds are tested
 * without waiting. Each step advances the clock and then updates the scheduler, which runs
 * whatever has fallen due. The calls write to a log or note the frame, and the tests compare order
 * and frame numbers. A step is 1/60 of a real second, which the time scale stretches or shrinks
 * for game delays.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/game_clock.h"
#include "engine/time/scheduler.h"

using engine::GameClock;
using engine::OwnerKey;
using engine::Scheduler;
using engine::TimeBase;

namespace {

// The scheduler is built on the clock, so the clock must stay declared first: members are
// constructed in that order and destroyed in reverse.
struct SchedulerFixture : ::testing::Test {
  GameClock clock;
  Scheduler scheduler{clock};
  std::vector<std::string> log;

  // The clock must move first, or Update would judge due times by the previous frame.
  void Step() {
    clock.Advance();
    scheduler.Update();
  }
  // Steps until the log has `count` entries; returns the frame it happened on (0: never).
  uint64_t StepUntilLogged(size_t count, int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
      Step();
      if (log.size() >= count) return clock.Frame();
    }
    return 0;
  }
  // The returned call keeps a pointer to the fixture, so it must not run after the test has ended.
  Scheduler::Call Logs(std::string name) {
    return [this, name] { log.push_back(name); };
  }
};

}  // namespace

TEST_F(SchedulerFixture, GameDelaysStretchWithTheScaleRealDelaysDoNot) {
  struct Case {
    float scale;
    TimeBase base;
    uint64_t frame;  // step on which a 1 s delay runs
  };
  // The step is 60 divided by the scale for game time: 60 / 0.3 = 200. Real delays stay at 60,
  // even at scale 0.
  const Case cases[] = {{1.0f, TimeBase::Game, 60}, {0.5f, TimeBase::Game, 120},
                        {0.3f, TimeBase::Game, 200}, {2.0f, TimeBase::Game, 30},
                        {0.0f, TimeBase::Real, 60},  {0.3f, TimeBase::Real, 60}};
  for (const Case& c : cases) {
    GameClock caseClock;
    Scheduler timers(caseClock);
    caseClock.SetTimeScale(c.scale);
    uint64_t ranOn = 0;
    timers.After(1.0, [&] { ranOn = caseClock.Frame(); }, {}, c.base);
    for (int i = 0; i < 400; ++i) {
      caseClock.Advance();
      timers.Update();
    }
    EXPECT_EQ(ranOn, c.frame) << "scale " << c.scale;
  }
}

TEST_F(SchedulerFixture, ScaleZeroHoldsGameCallsUntilPlayResumes) {
  scheduler.After(0.5, Logs("game"));
  scheduler.AfterReal(5.0, Logs("countdown"));
  clock.SetTimeScale(0.0f);
  // 5 seconds at 60 steps each make 300 steps.
  EXPECT_EQ(StepUntilLogged(1, 1000), 300u);  // five real seconds, no wall time spent
  EXPECT_EQ(log, std::vector<std::string>{"countdown"});
  for (int i = 0; i < 600; ++i) Step();
  EXPECT_EQ(log.size(), 1u);
  clock.SetTimeScale(1.0f);
  // 300 steps for the countdown and 600 idle ones have passed. The game delay has lost nothing of
  // its 0.5 s, so it needs 30 more.
  EXPECT_EQ(StepUntilLogged(2, 100), 900u + 30u);
  EXPECT_EQ(log.back(), "game");
}

TEST_F(SchedulerFixture, CallsDueInOneStepRunByDueTimeThenSchedulingOrder) {
  // All of these fall due inside the first step (1/60 s).
  scheduler.After(0.010, Logs("a"));
  scheduler.After(0.005, Logs("b"));
  scheduler.AfterReal(0.001, Logs("real"));
  scheduler.After(0.005, Logs("c"));
  scheduler.After(0.010, Logs("d"));
  scheduler.After(0.0, Logs("e"));
  Step();
  // Game calls come first, sorted by due time, with ties such as b and c in scheduling order. The
  // real call runs after them although its delay of 0.001 is shorter than most.
  EXPECT_EQ(log, (std::vector<std::string>{"e", "b", "c", "a", "d", "real"}));
}

TEST_F(SchedulerFixture, CallsScheduledFromACallRunOnALaterStep) {
  // A call that schedules itself with no delay runs once per step, not in a loop.
  std::function<void()> again = [&] {
    log.push_back("tick " + std::to_string(clock.Frame()));
    if (log.size() < 3) scheduler.After(0.0, again);
  };
  scheduler.After(0.0, again);
  // A call scheduled with a delay from inside a call counts from the time it was scheduled.
  scheduler.After(0.5, [&] { scheduler.After(0.5, Logs("chained")); });
  // The outer call runs on step 30 and the inner one 30 steps later, on the last step of this
  // loop.
  for (int i = 0; i < 60; ++i) Step();
  EXPECT_EQ(log, (std::vector<std::string>{"tick 1", "tick 2", "tick 3", "chained"}));
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SchedulerFixture, CancelByHandleAndByOwnerEvenFromInsideACall) {
  int selfOwner = 0, otherOwner = 0;
  auto kept = scheduler.After(0.2, Logs("kept"), &otherOwner);
  auto dropped = scheduler.After(0.2, Logs("dropped"));
  scheduler.After(0.1, Logs("owned 1"), &selfOwner);
  scheduler.AfterReal(0.3, Logs("owned 2"), &selfOwner);
  EXPECT_TRUE(scheduler.Cancel(dropped));
  EXPECT_FALSE(scheduler.Cancel(dropped));  // only once
  EXPECT_FALSE(scheduler.IsPending(dropped));
  // One owner key covers both time bases, so the game call and the real call are both counted.
  EXPECT_EQ(scheduler.CancelOwner(&selfOwner), 2u);
  EXPECT_TRUE(scheduler.IsPending(kept));
  EXPECT_NEAR(scheduler.Remaining(kept), 0.2, 1e-9);

  // A call that cancels one due in the same step stops it from running.
  auto victim = scheduler.After(0.5, Logs("victim"), OwnerKey::FromId(7));
  // 0.499 s and 0.5 s both fall due on step 30, since step 29 ends at about 0.483 s. The earlier
  // due time makes the cancelling call run first.
  scheduler.After(0.5 - 0.001, [&] { scheduler.CancelOwner(OwnerKey::FromId(7)); });
  for (int i = 0; i < 60; ++i) Step();
  EXPECT_EQ(log, std::vector<std::string>{"kept"});
  EXPECT_FALSE(scheduler.IsPending(victim));
  EXPECT_FALSE(scheduler.IsPending(kept));  // it ran
}

TEST_F(SchedulerFixture, ReusedSlotsDoNotReviveOldHandles) {
  auto first = scheduler.After(1.0, Logs("first"));
  scheduler.Cancel(first);
  auto second = scheduler.After(1.0, Logs("second"));
  // The second call may take over the freed slot, yet the old handle must not cancel it.
  EXPECT_FALSE(scheduler.Cancel(first));  // the old handle names nothing now
  EXPECT_TRUE(scheduler.IsPending(second));
  EXPECT_FALSE(scheduler.IsPending(engine::TimerHandle{}));
}

TEST_F(SchedulerFixture, ScheduleAndCancelOverAndOverDoesNotGrowWithoutBound) {
  for (int i = 0; i < 100000; ++i) scheduler.Cancel(scheduler.After(3600.0, Logs("never")));
  scheduler.After(0.0, Logs("still works"));
  Step();
  EXPECT_EQ(log, std::vector<std::string>{"still works"});
  EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SchedulerFixture, BadRequestsAreRefusedAndAThrowingCallLosesNoOtherCall) {
  EXPECT_THROW(scheduler.After(-0.1, Logs("x")), std::invalid_argument);
  EXPECT_THROW(scheduler.After(std::numeric_limits<double>::quiet_NaN(), Logs("x")),
               std::invalid_argument);
  EXPECT_THROW(scheduler.After(1.0, nullptr), std::invalid_argument);
  EXPECT_EQ(scheduler.PendingCount(), 0u);

  scheduler.After(0.0, [] { throw std::runtime_error("broken call"); });
  scheduler.After(0.0, Logs("after the broken one"));
  clock.Advance();
  EXPECT_THROW(scheduler.Update(), std::runtime_error);
  // The exception leaves Update at once. The call that threw is already gone and the one behind it
  // is still pending, so the next Update runs it without a clock step.
  EXPECT_EQ(scheduler.PendingCount(), 1u);
  scheduler.Update();
  EXPECT_EQ(log, std::vector<std::string>{"after the broken one"});
  // Calling Update from inside a call is refused, and the error travels out through the outer
  // Update.
  EXPECT_THROW(
      {
        scheduler.After(0.0, [&] { scheduler.Update(); });
        Step();
      },
      std::logic_error);
}
