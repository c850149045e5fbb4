#pragma once
// The points table of an all-play-all stage: one record text per team in team-index order,
// 11 fields joined by '&' (played, won, lost, tied, always 0, points, net run rate text,
// runs scored, overs faced, runs conceded, overs bowled); the table joins them with '|'.
#include <optional>
#include <string>
#include <vector>

namespace crease {

struct PointsRecord {
  int played = 0, won = 0, lost = 0, tied = 0, unused = 0, points = 0;
  std::string rateText = "0";
  int runsScored = 0;
  double oversFaced = 0;
  int runsConceded = 0;
  double oversBowled = 0;

  // The net run rate the text carries (0 when it is not a number).
  double NetRunRate() const;
};

inline constexpr int kPointsRecordFields = 11;
inline const std::string kFreshPointsRecord = "0&0&0&0&0&0&0&0&0&0&0";

// A record with all 11 fields; a field that is not a number reads as 0. Nothing for a
// record with fewer fields: such a record is shown as it is and never updated.
std::optional<PointsRecord> ParsePointsRecord(const std::string& text);
std::string FormatPointsRecord(const PointsRecord& record);
// "+" and three decimals when positive, three decimals with "-" when negative, "0" at zero.
std::string FormatNetRunRate(double rate);

std::vector<std::string> NewPointsTable(int teamCount);
// The records of a stored table. Missing records (a cut text) are filled with fresh ones so
// every team has one; an empty text gives a fresh table.
std::vector<std::string> SplitPointsTable(const std::string& text, int teamCount);
std::string JoinPointsTable(const std::vector<std::string>& records);

struct PointsRule {
  int win = 4, tie = 2;
};
// Applies one result to both teams' records (savePlayerDetails' arithmetic): totals, net run
// rates from the updated totals, then played/won/lost/tied and points. A team index outside
// the table or a record that cannot be read is left as it is.
void ApplyResult(std::vector<std::string>& table, int teamA, int runsA, double oversA,
                 int teamB, int runsB, double oversB, const PointsRule& rule);

// Standings: team indices by points, then net run rate, by the game's exchange sort (each
// position in turn is swapped with every later team that is better). Not a stable sort.
std::vector<int> SortPointsTable(const std::vector<std::string>& table);

}  // namespace crease
