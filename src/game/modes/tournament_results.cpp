/*
 * Sends the result of a finished match to the tournament it belongs to. For the World Cup and the
 * league, a stored key decides between the group stage and the ladder; the knockout tournament has
 * only a ladder. Each call builds its stage or ladder anew and loads it before applying the
 * result.
 */
#include "game/modes/tournament_results.h"

#include "engine/log.h"
#include "game/core/controller.h"

namespace crease {

namespace {
TournamentUpdate ApplyLadder(KnockoutLadder& ladder) {
  TournamentUpdate u;
  // When nothing loads, applied stays false and ladder keeps its PlayerMatch default, so applied
  // has to be tested before the other fields mean anything.
  if (!ladder.Load()) return u;
  u.applied = true;
  u.inLadder = true;
  u.ladder = ladder.ApplyPlayerResult();
  u.tieText = ladder.tieText();
  return u;
}

TournamentUpdate ApplyGroupOrLadder(ModeContext& context, GroupEdition edition,
                                    const std::string& resultText) {
  // The key is checked first, so a stored group stage takes precedence over a ladder.
  if (TournamentStore(context, edition).HasKey(KeysOf(edition).stage)) {
    GroupStage stage(context, edition);
    stage.Load();
    TournamentUpdate u;
    u.applied = true;
    u.group = stage.ApplyPlayerResult(resultText);
    return u;
  }
  KnockoutLadder ladder(context, edition);
  return ApplyLadder(ladder);
}
}  // namespace

TournamentUpdate UpdateWorldCupTournamentData(ModeContext& context, const std::string& resultText) {
  return ApplyGroupOrLadder(context, GroupEdition::WorldCup, resultText);
}

TournamentUpdate UpdateZenithIndiaTournamentData(ModeContext& context, const std::string& resultText) {
  if (CONTROLLER::tournamentType == "Zenith")
    return ApplyGroupOrLadder(context, GroupEdition::ZenithIndia, resultText);
  if (CONTROLLER::tournamentType == "PAK")
    return ApplyGroupOrLadder(context, GroupEdition::ZenithPak, resultText);
  engine::log::Warn("league result for unknown edition '" + CONTROLLER::tournamentType + "' ignored");
  return {};
}

TournamentUpdate tournamentUpdate(ModeContext& context) {
  KnockoutLadder ladder(context);
  return ApplyLadder(ladder);
}

}  // namespace crease
