#pragma once
// What the mode tests share: a fresh profile in memory stores, the shipped teams of a mode,
// and a stand-in for the match itself that just sets the two teams' totals.
#include <string>

#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/core/xml_reader.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"
#include "game/persistence/saved_match.h"

namespace crease::testing {

struct FreshProfile {
  engine::MemoryStore secure, plain;
  FreshProfile() {
    CONTROLLER::ResetToDefaults();
    CONTROLLER::Overs = {2, 5, 10, 20, 30, 50, 0};
    ProgressStores::Install(&secure, &plain);
    AutoSave::SetStore(&secure);
  }
  ~FreshProfile() {
    AutoSave::SetStore(nullptr);
    ProgressStores::Install(nullptr, nullptr);
    CONTROLLER::ResetToDefaults();
  }
  void GiveTickets(int n) { SavePlayerPrefs::SaveUserTickets(n, 0, n); }
};

// The shipped teams: -1 the World Cup, 0 the India league, 1 the Pakistan league.
inline bool LoadShippedTeams(engine::KeyValueStore& store, int which) {
  engine::FolderResources resources{engine::paths::AssetsDir()};
  XMLReader reader(resources, store);
  if (which < 0) {
    auto text = resources.LoadText(XMLReader::kWorldCupTeams);
    return text && reader.ParseWorldCupTeams(*text);
  }
  return reader.LoadTeams(which);
}

// The player's match as the result screen sees it: the two teams' totals.
struct StandInMatch {
  int myRuns = 0, myBalls = 0, myWickets = 0;
  int oppRuns = 0, oppBalls = 0, oppWickets = 0;
};
inline void PlayStandIn(const StandInMatch& m) {
  for (TeamInfo& t : CONTROLLER::TeamList) {
    t.currentMatchScores = t.currentMatchBalls = t.currentMatchWickets = 0;
  }
  TeamInfo& mine = CONTROLLER::TeamList.at(CONTROLLER::myTeamIndex);
  TeamInfo& theirs = CONTROLLER::TeamList.at(CONTROLLER::opponentTeamIndex);
  mine.currentMatchScores = m.myRuns;
  mine.currentMatchBalls = m.myBalls;
  mine.currentMatchWickets = m.myWickets;
  theirs.currentMatchScores = m.oppRuns;
  theirs.currentMatchBalls = m.oppBalls;
  theirs.currentMatchWickets = m.oppWickets;
}
inline std::string ResultTextOf(const StandInMatch& m) {
  if (m.myRuns == m.oppRuns) return "MATCH  TIED";
  const bool won = m.myRuns > m.oppRuns;
  const TeamInfo& w = CONTROLLER::TeamList[won ? CONTROLLER::myTeamIndex : CONTROLLER::opponentTeamIndex];
  return w.teamName + " WON";
}

}  // namespace crease::testing
