/*
 * Maps a mode and edition to its stored keys, and computes how a pair of team indices moves, is
 * parsed and is repaired. Nothing here touches the store or the globals: callers pass a pair in
 * and write the result back. Repair indices with KeepTeamsInList before the separating rules,
 * which assume both lie inside the list.
 */
#include "game/menus/team_memory.h"

#include "game/persistence/progress_texts.h"

namespace crease {

bool HasOpponentChoice(int mode) { return mode == 0 || mode == 4 || mode == 5; }

// An unknown edition in mode 2 yields no key, so callers neither read nor write a choice.
std::optional<std::string> DifficultyKey(int mode, const std::string& tournamentType) {
  switch (mode) {
    case 0: return "exdiff";
    case 1: return "tourdiff";
    case 2:
      if (tournamentType == "Zenith") return "zenithdiff";
      if (tournamentType == "PAK") return "pakdiff";
      return std::nullopt;
    case 3: return "wcdiff";
    default: return std::nullopt;
  }
}

std::optional<std::string> RememberedTeamsKey(int mode, const std::string& tournamentType) {
  switch (mode) {
    case 0: return "ETM";
    case 1: return "TTM";
    case 2:
      if (tournamentType == "Zenith") return "zenithindiamti";
      if (tournamentType == "PAK") return "pakmti";
      return std::nullopt;
    case 3: return "wmti";
    case 4: return "somti";
    case 5: return "scmti";
    default: return std::nullopt;
  }
}

std::optional<std::string> TeamsSelectedKey(int mode, const std::string& tournamentType) {
  switch (mode) {
    case 1: return "T20TeamsSelected";
    case 2:
      if (tournamentType == "Zenith") return "ZenithTeamsSelected";
      if (tournamentType == "PAK") return "PakTeamsSelected";
      return std::nullopt;
    case 3: return "WCTeamsSelected";
    default: return std::nullopt;
  }
}

std::optional<std::string> PaidKey(int mode) {
  switch (mode) {
    case 0: return "QPPaid";
    case 1: return "T20Paid";
    case 2: return "ZenithPaid";
    case 3: return "WCPaid";
    default: return std::nullopt;
  }
}

bool IsDifficulty(const std::string& text) {
  return text == "easy" || text == "medium" || text == "hard";
}

// "3|x" sets my to 3, keeps opp and returns false; "3|5|7" uses both numbers but still returns
// false because of the extra field.
bool ApplyTeamPairText(const std::string& text, TeamPair& current) {
  auto fields = SplitText(text, '|');
  bool allUsed = fields.size() == 2;
  int value = 0;
  if (!fields.empty() && ParseIntField(fields[0], value)) current.my = value;
  else allUsed = false;
  if (fields.size() > 1 && ParseIntField(fields[1], value)) current.opp = value;
  else allUsed = false;
  return allUsed;
}

std::string TeamPairText(const TeamPair& pair) {
  return std::to_string(pair.my) + "|" + std::to_string(pair.opp);
}

TeamPair MyTeamLeft(int mode, TeamPair pair, int n) {
  if (n < 1) return pair;
  pair.my -= 1;
  if (HasOpponentChoice(mode)) {
    // The skip comes before the wrap, and the wrap needs its own skip. With n = 8, my 1 and opp 0
    // go to 0, then -1, then 7; my 0 and opp 7 go to -1, 7, then 6.
    if (pair.my == pair.opp) pair.my -= 1;
    if (pair.my < 0) {
      pair.my = n - 1;
      if (pair.my == pair.opp) pair.my -= 1;
    }
  } else if (pair.my < 0) {
    pair.my = n - 1;
  }
  return pair;
}

TeamPair MyTeamRight(int mode, TeamPair pair, int n) {
  if (n < 1) return pair;
  pair.my += 1;
  if (pair.my >= n) pair.my = 0;
  // With n = 8, my 6 and opp 7 land on 7, step to 8 and wrap to 0.
  if (HasOpponentChoice(mode) && pair.my == pair.opp) {
    pair.my += 1;
    if (pair.my >= n) pair.my = 0;
  }
  return pair;
}

TeamPair OppTeamLeft(TeamPair pair, int n) {
  if (n < 1) return pair;
  pair.opp -= 1;
  if (pair.opp == pair.my) pair.opp -= 1;
  if (pair.opp < 0) {
    pair.opp = n - 1;
    if (pair.opp == pair.my) pair.opp -= 1;
  }
  return pair;
}

TeamPair OppTeamRight(TeamPair pair, int n) {
  if (n < 1) return pair;
  pair.opp += 1;
  if (pair.opp >= n) pair.opp = 0;
  if (pair.opp == pair.my) {
    pair.opp += 1;
    if (pair.opp >= n) pair.opp = 0;
  }
  return pair;
}

// A pair of 3 and 3 becomes 3 and 2. Different teams pass through unchanged.
TeamPair SeparateQuickPlayTeams(TeamPair pair, int n) {
  if (pair.my != pair.opp) return pair;
  if (pair.opp > 0 && pair.opp < n) pair.opp -= 1;
  else if (pair.opp == 0) pair.opp = 1;
  return pair;
}

// Equal teams are parted by the skips: with n = 8, 3|3 goes through 3|4, 3|2 and 1|2 to 3|2. A
// pair such as 3|5 comes back as it was. Mode 4 is passed just to turn on the opponent skip for
// the player's arrows.
TeamPair SettleChallengeTeams(TeamPair pair, int n) {
  pair = OppTeamRight(pair, n);
  pair = OppTeamLeft(pair, n);
  pair = MyTeamLeft(4, pair, n);
  return MyTeamRight(4, pair, n);
}

bool KeepTeamsInList(TeamPair& pair, int n, bool withOpponent) {
  bool changed = false;
  if (n < 1) return false;
  // The player's index is repaired first because the opponent's replacement depends on it: 12|9 in
  // a list of 8 becomes 0|1.
  if (pair.my < 0 || pair.my >= n) {
    pair.my = 0;
    changed = true;
  }
  if (withOpponent && n >= 2 && (pair.opp < 0 || pair.opp >= n)) {
    pair.opp = pair.my == 0 ? 1 : 0;
    changed = true;
  }
  return changed;
}

}  // namespace crease
