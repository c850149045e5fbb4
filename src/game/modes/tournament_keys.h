#pragma once
// Which stored keys and which game-state fields belong to each all-play-all tournament.
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "game/modes/mode_context.h"
#include "game/modes/points_table.h"

namespace crease {

enum class GroupEdition { WorldCup, ZenithIndia, ZenithPak };

struct TournamentKeys {
  std::string stage, playOff, table, fixtureIndex, overs, paid, teamsSelected;
  bool plain = false;  // stage, play-off, table and index keys live in the plain store
};

const TournamentKeys& KeysOf(GroupEdition edition);
// The edition the current mode plays, from PlayModeSelected and tournamentType; nothing for
// a mode without an all-play-all stage or a league of an unknown edition.
bool CurrentEdition(GroupEdition& edition);
PointsRule PointsRuleOf(GroupEdition edition);
int ModeNumberOf(GroupEdition edition);
// The store that holds the edition's tournament texts.
engine::KeyValueStore& TournamentStore(ModeContext& context, GroupEdition edition);

// The game-state fields of the edition (the World Cup's or the league's).
struct GroupGlobals {
  std::vector<std::string>& table;
  std::vector<int>& sorted;
  std::vector<std::string>& fixtures;
  std::string& stageText;
  std::string& winners;
  std::string& results;
  int& fixtureIndex;
  int& myMatches;
  int& stage;
  const std::string& schedule;
};
GroupGlobals GlobalsOf(GroupEdition edition);

// Empties the fields: no stage, fixture, match, winner, result, text or table.
void ClearGroupGlobals(GroupGlobals g);
// Deletes the stage, play-off, table and fixture-index keys of a tournament from a store.
void DeleteTournamentKeys(engine::KeyValueStore& store, const TournamentKeys& keys);
// Forgets the edition's tournament: its keys in its store and its fields.
void EndGroupTournament(ModeContext& context, GroupEdition edition);

}  // namespace crease
