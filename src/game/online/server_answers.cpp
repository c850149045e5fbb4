/*
 * Turns the text of a server answer into typed values without throwing on bad JSON. Each parser
 * first takes the action's member through AnswerMember, then reads the status, which decides
 * whether further keys are required at all. AnswerText accepts strings and integers alike, and
 * AnswerInt builds on it, so the server may write 1 or "1". Values are gathered in a local struct
 * that is returned only once the required keys have been read, so a caller never sees a
 * half-filled one.
 */
#include "game/online/server_answers.h"

#include <charconv>

#include "game/online/points_code.h"

namespace crease {

using nlohmann::json;

std::optional<json> AnswerMember(const std::string& text, const std::string& action) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  auto it = doc.find(action);
  if (it == doc.end() || !it->is_object()) return std::nullopt;
  // Returns a copy, because doc and the iterator into it end with this function.
  return *it;
}

std::optional<std::string> AnswerText(const json& member, const std::string& key) {
  auto it = member.find(key);
  if (it == member.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Integers become their decimal text. Fractions, booleans, null and nested values count as
  // missing.
  if (it->is_number_integer()) return it->dump();
  return std::nullopt;
}

std::optional<int> AnswerInt(const json& member, const std::string& key) {
  auto text = AnswerText(member, key);
  if (!text || text->empty()) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be used: "12a" stops early and fails, "2147483648" is out of range, and a
  // leading space or "+" is not accepted either.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

std::optional<RegistrationAnswer> ParseRegistration(const std::string& text, const std::string& action) {
  auto m = AnswerMember(text, action);
  if (!m) return std::nullopt;
  RegistrationAnswer a;
  auto status = AnswerInt(*m, "status");
  if (!status) return std::nullopt;
  a.status = *status;
  // Only an answer that registered (1 new, 2 known) carries the account; others stop here.
  if (a.status != 1 && a.status != 2) return a;
  // Pairs each required key with the member it fills; a new required number needs just one more
  // entry.
  struct Field {
    const char* key;
    int* into;
  } fields[] = {{"userid", &a.userid},       {"Wnum", &a.Wnum},           {"six", &a.six},
                {"SCount", &a.SCount},       {"DayBonus", &a.DayBonus},   {"TotalTickets", &a.TotalTickets},
                {"TotalCoins", &a.TotalCoins}, {"TotalXP", &a.TotalXP},   {"ArcadeXp", &a.ArcadeXp}};
  for (auto& f : fields) {
    auto v = AnswerInt(*m, f.key);
    if (!v) return std::nullopt;
    *f.into = *v;
  }
  // Optional, unlike the numbers above: without it the token stays empty and the callers store
  // nothing.
  if (auto token = AnswerText(*m, "token")) a.token = *token;
  return a;
}

std::optional<SyncPointsAnswer> ParseSyncPoints(const std::string& text) {
  auto m = AnswerMember(text, "SyncPoints");
  if (!m) return std::nullopt;
  SyncPointsAnswer a;
  auto status = AnswerText(*m, "status");
  if (!status) return std::nullopt;
  a.status = *status;
  if (a.status != "1") return a;
  // Code and key travel as a pair. "Hn" with key 1 gives 5: H is letter 9, less a shift of 4, and
  // the check letter n agrees. With key 2 it would read as 1, whose check letter is q, so it is
  // refused.
  auto decoded = [&](const char* code, const char* key) -> std::optional<int> {
    auto c = AnswerText(*m, code);
    auto k = AnswerInt(*m, key);
    if (!c || !k) return std::nullopt;
    return DecryptPointsSystem(*c, *k);
  };
  auto t = decoded("etickets", "eticketskey"), c = decoded("ecoins", "ecoinskey"),
       x = decoded("exp", "expkey"), ax = decoded("earcadexp", "earcadexpkey"),
       six = decoded("esix", "ksix");
  auto spins = AnswerInt(*m, "scount");
  if (!t || !c || !x || !ax || !six || !spins) return std::nullopt;
  a.tickets = *t, a.coins = *c, a.xp = *x, a.arcadeXp = *ax, a.six = *six, a.spins = *spins;
  return a;
}

std::optional<WeekAnswer> ParseWSync(const std::string& text) {
  auto m = AnswerMember(text, "WSync");
  if (!m) return std::nullopt;
  auto status = AnswerText(*m, "status");
  if (!status) return std::nullopt;
  WeekAnswer a{*status, 0};
  // Only these two statuses carry a week number; for others wnum stays 0 and must not be used.
  if (a.status == "1" || a.status == "2") {
    auto w = AnswerInt(*m, "wnum");
    if (!w) return std::nullopt;
    a.wnum = *w;
  }
  return a;
}

std::optional<LeaderboardAnswer> ParseLeaderboard(const std::string& text, bool arcade) {
  auto m = AnswerMember(text, arcade ? "LeaderBoardArcadeXp" : "LeaderBoardXP");
  if (!m) return std::nullopt;
  auto status = AnswerText(*m, "status");
  if (!status) return std::nullopt;
  LeaderboardAnswer a;
  a.status = *status;
  if (a.status != "1") return a;
  auto board = m->find(arcade ? "ArcadeXp" : "XP");
  if (board == m->end() || !board->is_object()) return std::nullopt;
  auto mine = board->find("MyDetails");
  auto rows = board->find("Leaderboard");
  if (mine == board->end() || !mine->is_object() || rows == board->end() || !rows->is_array())
    return std::nullopt;
  auto rank = AnswerText(*mine, "rank"), name = AnswerText(*mine, "uname"), xp = AnswerText(*mine, "xp");
  if (!rank || !name || !xp) return std::nullopt;
  a.myRank = *rank, a.myName = *name, a.myXp = *xp;
  for (const auto& row : *rows) {
    // One bad row rejects the whole board, so positions, from which LeaderboardRank derives the
    // ranks, never shift because a row was skipped.
    if (!row.is_object()) return std::nullopt;
    auto n = AnswerText(row, "uname"), x = AnswerText(row, "xp");
    if (!n || !x) return std::nullopt;
    a.rows.push_back({*n, *x});
  }
  return a;
}

std::string LeaderboardRank(const LeaderboardAnswer& board, size_t i) {
  // Ranks come from the position, so a "-" row leaves a gap: XPs of "90", "-", "40" show 1,
  // nothing and 3.
  if (i >= board.rows.size() || board.rows[i].xp == "-") return "";
  return std::to_string(i + 1);
}

std::optional<std::string> ParseStatus(const std::string& text, const std::string& action) {
  auto m = AnswerMember(text, action);
  if (!m) return std::nullopt;
  return AnswerText(*m, "status");
}

std::optional<std::string> ParseUpgradeData(const std::string& text) {
  auto m = AnswerMember(text, "GetStore");
  // An absent status is an empty optional, which also differs from "1" and so is refused here.
  if (!m || AnswerText(*m, "status") != "1") return std::nullopt;
  return AnswerText(*m, "upgradedata");
}

std::optional<AchievementsAnswer> ParseAchievements(const std::string& text) {
  auto m = AnswerMember(text, "GetAchievements");
  if (!m) return std::nullopt;
  auto status = AnswerText(*m, "status");
  if (!status) return std::nullopt;
  AchievementsAnswer a{*status, "", ""};
  // Statuses other than these return with both texts empty; with these, a missing text voids the
  // answer.
  if (a.status != "1" && a.status != "2") return a;
  auto ach = AnswerText(*m, "AchDetails"), kit = AnswerText(*m, "KitDetails");
  if (!ach || !kit) return std::nullopt;
  a.ach = *ach, a.kit = *kit;
  return a;
}

}  // namespace crease
