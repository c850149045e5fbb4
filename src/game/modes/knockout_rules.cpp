/*
 * Settles fixtures between computer teams by rank, and builds and reads the stage lists that hold
 * them. AutoGenerate draws one number and hands it to KnockoutWinner, which adds StageBonus to the
 * rank gap to see whether the weaker side can win. AdvanceIntoList and ParseStageList share one
 * text form, '|' between fixtures and '-' between teams. DrawKnockoutGroups writes that form with
 * a group letter as a third field, which ParseStageList does not read.
 */
#include "game/modes/knockout_rules.h"

#include <cstdlib>

#include "game/modes/text_fields.h"

namespace crease {

int StageBonus(LadderKind kind, int stage, int rankGap) {
  // Either value lifts diff to at least 8 for unequal ranks, so this stage has no upsets; neither
  // has stage 1.
  if (kind == LadderKind::Knockout && stage == 0) return rankGap < 4 ? 7 : 14;
  switch (stage) {
    case 1: return 7;
    case 2: return 1;
    default: return 0;
  }
}

int KnockoutWinner(LadderKind kind, int stage, int team1, int rank1, int team2, int rank2,
                   int x) {
  if (rank1 == rank2) return -1;
  const int gap = std::abs(rank1 - rank2);
  const int diff = gap + StageBonus(kind, stage, gap);
  const int better = rank1 < rank2 ? team1 : team2;
  const int worse = rank1 < rank2 ? team2 : team1;
  // At stage 2 a gap of 1 gives diff 2, so the 17 even values of x in 1..35 are upsets; a gap of 2
  // gives diff 3 and 11 upsets. The diff > 0 test also guards the modulo.
  const bool upset = diff > 0 && diff < 4 && x % diff == 0;
  return upset ? worse : better;
}

int RankOf(const TeamInfo& team) { return ParseIntField(team.rank).value_or(0); }

int AutoGenerate(LadderKind kind, int stage, const std::vector<TeamInfo>& teams, int team1,
                 int team2, engine::Random& random) {
  const int size = static_cast<int>(teams.size());
  if (team1 < 0 || team2 < 0 || team1 >= size || team2 >= size) return -1;
  const int x = random.RangeInclusive(1, 35);
  return KnockoutWinner(kind, stage, team1, RankOf(teams[team1]), team2, RankOf(teams[team2]), x);
}

std::vector<LadderFixture> ParseStageList(const std::string& list) {
  std::vector<LadderFixture> fixtures;
  // SplitFields turns an empty text into one empty field, which would become a fixture of -1
  // against -1.
  if (list.empty()) return fixtures;
  for (const std::string& entry : SplitFields(list, '|')) {
    std::vector<std::string> teams = SplitFields(entry, '-');
    LadderFixture f;
    f.team1 = IntFieldOr(teams, 0, -1);
    f.team2 = IntFieldOr(teams, 1, -1);
    fixtures.push_back(f);
  }
  return fixtures;
}

void AdvanceIntoList(std::string& list, int team) {
  const size_t last = list.rfind('|');
  const std::string lastEntry = last == std::string::npos ? list : list.substr(last + 1);
  const bool waiting = !lastEntry.empty() && lastEntry.find('-') == std::string::npos;
  if (waiting) {
    list += "-" + std::to_string(team);
  } else {
    if (!list.empty()) list += "|";
    list += std::to_string(team);
  }
}

int calculateNRR(int myTeam, const InningsTotals& mine, int oppTeam, const InningsTotals& opp,
                 int quotaOvers) {
  auto rate = [quotaOvers](const InningsTotals& t) {
    // A side that is all out is charged its full quota, so 20 overs count as 120 balls however
    // early it ended.
    const int balls = t.wickets >= 10 ? quotaOvers * 6 : t.balls;
    return balls > 0 ? t.runs / balls : 0;
  };
  const int rateMine = rate(mine);
  const int rateOpp = rate(opp);
  const int sMine = rateMine + mine.wickets - rateOpp;
  const int sOpp = opp.wickets - rateMine + rateOpp;
  // The lower value goes through and equal values favour myTeam. With equal rates this comes down
  // to fewer wickets lost.
  return sMine > sOpp ? oppTeam : myTeam;
}

std::string DrawKnockoutGroups(const std::vector<TeamInfo>& teams, engine::Random& random,
                               int poolSize) {
  auto teamOfRank = [&teams](int rank) {
    for (size_t i = 0; i < teams.size(); ++i)
      if (ParseIntField(teams[i].rank) == rank) return static_cast<int>(i);
    return -1;
  };
  std::vector<int> top, qualifiers;
  for (int r = 1; r <= poolSize; ++r) top.push_back(r);
  for (int r = poolSize + 1; r <= 2 * poolSize; ++r) qualifiers.push_back(r);
  auto drawFrom = [&random, &teamOfRank](std::vector<int>& pool) {
    if (pool.empty()) return -1;
    const int at = random.Range(0, static_cast<int>(pool.size()));
    const int rank = pool[at];
    // Removing the rank keeps it from being drawn again, in this group or the next. With poolSize
    // 8 the two groups empty both pools exactly.
    pool.erase(pool.begin() + at);
    return teamOfRank(rank);
  };
  std::string text;
  const char* groups[] = {"A", "B"};
  for (int g = 0; g < 2; ++g) {
    std::vector<int> members;
    for (int k = 0; k < 4; ++k) members.push_back(drawFrom(top));
    for (int k = 0; k < 4; ++k) members.push_back(drawFrom(qualifiers));
    for (int i = 0; i < 4; ++i) {
      // Eight values in ten put the top-pool team first; 8 and 9 swap the order but keep the
      // pairing.
      const int r = random.RangeInclusive(0, 9);
      const int first = r < 8 ? members[i] : members[7 - i];
      const int second = r < 8 ? members[7 - i] : members[i];
      if (!text.empty()) text += "|";
      text += std::to_string(first) + "-" + std::to_string(second) + "-" + groups[g];
    }
  }
  return text;
}

}  // namespace crease
