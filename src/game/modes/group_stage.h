#pragma once
// The all-play-all stage of the World Cup and of both league editions: loading or starting
// the stored tournament, consuming fixtures (simulating those without the player's team),
// applying the player's result, qualification, and the reset and end of the tournament.
#include <optional>
#include <string>
#include <vector>

#include "game/modes/mode_context.h"
#include "game/modes/tournament_keys.h"

namespace crease {

struct GroupFixture {
  std::string group;  // "A" or "B" in the World Cup, empty in the league
  int team1 = -1, team2 = -1;
  bool Involves(int team) const { return team1 == team || team2 == team; }
};
// "A!1-2" or "1-2"; nothing when the teams are not numbers.
std::optional<GroupFixture> ParseGroupFixture(const std::string& text);
// The fixtures of a schedule text: the part after the first '&', split at '|'.
std::vector<std::string> ScheduleFixtures(const std::string& schedule);

// Overs a team counts as faced in the points table: balls / 6, the whole quota when all ten
// wickets fell, and 1/6 when it faced no ball.
double OversForTable(int balls, int wickets, int quotaOvers);

class GroupStage {
 public:
  enum class Next {
    PlayerMatch,  // the player's fixture is next (myTeamIndex / opponentTeamIndex set)
    Qualified,    // the stage is over and the player's team is in the play-offs
    Eliminated,   // the stage is over without the player's team; the tournament ended
    InPlayOffs,   // the tournament has moved on to its play-offs
  };

  GroupStage(ModeContext& context, GroupEdition edition);

  // GetWCTournamentList / GetZenithIndiaTournamentList: the stored state, or a new
  // tournament for the player's team (myTeamIndex) and the current TeamList.
  void Load();
  // True when a new tournament was started by the last Load (the reset button is disabled).
  bool startedFresh() const { return startedFresh_; }
  bool inPlayOffs() const { return inPlayOffs_; }

  // Consumes fixtures from the stored index up to the player's next one.
  Next ConsumeFixtures();
  // getWCMatch / getZenithMatches: simulates the fixture at the index unless it is the
  // player's; false for the player's fixture or when no fixture is left.
  bool SimulateCurrentFixture();
  std::optional<GroupFixture> CurrentFixture() const;
  int FixtureCount() const;

  // The player's match from the two teams' totals in TeamList (currentMatchScores, balls,
  // wickets) over the quota Overs[oversSelectedIndex]; resultText is the match's result line.
  // Then consumes fixtures again.
  Next ApplyPlayerResult(const std::string& resultText);

  // savePlayerDetails: one result into the table, the stored texts and the fixture index.
  void SavePlayerDetails(int teamA, int runsA, double oversA, int teamB, int runsB,
                         double oversB);

  // Standings of the whole table, and of one World Cup group.
  std::vector<int> Standings() const;
  std::vector<int> GroupStandings(const std::string& group) const;
  // The four teams that go through, in the order the play-off draw uses them: the World
  // Cup's first to fourth of group A then of group B; the league's first to fourth.
  std::vector<int> Qualifiers() const;
  // Builds the play-off ladder text from the qualifiers and stores it; the stage key (and
  // the league's table) is deleted. Returns the ladder text.
  std::string StartPlayOffs();

  // The reset button's YES: deletes the tournament, the saved match, and clears its fields.
  void Reset();
  // The end of the tournament (eliminated or finished): its keys are deleted.
  void End();

  GroupEdition edition() const { return edition_; }
  std::vector<std::string> Winners() const;
  std::vector<std::string> Results() const;

 private:
  void StoreStageText();
  bool Stored(const std::string& key) const;

  ModeContext& context_;
  GroupEdition edition_;
  const TournamentKeys& keys_;
  GroupGlobals g_;
  bool startedFresh_ = false;
  bool inPlayOffs_ = false;
};

// Deletes the saved unfinished match of a mode.
void DeleteSavedMatch(int mode);

}  // namespace crease
