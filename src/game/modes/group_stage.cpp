/*
 * Runs a group tournament from its stored state up to the play-off draw. Load restores the state
 * or starts a new tournament; ConsumeFixtures then simulates fixtures until it meets the player's,
 * and ApplyPlayerResult books that match and resumes the loop. Simulated and played results both
 * pass through SavePlayerDetails, which updates the table, moves the fixture index on and stores
 * them. When the fixtures run out, the tournament either ends or waits for StartPlayOffs, whose
 * ladder text replaces the stage key. Load tells the phases apart by which of those two keys
 * exists.
 */
#include "game/modes/group_stage.h"

#include <algorithm>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/modes/match_simulation.h"
#include "game/modes/text_fields.h"
#include "game/persistence/saved_match.h"

namespace crease {

std::optional<GroupFixture> ParseGroupFixture(const std::string& text) {
  GroupFixture f;
  std::string pair = text;
  if (size_t bang = text.find('!'); bang != std::string::npos) {
    f.group = text.substr(0, bang);
    pair = text.substr(bang + 1);
  }
  std::vector<std::string> teams = SplitFields(pair, '-');
  if (teams.size() != 2) return std::nullopt;
  auto a = ParseIntField(teams[0]);
  auto b = ParseIntField(teams[1]);
  if (!a || !b) return std::nullopt;
  f.team1 = *a;
  f.team2 = *b;
  return f;
}

std::vector<std::string> ScheduleFixtures(const std::string& schedule) {
  size_t amp = schedule.find('&');
  std::string list = amp == std::string::npos ? schedule : schedule.substr(amp + 1);
  if (list.empty()) return {};
  return SplitFields(list, '|');
}

double OversForTable(int balls, int wickets, int quotaOvers) {
  // Tested first, so a side that is all out counts its whole quota however few balls it lasted: 90
  // balls of a 20-over match count as 20 overs with ten wickets down, but as 15 with seven.
  if (wickets >= 10) return quotaOvers;
  if (balls <= 0) return 1.0 / 6.0;
  return balls / 6.0;
}

void DeleteSavedMatch(int mode) {
  const int current = CONTROLLER::PlayModeSelected;
  // AutoSave::DeleteFile takes no mode, so the global is switched for the call and put back
  // afterwards, which leaves the caller's selection unchanged.
  CONTROLLER::PlayModeSelected = mode;
  AutoSave::DeleteFile();
  CONTROLLER::PlayModeSelected = current;
}

GroupStage::GroupStage(ModeContext& context, GroupEdition edition)
    : context_(context), edition_(edition), keys_(KeysOf(edition)), g_(GlobalsOf(edition)) {}

bool GroupStage::Stored(const std::string& key) const {
  return TournamentStore(context_, edition_).HasKey(key);
}

// The stored keys give three cases: a stage key means the group stage, a play-off key alone means
// the play-offs, and neither means a new tournament. The stage key wins when both exist.
void GroupStage::Load() {
  engine::KeyValueStore& store = TournamentStore(context_, edition_);
  const int teamCount = static_cast<int>(CONTROLLER::TeamList.size());
  startedFresh_ = false;
  inPlayOffs_ = false;
  g_.fixtures = ScheduleFixtures(g_.schedule);

  const bool hasStage = store.HasKey(keys_.stage);
  const bool hasPlayOff = store.HasKey(keys_.playOff);
  if (!hasStage) {
    if (!hasPlayOff) {
      // Only a tournament that does not exist yet drops the mode's paid flag and saved
      // match: during the play-offs the stage key is gone too, and the saved play-off match
      // must survive a visit to this screen.
      context_.secure.SetInt(keys_.paid, 0);
      DeleteSavedMatch(ModeNumberOf(edition_));
      ClearGroupGlobals(g_);
      g_.table = NewPointsTable(teamCount);
      startedFresh_ = true;
      // Stored at once: when the player's own fixture comes first, a match left unfinished
      // must find its tournament (and keep its saved match) when the page opens again.
      store.SetString(keys_.table, JoinPointsTable(g_.table));
      store.SetInt(keys_.fixtureIndex, 0);
      StoreStageText();
      return;
    }
  }
  // A missing index starts at the first fixture rather than at whatever another stage left.
  const int64_t storedIndex = store.GetInt(keys_.fixtureIndex).value_or(0);
  // The upper bound is the count itself, not the last position, because an index equal to the
  // count means that no fixture is left. With 15 fixtures a stored 15 is kept and 99 becomes 15.
  g_.fixtureIndex = static_cast<int>(std::clamp<int64_t>(storedIndex, 0, FixtureCount()));
  if (auto v = context_.secure.GetInt(keys_.overs)) CONTROLLER::oversSelectedIndex = static_cast<int>(*v);

  if (hasStage) {
    g_.stageText = store.GetString(keys_.stage, "");
    // The fields follow the order StoreStageText writes: stage, team, matches, winners, results.
    // Winners and results use '$' and '&' inside, which keeps '|' free as the outer separator.
    std::vector<std::string> f = SplitFields(g_.stageText, '|');
    g_.stage = IntFieldOr(f, 0, 0);
    CONTROLLER::myTeamIndex = IntFieldOr(f, 1, CONTROLLER::myTeamIndex);
    g_.myMatches = IntFieldOr(f, 2, 0);
    g_.winners = f.size() > 3 ? f[3] : "";
    g_.results = f.size() > 4 ? f[4] : "";
    g_.table = SplitPointsTable(store.GetString(keys_.table, ""), teamCount);
  } else {
    inPlayOffs_ = true;
    std::vector<std::string> f = SplitFields(store.GetString(keys_.playOff, ""), '&');
    g_.stage = IntFieldOr(f, 0, 1);
    CONTROLLER::myTeamIndex = IntFieldOr(f, 1, CONTROLLER::myTeamIndex);
  }
}

int GroupStage::FixtureCount() const { return static_cast<int>(g_.fixtures.size()); }

std::optional<GroupFixture> GroupStage::CurrentFixture() const {
  if (g_.fixtureIndex < 0 || g_.fixtureIndex >= FixtureCount()) return std::nullopt;
  return ParseGroupFixture(g_.fixtures[g_.fixtureIndex]);
}

bool GroupStage::SimulateCurrentFixture() {
  if (g_.fixtureIndex >= FixtureCount()) return false;
  std::optional<GroupFixture> f = CurrentFixture();
  const int teamCount = static_cast<int>(CONTROLLER::TeamList.size());
  if (f && f->Involves(CONTROLLER::myTeamIndex)) return false;
  if (!f || f->team1 < 0 || f->team2 < 0 || f->team1 >= teamCount || f->team2 >= teamCount) {
    engine::log::Warn("fixture " + std::to_string(g_.fixtureIndex) + " cannot be played; skipped");
    // The index must move although nothing was played: the caller loops while this method returns
    // true and would otherwise meet the same fixture forever. The table is not touched.
    g_.fixtureIndex += 1;
    TournamentStore(context_, edition_).SetInt(keys_.fixtureIndex, g_.fixtureIndex);
    return true;
  }
  engine::Random random = context_.Stream(
      {static_cast<uint64_t>(edition_), 0, static_cast<uint64_t>(g_.fixtureIndex)});
  CONTROLLER::currentInnings = 0;
  SimulatedMatch m = SimulateMatch(CONTROLLER::TeamList[f->team1], f->team1,
                                   CONTROLLER::TeamList[f->team2], f->team2, random);
  CONTROLLER::currentInnings = 1;
  SavePlayerDetails(f->team1, m.runs1, m.overs1, f->team2, m.runs2, m.overs2);
  return true;
}

GroupStage::Next GroupStage::ConsumeFixtures() {
  if (inPlayOffs_) return Next::InPlayOffs;
  while (g_.fixtureIndex < FixtureCount()) {
    if (!SimulateCurrentFixture()) {
      std::optional<GroupFixture> f = CurrentFixture();
      // No check on f is needed: inside the loop a false return means that the fixture was parsed
      // and involves the player's team.
      CONTROLLER::opponentTeamIndex = f->team1 == CONTROLLER::myTeamIndex ? f->team2 : f->team1;
      return Next::PlayerMatch;
    }
  }
  g_.sorted = Standings();
  std::vector<int> through = Qualifiers();
  if (std::find(through.begin(), through.end(), CONTROLLER::myTeamIndex) == through.end()) {
    engine::log::Info("the player's team did not qualify; the tournament ends");
    CONTROLLER::screenToDisplay = "landingPage";
    End();
    return Next::Eliminated;
  }
  if (edition_ == GroupEdition::WorldCup) g_.myMatches = 8;
  // The stage key stays until StartPlayOffs is called. A page reopened before that loads an index
  // at the end of the list, skips the loop and gets Qualified again.
  StoreStageText();
  return Next::Qualified;
}

GroupStage::Next GroupStage::ApplyPlayerResult(const std::string& resultText) {
  std::optional<GroupFixture> f = CurrentFixture();
  const int teamCount = static_cast<int>(CONTROLLER::TeamList.size());
  if (!f || !f->Involves(CONTROLLER::myTeamIndex) || f->team1 >= teamCount ||
      f->team2 >= teamCount) {
    engine::log::Warn("no fixture of the player's team is waiting; result ignored");
    return ConsumeFixtures();
  }
  const int quota = CONTROLLER::Overs.at(std::clamp(CONTROLLER::oversSelectedIndex, 0, 6));
  const TeamInfo& a = CONTROLLER::TeamList[f->team1];
  const TeamInfo& b = CONTROLLER::TeamList[f->team2];
  const double oversA = OversForTable(a.currentMatchBalls, a.currentMatchWickets, quota);
  const double oversB = OversForTable(b.currentMatchBalls, b.currentMatchWickets, quota);
  g_.myMatches += 1;
  // Both texts gain one entry per match of the player, so their positions stay paired. Team 3 on
  // 150 against team 5 on 142 adds "3$"; level scores add "-1$" and a fixed text in place of
  // resultText. This must precede SavePlayerDetails, which stores both texts.
  if (a.currentMatchScores == b.currentMatchScores) {
    g_.winners += "-1$";
    g_.results += "MATCH  TIED&";
  } else {
    g_.winners += std::to_string(a.currentMatchScores > b.currentMatchScores ? f->team1 : f->team2) + "$";
    g_.results += resultText + "&";
  }
  SavePlayerDetails(f->team1, a.currentMatchScores, oversA, f->team2, b.currentMatchScores, oversB);
  return ConsumeFixtures();
}

// Call it once per fixture: besides booking the result it advances the fixture index, which is
// what lets the loop in ConsumeFixtures finish.
void GroupStage::SavePlayerDetails(int teamA, int runsA, double oversA, int teamB, int runsB,
                                   double oversB) {
  ApplyResult(g_.table, teamA, runsA, oversA, teamB, runsB, oversB, PointsRuleOf(edition_));
  engine::KeyValueStore& store = TournamentStore(context_, edition_);
  store.SetString(keys_.table, JoinPointsTable(g_.table));
  g_.fixtureIndex += 1;
  StoreStageText();
  store.SetInt(keys_.fixtureIndex, g_.fixtureIndex);
}

void GroupStage::StoreStageText() {
  g_.stageText = std::to_string(g_.stage) + "|" + std::to_string(CONTROLLER::myTeamIndex) + "|" +
                 std::to_string(g_.myMatches) + "|" + g_.winners + "|" + g_.results;
  TournamentStore(context_, edition_).SetString(keys_.stage, g_.stageText);
}

std::vector<int> GroupStage::Standings() const { return SortPointsTable(g_.table); }

std::vector<int> GroupStage::GroupStandings(const std::string& group) const {
  std::vector<int> out;
  for (int team : Standings()) {
    const auto& groups = CONTROLLER::WCGroupDetails;
    if (team < static_cast<int>(groups.size()) && groups[team] == group) out.push_back(team);
  }
  return out;
}

std::vector<int> GroupStage::Qualifiers() const {
  std::vector<int> out;
  if (edition_ == GroupEdition::WorldCup) {
    // With at least four teams in each group, positions 0 to 3 hold group A and 4 to 7 hold group
    // B. StartPlayOffs picks its pairs by these positions.
    for (const char* group : {"A", "B"}) {
      std::vector<int> standing = GroupStandings(group);
      for (size_t i = 0; i < standing.size() && i < 4; ++i) out.push_back(standing[i]);
    }
  } else {
    std::vector<int> standing = Standings();
    for (size_t i = 0; i < standing.size() && i < 4; ++i) out.push_back(standing[i]);
  }
  return out;
}

std::string GroupStage::StartPlayOffs() {
  std::vector<int> q = Qualifiers();
  auto pair = [&q](size_t i, size_t j) {
    auto at = [&q](size_t k) { return k < q.size() ? std::to_string(q[k]) : std::string("-1"); };
    return at(i) + "-" + at(j);
  };
  std::string first;
  if (edition_ == GroupEdition::WorldCup) {
    // A1-B4, A2-B3, A3-B2, A4-B1
    first = pair(0, 7) + "|" + pair(1, 6) + "|" + pair(2, 5) + "|" + pair(3, 4);
  } else {
    // The order of the two pairs matters: KnockoutLadder::Advance treats the first league fixture
    // as the one whose loser stays in, so the top two teams must come first.
    first = pair(0, 1) + "|" + pair(2, 3);
  }
  // The fields are stage, team, fixture index and the stage lists, as KnockoutLadder::Parse reads
  // them. League qualifiers 4, 1, 6, 2 with the player on team 4 give "1&4&0&4-1|6-2##"; the two
  // '#' leave the later stages empty.
  const std::string ladder = "1&" + std::to_string(CONTROLLER::myTeamIndex) + "&0&" + first + "##";
  engine::KeyValueStore& store = TournamentStore(context_, edition_);
  store.SetString(keys_.playOff, ladder);
  // Deleted only after the ladder is written, so there is no moment with neither key present,
  // which Load would take for a new tournament.
  store.DeleteKey(keys_.stage);
  if (edition_ != GroupEdition::WorldCup) store.DeleteKey(keys_.table);
  g_.stage = 1;
  g_.fixtureIndex = 0;
  store.SetInt(keys_.fixtureIndex, 0);
  inPlayOffs_ = true;
  return ladder;
}

void GroupStage::Reset() {
  CONTROLLER::GameStartsFromSave = false;
  CONTROLLER::isFreeHitBall = false;
  DeleteSavedMatch(ModeNumberOf(edition_));
  context_.secure.SetInt(keys_.teamsSelected, 0);
  context_.secure.SetInt(keys_.paid, 0);
  if (edition_ != GroupEdition::WorldCup) {
    // The league's reset also clears the India keys, whatever the edition.
    DeleteTournamentKeys(context_.secure, KeysOf(GroupEdition::ZenithIndia));
    context_.secure.SetInt("ZenithTeamsSelected", 0);
  }
  End();
  CONTROLLER::myTeamIndex = 0;
  g_.table = NewPointsTable(static_cast<int>(CONTROLLER::TeamList.size()));
}

void GroupStage::End() {
  EndGroupTournament(context_, edition_);
  inPlayOffs_ = false;
}

std::vector<std::string> GroupStage::Winners() const {
  std::vector<std::string> out = SplitFields(g_.winners, '$');
  // Each entry ends with its separator, so the split leaves an empty last field: "3$-1$" should
  // give "3" and "-1", not a third blank entry. Results does the same with '&'.
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

std::vector<std::string> GroupStage::Results() const {
  std::vector<std::string> out = SplitFields(g_.results, '&');
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

}  // namespace crease
