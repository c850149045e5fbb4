// The sounds of whole matches on the simulated ground, read back from the platform's audio
// history: each ball's sounds against what the ball did, in the frame it did it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/ground/delivery/shot_variables.h"
#include "game/persistence/saved_match.h"
#include "game/sim/match_ground.h"
#include "game/sim/sim_match.h"
#include "game/sound/ground_sounds.h"

namespace {

using crease::CONTROLLER;
using engine::AudioRecord;

// The sounds started between one ball's report and the next, with what the ball did.
struct HeardBall {
  crease::DeliveryOutcome outcome;
  std::string batSound;          // the sound the stroke should have made
  int64_t contactFrame = -1;     // the frame the ball met bat, pads or stumps
  // Stays -1 for a ball that never reached the rope. The test takes a negative value as no
  // crossing and then expects no "Boundary" sound.
  int64_t ropeFrame = -1;        // the frame the ball crossed the rope
  std::vector<AudioRecord> heard;
  // True if a frame stepped since the previous report was a replay frame.
  bool replayed = false;
};

// Plays one match to its end and splits what it hears into balls. Two places fill the current
// ball: the loop notes frames after each step, and the report hook adds the sounds and the
// outcome, stores the ball and starts an empty one. Sounds after the last report belong to no ball
// and are dropped.
std::vector<HeardBall> PlayAndListen(crease::SimOptions o) {
  engine::MemoryStore store;
  CONTROLLER::ResetToDefaults();
  crease::AutoSave::SetStore(&store);
  crease::AutoSave::ResetSavedOverState();
  crease::LoadSimTeams(o, store);
  crease::SetUpSimMatch(o, store);
  std::vector<HeardBall> balls;
  {
    // The inner block destroys the match while AutoSave still points at the store. Only then is
    // the store detached, before it goes out of scope itself.
    crease::SimMatch m(o, store);
    EXPECT_TRUE(m.Start());
    const engine::Audio& audio = m.Platform().Sound();
    const crease::GroundController& g = m.Ground().Controller();
    HeardBall current;
    std::string met = "nothing";
    bool rope = false;
    // Index of the first audio record not yet given to a ball. It keeps growing across balls, so
    // each record is handed out once.
    size_t read = 0;
    // The report goes to the model as the frame ends; the ball is read just before.
    auto report = m.Ground().onReport;
    // The hook wraps the match's own handler, which is called last so the match still advances. It
    // refers to locals of this block, so it must not be called after the block ends.
    m.Ground().onReport = [&](const crease::BallReport& r) {
      for (; read < audio.History().size(); ++read) current.heard.push_back(audio.History()[read]);
      current.outcome = g.outcome();
      current.batSound = crease::BatSound(g.outcome(), g.launch);
      balls.push_back(current);
      current = {};
      report(r);
    };
    while (!m.Done()) {
      m.Step();
      const int64_t frame = static_cast<int64_t>(m.Platform().Frame());
      // The controller may have no replay object, so that is tested first.
      const bool replaying = g.replay() && g.replay()->replayMode();
      current.replayed |= replaying;
      // Skipping replay frames leaves met and rope as they were before the replay. A contact shown
      // again would otherwise overwrite contactFrame with a later frame.
      if (replaying) continue;
      // Only a change of met counts, so the frame is that of the contact and not of the frames
      // after it. met is not cleared at a report: an outcome that still says "bat" in the next
      // frame gives the new ball no contact.
      if (g.outcome().met != met && g.outcome().met != "nothing") current.contactFrame = frame;
      met = g.outcome().met;
      // Either sign will do: the controller's boundary action, or the fielded ball being on the
      // line. The hit is looked at only while a ball is in play.
      const bool overRope = g.boundaryAction == "boundary" ||
                            (m.Ground().Fielding().ballInPlay() &&
                             m.Ground().Fielding().fielded().hit().ballOnboundaryLine);
      // Taken on the first frame of a crossing only, as the condition can hold for many frames.
      if (overRope && !rope) current.ropeFrame = frame;
      rope = overRope;
    }
    EXPECT_EQ(m.Outcome().error, "");
  }
  crease::AutoSave::SetStore(nullptr);
  return balls;
}

// Counts starts, both single plays and loops. Stop records carry names too and would otherwise
// count a sound twice.
int Count(const std::vector<AudioRecord>& heard, const std::string& name) {
  return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const AudioRecord& r) {
    return r.kind != AudioRecord::Kind::Stop && r.name == name;
  }));
}

// Returns the first start of that name, or null. The pointer is into the caller's vector and lasts
// only as long as that does.
const AudioRecord* Find(const std::vector<AudioRecord>& heard, const std::string& name) {
  for (const auto& r : heard)
    if (r.kind != AudioRecord::Kind::Stop && r.name == name) return &r;
  return nullptr;
}

TEST(GroundSounds, TheBatSoundsByHowTheStrokeMetTheBall) {
  // An empty lateness means no timing error was recorded, and that sounds like a clean hit. The
  // limit itself already counts as mistimed, while 0.029 does not. The last case is both late and
  // a slip shot and expects "BatEdge", so an edge wins over lateness.
  struct Case { std::optional<float> lateness; bool edge, slip; const char* sound; };
  const Case cases[] = {
      {0.0f, false, false, "Bat"},           {0.029f, false, false, "Bat"},
      {std::nullopt, false, false, "Bat"},   {crease::kMistimedLateness, false, false, "BatMistimed"},
      {0.2f, false, false, "BatMistimed"},   {0.0f, true, false, "BatEdge"},
      {0.2f, false, true, "BatEdge"},
  };
  for (const Case& c : cases) {
    crease::DeliveryOutcome o;
    o.timingError = c.lateness;
    crease::Launch l;
    l.edgeCatch = c.edge;
    l.slipShot = c.slip;
    EXPECT_EQ(crease::BatSound(o, l), c.sound) << c.lateness.value_or(-1) << " " << c.edge << c.slip;
  }
}

TEST(GroundSounds, EachBallSoundsWhatItDidInTheFrameItDidIt) {
  // Guards against a test that passes because nothing happened: the names checked at the end must
  // have come up at least once.
  std::map<std::string, int> seen;  // what the matches covered
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    crease::SimOptions o;
    o.overs = 5;
    o.seed = seed;
    o.skill = seed == 1 ? 0.7f : 0.1f;  // a weak batsman is late more often
    o.replays = true;  // a replayed ball must not sound again
    const std::vector<HeardBall> balls = PlayAndListen(o);
    ASSERT_FALSE(balls.empty());
    // The crowd murmurs from the first frame.
    ASSERT_FALSE(balls[0].heard.empty());
    EXPECT_EQ(balls[0].heard[0].name, "Crowd");
    EXPECT_EQ(balls[0].heard[0].kind, AudioRecord::Kind::Loop);
    for (size_t i = 0; i < balls.size(); ++i) {
      const HeardBall& b = balls[i];
      SCOPED_TRACE("ball " + std::to_string(i) + " met " + b.outcome.met + " ended " + b.outcome.end);
      for (const auto& r : b.heard) EXPECT_TRUE(r.known) << r.name << " is not in the sound table";
      // The three bat sounds are summed so that a stroke making two different ones fails, even if
      // one of them is right.
      const int bats = Count(b.heard, "Bat") + Count(b.heard, "BatMistimed") + Count(b.heard, "BatEdge");
      if (b.outcome.met == "bat") {
        ASSERT_EQ(bats, 1);
        const AudioRecord* bat = Find(b.heard, b.batSound);
        ASSERT_NE(bat, nullptr) << "expected " << b.batSound;
        EXPECT_EQ(bat->frame, b.contactFrame);
        ++seen[b.batSound];
      } else {
        EXPECT_EQ(bats, 0);
      }
      if (b.outcome.met == "pads") {
        ASSERT_EQ(Count(b.heard, "Pads"), 1);
        EXPECT_EQ(Find(b.heard, "Pads")->frame, b.contactFrame);
      }
      if (b.outcome.met == "stumps") {
        ASSERT_NE(Find(b.heard, "Bowled"), nullptr);
        EXPECT_EQ(Find(b.heard, "Bowled")->frame, b.contactFrame);
        EXPECT_EQ(Find(b.heard, "Bails")->frame, b.contactFrame);
        ++seen["bowled"];
      }
      const bool boundary = b.outcome.end == "four" || b.outcome.end == "six";
      if (boundary) {
        ASSERT_EQ(Count(b.heard, "Boundary"), 1);
        EXPECT_EQ(Find(b.heard, "Boundary")->frame, b.ropeFrame);
        EXPECT_EQ(Find(b.heard, "Boundary")->channel, engine::AudioChannel::Ambient);
        ++seen[b.outcome.end];
      } else if (b.ropeFrame < 0) {
        // A ball that touched the rope but ended neither as four nor six is left unchecked here.
        EXPECT_EQ(Count(b.heard, "Boundary"), 0);
      }
      if (b.outcome.report.isWicket) {
        EXPECT_GE(Count(b.heard, "Cheer"), 1);
        ++seen["wicket"];
      }
      const auto& signals = b.outcome.umpireSignals;
      // The umpire's voice is held to the signals, not to isWicket, so a wicket without such a
      // signal must not sound "UmpireOut".
      const bool givenOut = std::any_of(signals.begin(), signals.end(), [](const std::string& s) {
        return crease::UmpireSignalSound(s) == "UmpireOut";
      });
      EXPECT_EQ(Count(b.heard, "UmpireOut") > 0, givenOut);
      if (b.outcome.wide) {
        EXPECT_EQ(Count(b.heard, "UmpireWide"), 1);
        ++seen["wide"];
      }
      // Counted for the printout only; nothing requires these to happen.
      if (Count(b.heard, "UmpireNoBall") > 0) ++seen["no-ball call"];
      if (Count(b.heard, "Beaten") > 0) ++seen["crowd beaten"];
      if (b.replayed) ++seen["replayed"];
    }
  }
  for (const char* covered : {"Bat", "BatMistimed", "four", "wicket", "replayed"})
    EXPECT_GT(seen[covered], 0) << covered << " never happened in these matches";
  for (const auto& [what, n] : seen) std::cout << what << ": " << n << "\n";
}

}  // namespace
