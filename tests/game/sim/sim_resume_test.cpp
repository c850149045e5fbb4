// A match stopped after any ball and resumed finishes exactly as the uninterrupted one. Each
// match of the table is played once straight through and once as a chain of runs that each
// play one ball and stop, every run starting as a new process would (the global state back to
// its defaults, the teams read again; only the store is kept). The chain's hashes, ball by
// ball, and its final cards must be those of the straight run, and no ball may hang.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/controller.h"
#include "game/sim/match_ground.h"
#include "sim_support.h"

namespace {

using crease::CONTROLLER;
using crease::SimOptions;

struct SimRun {
  crease::SimOutcome outcome;
  nlohmann::json doc;
  std::string savedText;  // the saved match the run left ("" once the match is over)
};

// One run of `crease sim` as a fresh process makes it, on the store the runs share.
SimRun RunAsNewProcess(const SimOptions& o, engine::MemoryStore& store) {
  CONTROLLER::ResetToDefaults();
  crease::AutoSave::SetStore(&store);
  crease::AutoSave::ResetSavedOverState();
  crease::LoadSimTeams(o, store);
  const apps::SquadNames names = apps::CaptureSquadNames();
  crease::SetUpSimMatch(o, store);
  SimRun r;
  r.outcome = crease::RunSimMatch(o, store);
  r.doc = apps::ScoreDocument(names);
  r.savedText = crease::AutoSave::ReadFile();
  crease::AutoSave::SetStore(nullptr);
  return r;
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The kinds of stop points a sweep went through.
struct StopKinds {
  int overEnds = 0;         // saved on the last ball of an over
  int freeHitsNext = 0;     // saved after a no-ball: the next ball is a free hit
  int inningsBreaks = 0;    // saved on the last ball of the first innings
  int takeBacks = 0;        // balls taken back after an accepted second-chance offer
};

struct ResumeCase {
  const char* name;
  int mode, overs;
  const char* batFirst;
  uint64_t seed;
  bool acceptOffers, replays;
};

// Plays the case straight and as a chain of one-ball runs, and compares them.
StopKinds SweepEveryBall(const ResumeCase& c) {
  SimOptions o;
  o.mode = c.mode;
  o.overs = c.overs;
  o.batFirst = c.batFirst;
  o.seed = c.seed;
  o.acceptOffers = c.acceptOffers;
  o.replays = c.replays;
  StopKinds kinds;

  engine::MemoryStore wholeStore;
  const SimRun whole = RunAsNewProcess(o, wholeStore);
  EXPECT_EQ(whole.outcome.error, "");
  EXPECT_TRUE(whole.outcome.finished);
  const std::vector<crease::SimBall>& expected = whole.outcome.balls;
  if (expected.empty()) {
    ADD_FAILURE() << "the straight run played no ball";
    return kinds;
  }

  engine::MemoryStore store;
  o.stopAfterBalls = 1;
  SimRun hop = RunAsNewProcess(o, store);
  size_t played = 0;
  bool sawSecondInnings = false;
  o.resume = true;
  while (true) {
    const size_t ballNumber = played + 1;
    SCOPED_TRACE("stopped after ball " + std::to_string(played));
    if (!hop.outcome.error.empty()) {
      ADD_FAILURE() << hop.outcome.error;
      return kinds;
    }
    if (hop.outcome.balls.size() != 1u || played >= expected.size()) {
      ADD_FAILURE() << "a run of one ball played " << hop.outcome.balls.size() << " balls";
      return kinds;
    }
    const crease::SimBall& ball = hop.outcome.balls.front();
    const crease::SimBall& want = expected[played];
    EXPECT_EQ(ball.number, want.number);
    EXPECT_EQ(ball.commentary, want.commentary);
    if (ball.hash != want.hash) {
      ADD_FAILURE() << "ball " << ballNumber << " differs after the resume: " << ball.commentary << " / "
                    << want.commentary;
      return kinds;  // every later ball would differ too
    }
    // The first innings has ended when the over text starts again from nothing.
    const bool inSecondInnings = played > 0 && ball.commentary.rfind("0.1 ", 0) == 0 &&
                                 expected[played - 1].commentary.rfind("0.", 0) != 0;
    if (inSecondInnings && !sawSecondInnings) {
      sawSecondInnings = true;
      ++kinds.inningsBreaks;
    }
    ++played;
    if (hop.outcome.finished) break;
    EXPECT_FALSE(hop.savedText.empty()) << "a stopped match leaves its saved match";
    if (Has(hop.savedText, "<currentBall>5</currentBall>")) ++kinds.overEnds;
    if (Has(hop.savedText, "<FreeHit>True</FreeHit>")) ++kinds.freeHitsNext;
    hop = RunAsNewProcess(o, store);
  }
  EXPECT_EQ(played, expected.size());
  EXPECT_EQ(hop.doc["innings"], whole.doc["innings"]);
  EXPECT_EQ(hop.doc["result"], whole.doc["result"]);
  EXPECT_EQ(hop.outcome.challengeResult, whole.outcome.challengeResult);
  EXPECT_EQ(hop.savedText, "");  // the finished match deleted its saved match
  kinds.takeBacks = static_cast<int>(store.GetInt(std::to_string(c.mode) + "TakeBacks", 0));
  EXPECT_EQ(kinds.takeBacks, wholeStore.GetInt(std::to_string(c.mode) + "TakeBacks", 0));
  return kinds;
}

TEST(SimResume, EveryBallOfTheseMatchesCanBeTheStopPoint) {
  const ResumeCase cases[] = {
      {"5 overs, the player bats first", 0, 5, "me", 4, false, false},
      {"5 overs, the player bowls first, offers taken", 0, 5, "opp", 11, true, false},
      {"5 overs, the toss, replays on", 0, 5, "toss", 5, false, true},
      {"20 overs, the player bats first", 0, 20, "me", 4, false, false},
      {"20 overs, the player bowls first", 0, 20, "opp", 5, false, false},
      {"20 overs, the player bowls first, offers taken", 0, 20, "opp", 22, true, false},
      {"World Cup, offers taken", 3, 5, "me", 4, true, false},
      {"super over", 4, 5, "me", 4, false, false},
      {"chase", 5, 10, "opp", 6, false, false},
  };
  StopKinds total;
  for (const ResumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StopKinds k = SweepEveryBall(c);
    total.overEnds += k.overEnds;
    total.freeHitsNext += k.freeHitsNext;
    total.inningsBreaks += k.inningsBreaks;
    total.takeBacks += k.takeBacks;
  }
  // The table goes through every kind of stop point that has its own resume path.
  EXPECT_GT(total.overEnds, 0);
  EXPECT_GT(total.freeHitsNext, 0);
  EXPECT_GT(total.inningsBreaks, 0);
  EXPECT_GT(total.takeBacks, 0);
}

// A saved match left without the simulation's clock reading (as a match saved by the game on a
// screen leaves it) cannot promise the same balls, since the ground's timed steps round by the
// clock's reading, but it still takes the match up at the saved score and finishes it with
// consistent cards.
TEST(SimResume, WithoutTheClockReadingTheMatchStillFinishesConsistently) {
  SimOptions o;
  o.overs = 5;
  o.seed = 9;
  o.batFirst = "opp";
  for (long long stop : {1LL, 6LL, 17LL, 30LL, 41LL}) {
    SCOPED_TRACE("stop after " + std::to_string(stop));
    engine::MemoryStore store;
    o.resume = false;
    o.stopAfterBalls = stop;
    const SimRun first = RunAsNewProcess(o, store);
    ASSERT_EQ(first.outcome.error, "");
    ASSERT_FALSE(first.outcome.finished);
    ASSERT_TRUE(store.HasKey("0SimClockSteps"));
    store.DeleteKey("0SimClockSteps");
    o.resume = true;
    o.stopAfterBalls = -1;
    const SimRun rest = RunAsNewProcess(o, store);
    ASSERT_EQ(rest.outcome.error, "");
    ASSERT_TRUE(rest.outcome.finished);
    ASSERT_FALSE(rest.outcome.balls.empty());
    EXPECT_EQ(rest.outcome.balls.front().number, stop + 1);
    ASSERT_EQ(rest.doc["innings"].size(), 2u);
    EXPECT_EQ(rest.doc["innings"][0]["team"], first.doc["innings"][0]["team"]);
    for (const auto& inn : rest.doc["innings"]) simtest::ExpectConsistentInnings(inn);
    // The balls already played stay on the cards.
    for (size_t i = 0; i < first.doc["innings"].size(); ++i) {
      EXPECT_GE(rest.doc["innings"][i]["balls"].get<int>(), first.doc["innings"][i]["balls"].get<int>());
      EXPECT_GE(rest.doc["innings"][i]["runs"].get<int>(), first.doc["innings"][i]["runs"].get<int>());
    }
    EXPECT_FALSE(rest.doc["result"].get<std::string>().empty());
    EXPECT_EQ(rest.savedText, "");
  }
}

// A run killed in the middle of a ball leaves the saved match of the last closed ball (and no
// fresh clock reading). The resumed match bowls that ball again from the same state, and it
// and every later ball come out as in the uninterrupted match.
TEST(SimResume, ARunKilledInTheMiddleOfABallResumesAsTheUninterruptedMatch) {
  SimOptions o;
  o.overs = 5;
  o.seed = 12;
  o.batFirst = "me";
  engine::MemoryStore wholeStore;
  const SimRun whole = RunAsNewProcess(o, wholeStore);
  ASSERT_TRUE(whole.outcome.finished);
  for (int killAt : {3, 16, 40}) {
    SCOPED_TRACE("killed in ball " + std::to_string(killAt));
    engine::MemoryStore store;
    o.resume = false;
    // Two runs: the first stops cleanly, the second resumes and is killed, so the store holds
    // an old clock reading.
    o.stopAfterBalls = killAt / 2;
    ASSERT_EQ(RunAsNewProcess(o, store).outcome.error, "");
    CONTROLLER::ResetToDefaults();
    crease::AutoSave::SetStore(&store);
    crease::AutoSave::ResetSavedOverState();
    o.resume = true;
    o.stopAfterBalls = -1;
    crease::LoadSimTeams(o, store);
    crease::SetUpSimMatch(o, store);
    {
      crease::SimMatch killed(o, store);
      ASSERT_TRUE(killed.Start());
      // Into the ball: it has been asked for and is under way.
      while (!killed.Done() && !(static_cast<int>(killed.Balls().size()) == killAt - killAt / 2 - 1 &&
                                 killed.Ground().BallOwed() &&
                                 killed.Platform().Clock().Time() - killed.Ground().BallAskedAt() > 1.0))
        killed.Step();
      ASSERT_FALSE(killed.Done()) << killed.Outcome().error;
    }  // gone without finishing, as a killed process
    const SimRun rest = RunAsNewProcess(o, store);
    ASSERT_EQ(rest.outcome.error, "");
    ASSERT_TRUE(rest.outcome.finished);
    ASSERT_EQ(rest.outcome.balls.size(), whole.outcome.balls.size() - (killAt - 1));
    for (size_t i = 0; i < rest.outcome.balls.size(); ++i)
      ASSERT_EQ(rest.outcome.balls[i].hash, whole.outcome.balls[killAt - 1 + i].hash)
          << rest.outcome.balls[i].commentary << " / " << whole.outcome.balls[killAt - 1 + i].commentary;
    EXPECT_EQ(rest.doc["innings"], whole.doc["innings"]);
  }
}

}  // namespace
