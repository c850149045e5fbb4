/*
 * Keeps tournament standings as text records and turns them into numbers only while working on
 * them. ApplyResult parses both teams' records, adds the match to the totals, recomputes the rate
 * and writes the records back in place. SortPointsTable leaves the table alone and returns team
 * indices, so a team's position in the table remains its identity.
 */
#include "game/modes/points_table.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/log.h"
#include "game/modes/text_fields.h"

namespace crease {

double PointsRecord::NetRunRate() const { return ParseNumberField(rateText).value_or(0.0); }

std::optional<PointsRecord> ParsePointsRecord(const std::string& text) {
  std::vector<std::string> f = SplitFields(text, '&');
  // Too few fields means a cut record, and filling it with zeros would lose that fact. Fields past
  // the eleventh are ignored.
  if (f.size() < kPointsRecordFields) return std::nullopt;
  PointsRecord r;
  r.played = IntFieldOr(f, 0, 0);
  r.won = IntFieldOr(f, 1, 0);
  r.lost = IntFieldOr(f, 2, 0);
  r.tied = IntFieldOr(f, 3, 0);
  r.unused = IntFieldOr(f, 4, 0);
  r.points = IntFieldOr(f, 5, 0);
  // The text is kept as stored rather than reformatted, so "+1.250" survives a read and write
  // unchanged.
  r.rateText = ParseNumberField(f[6]) ? f[6] : "0";
  r.runsScored = IntFieldOr(f, 7, 0);
  r.oversFaced = ParseNumberField(f[8]).value_or(0.0);
  r.runsConceded = IntFieldOr(f, 9, 0);
  r.oversBowled = ParseNumberField(f[10]).value_or(0.0);
  return r;
}

std::string FormatPointsRecord(const PointsRecord& r) {
  // The order must match the indices in ParsePointsRecord, since the fields carry no names.
  return std::to_string(r.played) + "&" + std::to_string(r.won) + "&" + std::to_string(r.lost) +
         "&" + std::to_string(r.tied) + "&" + std::to_string(r.unused) + "&" +
         std::to_string(r.points) + "&" + r.rateText + "&" + std::to_string(r.runsScored) + "&" +
         FormatDecimal(r.oversFaced) + "&" + std::to_string(r.runsConceded) + "&" +
         FormatDecimal(r.oversBowled);
}

std::string FormatNetRunRate(double rate) {
  if (rate == 0.0 || !std::isfinite(rate)) return "0";
  char buffer[48];
  // A negative number prints its own minus, so only the plus is added by hand: 1.25 gives
  // "+1.250".
  std::snprintf(buffer, sizeof buffer, rate > 0 ? "+%.3f" : "%.3f", rate);
  return buffer;
}

std::vector<std::string> NewPointsTable(int teamCount) {
  return std::vector<std::string>(static_cast<size_t>(std::max(teamCount, 0)), kFreshPointsRecord);
}

std::vector<std::string> SplitPointsTable(const std::string& text, int teamCount) {
  if (text.empty()) return NewPointsTable(teamCount);
  std::vector<std::string> records = SplitFields(text, '|');
  // Only a short table is changed; records beyond teamCount are kept.
  if (static_cast<int>(records.size()) < teamCount) {
    engine::log::Warn("points table has " + std::to_string(records.size()) + " records for " +
                      std::to_string(teamCount) + " teams; the missing ones start from zero");
    records.resize(static_cast<size_t>(teamCount), kFreshPointsRecord);
  }
  return records;
}

std::string JoinPointsTable(const std::vector<std::string>& records) {
  return JoinFields(records, '|');
}

namespace {
// Runs per over; a team that has not batted (or bowled) yet has no rate.
double PerOver(int runs, double overs) { return overs > 0 ? runs / overs : 0.0; }
}  // namespace

void ApplyResult(std::vector<std::string>& table, int teamA, int runsA, double oversA,
                 int teamB, int runsB, double oversB, const PointsRule& rule) {
  const int size = static_cast<int>(table.size());
  // A team cannot meet itself here: both records are read before either is written, so the second
  // write would wipe out the first.
  if (teamA < 0 || teamB < 0 || teamA >= size || teamB >= size || teamA == teamB) {
    engine::log::Warn("result for teams " + std::to_string(teamA) + " and " +
                      std::to_string(teamB) + " is outside the points table");
    return;
  }
  std::optional<PointsRecord> a = ParsePointsRecord(table[teamA]);
  std::optional<PointsRecord> b = ParsePointsRecord(table[teamB]);
  auto update = [&](PointsRecord& r, int scored, double faced, int conceded, double bowled,
                    int outcome /* 1 win, 0 tie, -1 loss */) {
    r.runsScored += scored;
    r.oversFaced += faced;
    r.runsConceded += conceded;
    r.oversBowled += bowled;
    // The totals above must be added first. From a fresh record, 160 scored in 20 overs and 140
    // conceded in 20 give 8 - 7, stored as "+1.000".
    r.rateText = FormatNetRunRate(PerOver(r.runsScored, r.oversFaced) -
                                  PerOver(r.runsConceded, r.oversBowled));
    r.played += 1;
    if (outcome > 0) { r.won += 1; r.points += rule.win; }
    else if (outcome < 0) r.lost += 1;
    else { r.tied += 1; r.points += rule.tie; }
  };
  const int outcomeA = runsA > runsB ? 1 : runsA < runsB ? -1 : 0;
  // Each side is handled separately, so a damaged record does not stop the opponent's update.
  if (a) {
    update(*a, runsA, oversA, runsB, oversB, outcomeA);
    table[teamA] = FormatPointsRecord(*a);
  } else {
    engine::log::Warn("points record of team " + std::to_string(teamA) + " is damaged; not updated");
  }
  if (b) {
    // The same match from the other side: runs and overs change places and the outcome changes
    // sign.
    update(*b, runsB, oversB, runsA, oversA, -outcomeA);
    table[teamB] = FormatPointsRecord(*b);
  } else {
    engine::log::Warn("points record of team " + std::to_string(teamB) + " is damaged; not updated");
  }
}

std::vector<int> SortPointsTable(const std::vector<std::string>& table) {
  struct Key { int points; double rate; };
  std::vector<Key> keys;
  std::vector<int> order;
  for (size_t i = 0; i < table.size(); ++i) {
    std::optional<PointsRecord> r = ParsePointsRecord(table[i]);
    // An unreadable record still gets a place, ranked as zero points and zero rate.
    keys.push_back(r ? Key{r->points, r->NetRunRate()} : Key{0, 0.0});
    order.push_back(static_cast<int>(i));
  }
  for (size_t i = 0; i < order.size(); ++i) {
    for (size_t j = i + 1; j < order.size(); ++j) {
      const Key& at_i = keys[order[i]];
      const Key& at_j = keys[order[j]];
      // Rates come from the stored text, so differences beyond its three decimals do not count.
      // With points 4, 4, 6 and equal rates, team 2 swaps with team 0 and the order is 2, 1, 0,
      // which reverses the two level teams.
      if (at_j.points > at_i.points || (at_j.points == at_i.points && at_j.rate > at_i.rate))
        std::swap(order[i], order[j]);
    }
  }
  return order;
}

}  // namespace crease
