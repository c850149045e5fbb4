// What a match costs the disk: everything a ball writes (the saved match, the reward counters,
// the streaks) is one commit of the preference database, so a 20-over match on disk commits
// and syncs at most once per ball plus a fixed few for the match's start and end.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/store/preference_stores.h"
#include "engine/store/store_counters.h"
#include "game/core/controller.h"
#include "game/persistence/saved_match.h"
#include "game/sim/sim_match.h"
#include "support/process.h"

namespace {

TEST(OneCommitPerBall, ATwentyOverMatchOnDiskCommitsAndSyncsAtMostOncePerBall) {
  testsupport::TempDir dir;
  engine::PreferenceStores stores = engine::OpenPreferenceStores(dir.path());
  ASSERT_TRUE(stores.CanSave()) << stores.problem;
  for (uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    crease::SimOptions o;
    o.overs = 20;
    o.seed = seed;
    crease::CONTROLLER::ResetToDefaults();
    crease::AutoSave::SetStore(stores.secure.get());
    crease::LoadSimTeams(o, *stores.secure);
    crease::SetUpSimMatch(o, *stores.secure);
    const engine::StoreCounters before = engine::ReadStoreCounters();
    const uint64_t ownBefore = stores.database->commits();
    crease::SimOutcome out = crease::RunSimMatch(o, *stores.secure);
    const engine::StoreCounters after = engine::ReadStoreCounters();
    crease::AutoSave::SetStore(nullptr);
    ASSERT_TRUE(out.finished) << out.error;
    const uint64_t balls = out.balls.size();
    ASSERT_GT(balls, 200u);  // two innings of T20 cricket
    const uint64_t commits = after.commits - before.commits, syncs = after.syncs - before.syncs;
    EXPECT_EQ(stores.database->commits() - ownBefore, commits);  // nothing else wrote meanwhile
    // Beyond one per ball, a fixed few: the field set the ground draws again after some balls
    // (stored with the saved match once the ball is), an over whose last ball closes only after
    // its celebration or a wicket's walk, and the match's start and end.
    constexpr uint64_t kFixedFew = 30;
    EXPECT_LE(commits, balls + kFixedFew) << balls << " balls";
    // The WAL's checkpoints sync the database file as well, a few times a match.
    EXPECT_LE(syncs, balls + kFixedFew + 6) << balls << " balls";
    EXPECT_GE(commits, balls) << "each ball is saved";
    std::cout << "seed " << seed << ": " << balls << " balls, " << out.replays << " replays, " << commits
              << " commits, " << syncs << " syncs\n";
  }
}

}  // namespace
