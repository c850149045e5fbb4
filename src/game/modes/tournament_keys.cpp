/*
 * Maps each tournament edition to its stored keys, its store, its points rule and its CONTROLLER
 * fields, so that shared code can work on an edition without knowing which one it has.
 * CurrentEdition picks the edition from the selected mode, and the other functions take it from
 * there. EndGroupTournament combines them to clear both the stored and the in-memory state.
 */
#include "game/modes/tournament_keys.h"

#include "game/core/controller.h"

namespace crease {

const TournamentKeys& KeysOf(GroupEdition edition) {
  // Each table is built once, on the first call, and lives until the program ends, so callers may
  // hold the returned reference.
  static const TournamentKeys worldCup{"worldcup", "wcplayoff", "WCPointsTable",
                                       "WCLeagueMatchIndex", "WCOvers", "WCPaid",
                                       "WCTeamsSelected", false};
  static const TournamentKeys india{"ZenithIndiaLeague", "ZenithIndiaPlayOff",
                                    "ZenithIndiaPointsTable", "ZenithIndiaLeagueMatchIndex",
                                    "ZenithOvers", "ZenithPaid", "ZenithTeamsSelected", false};
  // The paid key has the same name as in the India table, while the stage, play-off, table and
  // index keys differ.
  static const TournamentKeys pak{"ZenithPAK", "ZenithPakPlayoffs", "ZenithPakistanPointsTable",
                                  "ZenithPakistanLeagueMatchIndex", "PakOvers", "ZenithPaid",
                                  "PakTeamsSelected", true};
  switch (edition) {
    case GroupEdition::WorldCup: return worldCup;
    case GroupEdition::ZenithIndia: return india;
    case GroupEdition::ZenithPak: return pak;
  }
  // Reached only by a value outside the enum; it keeps the function from ending without a result.
  return worldCup;
}

bool CurrentEdition(GroupEdition& edition) {
  // The out parameter is written only when the result is true; on false it keeps the caller's
  // value.
  if (CONTROLLER::PlayModeSelected == 3) { edition = GroupEdition::WorldCup; return true; }
  if (CONTROLLER::PlayModeSelected != 2) return false;
  if (CONTROLLER::tournamentType == "Zenith") { edition = GroupEdition::ZenithIndia; return true; }
  if (CONTROLLER::tournamentType == "PAK") { edition = GroupEdition::ZenithPak; return true; }
  return false;
}

PointsRule PointsRuleOf(GroupEdition edition) {
  return edition == GroupEdition::ZenithPak ? PointsRule{2, 1} : PointsRule{4, 2};
}

// The reverse of CurrentEdition's mode test: both league editions are mode 2, so the number alone
// does not tell them apart.
int ModeNumberOf(GroupEdition edition) { return edition == GroupEdition::WorldCup ? 3 : 2; }

engine::KeyValueStore& TournamentStore(ModeContext& context, GroupEdition edition) {
  return KeysOf(edition).plain ? context.plain : context.secure;
}

GroupGlobals GlobalsOf(GroupEdition edition) {
  using C = CONTROLLER;
  if (edition == GroupEdition::WorldCup)
    return {C::WCPointsTable,      C::WCSortedPointsTable, C::WCMatchDetails,
            C::WCLeagueData,       C::WCTeamWonIndexStr,   C::StoredWCTournamentResult,
            C::WCLeagueMatchIndex, C::WCMyCurrentMatchIndex, C::WCTournamentStage,
            C::WCSchedule};
  // Both league editions share these fields and differ only in the schedule, so memory holds one
  // league tournament at a time.
  return {C::ZenithIndiaPointsTable,      C::ZenithIndiaSortedPointsTable,
          C::ZenithIndiaMatchDetails,     C::ZenithIndiaData,
          C::ZenithIndiaTeamWonIndexStr,  C::StoredZenithIndiaSeriesResult,
          C::ZenithIndiaLeagueMatchIndex, C::ZenithIndiaMyCurrentMatchIndex,
          C::ZenithIndiaTournamentStage,
          edition == GroupEdition::ZenithPak ? C::ZenithPakistanSchedule : C::ZenithIndiaSchedule};
}

// The struct is passed by value, but its members are references, so clearing them changes the
// CONTROLLER fields themselves.
void ClearGroupGlobals(GroupGlobals g) {
  g.fixtureIndex = 0;
  g.stage = 0;
  g.myMatches = 0;
  g.winners.clear();
  g.results.clear();
  g.stageText.clear();
  g.sorted.clear();
  g.table.clear();
}

void DeleteTournamentKeys(engine::KeyValueStore& store, const TournamentKeys& keys) {
  // The overs, paid and teams-selected keys are not in this list and stay in the store.
  for (const std::string* key : {&keys.stage, &keys.playOff, &keys.table, &keys.fixtureIndex})
    store.DeleteKey(*key);
}

void EndGroupTournament(ModeContext& context, GroupEdition edition) {
  // Keys and store must come from the same edition, because the Pak texts live in the plain store
  // and the others in the secure one.
  DeleteTournamentKeys(TournamentStore(context, edition), KeysOf(edition));
  ClearGroupGlobals(GlobalsOf(edition));
}

}  // namespace crease
