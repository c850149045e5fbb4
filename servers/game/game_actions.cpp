/*
 * Turns a decoded form into a JSON reply according to its "action" field, and keeps accounts,
 * weekly scores and push registrations in the database. Fields peculiar to a request are checked
 * before a connection is borrowed from the pool; Check then proves the account id and token of
 * most account requests. Registration hands out a token when it creates an account and stores only
 * its hash, which later requests are matched against. A refusal carries status "0" and a reason.
 * Accounts live only in the database, so concurrent requests meet there and in the pool.
 */
#include "game_actions.h"

#include <nlohmann/json.hpp>
#include <random>

#include "game/online/points_code.h"
#include "request_fields.h"
#include "tokens.h"

namespace crease_server {
namespace {

using Json = nlohmann::ordered_json;

// Wraps the body in an object named after the action: "SDBU" with status "1" becomes
// {"SDBU":{"status":"1"}}. The ordered JSON type keeps members in the order they are written.
Reply Answer(const std::string& action, Json body, int http_status = 200) {
  Json doc;
  doc[action] = std::move(body);
  return {http_status, doc.dump()};
}

// A refusal is normally sent under HTTP 200, so the client has to read "status" to notice it;
// Handle passes 503 for database errors.
Reply Refused(const std::string& action, const std::string& why, int http_status = 200) {
  return Answer(action, Json{{"status", "0"}, {"error", why}}, http_status);
}

std::string S(int64_t v) { return std::to_string(v); }
// A database NULL counts as 0. Text that does not start with a number makes std::stoll throw,
// which Handle does not catch.
int64_t N(const std::optional<std::string>& v) { return v ? std::stoll(*v) : 0; }

// A total kept within what the game's 32-bit numbers hold, never below 0.
std::string Clamped(const std::string& expr) {
  // The expression is pasted in three times, so it must be fixed SQL with placeholders, put in
  // parentheses by the caller. With 100 coins, 50 earned and 200 spent it comes to -50, and 0 is
  // stored.
  return "CASE WHEN " + expr + " < 0 THEN 0 WHEN " + expr + " > 2147483647 THEN 2147483647 ELSE " +
         expr + " END";
}

int RandomKey() {
  // One generator per thread, seeded once, so worker threads need no lock here. Both ends of the
  // key range can come up.
  thread_local std::mt19937 gen{std::random_device{}()};
  return std::uniform_int_distribution<int>(crease::kMinPointsKey, crease::kMaxPointsKey)(gen);
}

// The order matters: RegistrationBody reads columns 0 to 7 by position and SameToken reads column
// 8. Add new columns at the end, or change those indexes too.
constexpr const char* kAccountColumns =
    "id, coins, tickets, xp, arcade_xp, spins, six, day_bonus, token_hash";

// The registration answer's members, shared by "GuestUID" and "GetUID".
Json RegistrationBody(const std::string& status, const Row& a, int64_t week) {
  // Every column used here is dereferenced, so none of them may be NULL. Numbers travel as
  // strings, and the token hash in column 8 is left out.
  return Json{{"status", status},      {"userid", *a[0]},         {"Wnum", S(week)},
              {"six", *a[6]},          {"SCount", *a[5]},         {"DayBonus", *a[7]},
              {"TotalTickets", *a[2]}, {"TotalCoins", *a[1]},     {"TotalXP", *a[3]},
              {"ArcadeXp", *a[4]}};
}

// Finds the account linked to a lookup key, or nothing when the key is new. It checks no token, so
// callers must use SameToken before they show the row.
std::optional<Row> FindByKey(Connection& c, const std::string& key) {
  auto rows = c.Query(std::string("SELECT ") + kAccountColumns +
                          " FROM accounts WHERE id = (SELECT account_id FROM account_keys WHERE key = $1)",
                      {key});
  if (rows.empty()) return std::nullopt;
  return rows[0];
}

// The account `uid` when `token` is its secret.
std::optional<Row> Authorised(Connection& c, int64_t uid, const std::string& token) {
  // Id and token hash are matched in one query, so an unknown id and a wrong token both give no
  // row and cannot be told apart by the caller.
  auto rows = c.Query(std::string("SELECT ") + kAccountColumns +
                          " FROM accounts WHERE id = CAST($1 AS BIGINT) AND token_hash = $2",
                      {S(uid), TokenHash(token)});
  if (rows.empty()) return std::nullopt;
  return rows[0];
}

// uid and token of a request, checked; the account row when both are right.
struct Caller {
  // Empty means the request is refused, and `error` then holds the reason to send back.
  std::optional<Row> account;
  std::string error;
};
// Malformed fields are refused before any query runs. Handlers should take the id from the
// returned row, as it is the one the token was proved for.
Caller Check(Connection& c, Fields& f, const std::string& uid_field) {
  auto uid = f.Int(uid_field, 1, 2147483647);
  auto token = f.Token();
  if (!uid || !token) return {std::nullopt, f.Error()};
  auto account = Authorised(c, *uid, *token);
  if (!account) return {std::nullopt, "unknown account or wrong token"};
  return {account, ""};
}

// A value field checked against its code and key.
std::optional<int64_t> CodedField(Fields& f, const engine::ParsedForm& form, std::string& error,
                                  const std::string& value, const std::string& code,
                                  const std::string& key, int64_t max) {
  // `error` is written only on failure, so a caller can read many coded fields in a row and test
  // it once at the end.
  auto v = f.Int(value, 0, max);
  // The key's range is checked before decoding, which also keeps the later cast to int from
  // changing it.
  auto k = f.Int(key, crease::kMinPointsKey, crease::kMaxPointsKey);
  if (!v || !k) return error = f.Error(), std::nullopt;
  const std::string* c = form.Find(code);
  if (!c) return error = "field \"" + code + "\" is missing", std::nullopt;
  auto decoded = crease::DecryptPointsSystem(*c, static_cast<int>(*k));
  // The plain value and its code must agree: a value of 50 sent with a code that decodes to 40 is
  // refused, as is a code that does not decode at all.
  if (!decoded || *decoded != *v) return error = "field \"" + code + "\" does not match \"" + value + "\"", std::nullopt;
  return v;
}

// Creates an account under a lookup key and hands back its row and new token; nothing when
// the key was taken meanwhile. `copy_from` (an account id) seeds its totals.
std::optional<std::pair<Row, std::string>> Create(Connection& c, const std::string& kind,
                                                  const std::string& key,
                                                  const std::string& username,
                                                  std::optional<int64_t> copy_from) {
  // The plain token exists only here and in the answer; the table gets its hash, so a lost token
  // cannot be read back from the database.
  std::string token = NewToken();
  // The account has to be inserted before the key, because the key row needs its id. The
  // transaction keeps a lost race from leaving an account that no key leads to.
  Transaction tx(c);
  Rows made;
  if (copy_from) {
    made = c.Query(
        "INSERT INTO accounts (kind, username, token_hash, coins, tickets, xp, arcade_xp, spins,"
        " six, day_bonus, p_grade, c_grade, a_grade, upgrade_data, ach_details, kit_details)"
        " SELECT $1, $2, $3, coins, tickets, xp, arcade_xp, spins, six, day_bonus, p_grade,"
        " c_grade, a_grade, upgrade_data, ach_details, kit_details FROM accounts"
        " WHERE id = CAST($4 AS BIGINT) RETURNING id",
        {kind, username, TokenHash(token), S(*copy_from)});
  }
  // Reached without a seed account, and also when the seed's row is gone and the copy inserted
  // nothing. The new account then starts from the table's defaults.
  if (made.empty())
    made = c.Query("INSERT INTO accounts (kind, username, token_hash) VALUES ($1, $2, $3) RETURNING id",
                   {kind, username, TokenHash(token)});
  // The insert decides who owns the key: when another request linked it first, the conflict clause
  // returns no row instead of raising an error.
  auto linked = c.Query(
      "INSERT INTO account_keys (key, account_id) VALUES ($1, CAST($2 AS BIGINT))"
      " ON CONFLICT (key) DO NOTHING RETURNING account_id",
      {key, *made[0][0]});
  if (linked.empty()) return std::nullopt;  // rolled back with the transaction
  // Read back inside the transaction, so the answer shows the copied or default totals in the
  // order of kAccountColumns.
  auto row = c.Query(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = CAST($1 AS BIGINT)",
                     {*made[0][0]});
  // Must come before the return, since the Transaction destructor rolls back whatever was not
  // committed.
  tx.Commit();
  return std::make_pair(row[0], token);
}

bool SameToken(const Row& account, const std::optional<std::string>& token) {
  // A missing token never matches. Column 8 is token_hash in kAccountColumns.
  return token && TokenHash(*token) == *account[8];
}

}  // namespace

// Weeks turn on Monday at 00:00 UTC. Sunday 1970-01-04 is day 3, and (3 + 3) / 7 gives week 0;
// Monday 1970-01-05 is day 4, and (4 + 3) / 7 gives week 1.
int64_t WeekOf(int64_t unix_seconds) {
  // Integer division rounds toward zero, so seconds before 1970 are shifted first: second -1 lands
  // on day -1, not on day 0.
  int64_t days = unix_seconds >= 0 ? unix_seconds / 86400 : (unix_seconds - 86399) / 86400;
  return (days + 3) / 7;  // 1970-01-01 was a Thursday: day 3 of its week
}

// A missing or unknown action gets HTTP 400 and a bare error object, as there is no known action
// name to wrap the answer in.
Reply GameActions::Handle(const engine::ParsedForm& form) {
  const std::string* action = form.Find("action");
  if (!action) return {400, R"({"error":"no action"})"};
  try {
    const std::string& a = *action;
    if (a == "GuestUID") return GuestUID(form);
    if (a == "GetUID") return GetUID(form);
    if (a == "SyncPoints") return SyncPoints(form);
    if (a == "WSync") return WSync(form);
    // Both boards share one handler; the flag chooses the score column and the names used in the
    // answer.
    if (a == "LeaderBoardXP") return LeaderBoard(form, false);
    if (a == "LeaderBoardArcadeXp") return LeaderBoard(form, true);
    if (a == "PushNotificationRegister") return PushNotificationRegister(form);
    if (a == "UpgradeStore") return UpgradeStore(form);
    if (a == "GetStore") return GetStore(form);
    if (a == "GetAchievements") return GetAchievements(form);
    if (a == "UpdateAchievements") return UpdateAchievements(form);
    if (a == "SDBU") return SDBU(form);
    return {400, R"({"error":"unknown action"})"};
  } catch (const DatabaseError& e) {
    // The details go to the server's own error output, while the client gets only a general
    // message.
    fprintf(stderr, "crease-server: database error in %s: %s\n", action->c_str(), e.what());
    return Refused(*action, "the server could not store this", 503);
  }
}

Reply GameActions::GuestUID(const engine::ParsedForm& form) {
  Fields f(form);
  auto device = f.Id("deviceid");
  if (!device) return Refused("GuestUID", f.Error());
  // A first registration has no token yet, so the field may be absent.
  auto token = form.Find("token") ? f.Token() : std::nullopt;
  // `token` is empty both when it is absent and when it is malformed; the stored error tells the
  // two apart, and only the malformed one is refused.
  if (!f.Error().empty()) return Refused("GuestUID", f.Error());
  auto lease = pool_.Borrow();
  // Device ids and platform ids share the account_keys table, and the prefix keeps equal ids of
  // the two kinds from meeting.
  std::string key = "guest:" + *device;
  // Create returns nothing when another request took the key between the lookup and the insert.
  // The second pass then finds that account and holds this request to its token.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto known = FindByKey(*lease, key)) {
      // The device's guest account is its own only with the token it was given.
      if (!SameToken(*known, token)) return Refused("GuestUID", "this device's account needs its token");
      return Answer("GuestUID", RegistrationBody("2", *known, week_()));
    }
    // Status "1" marks a new account and "2" a known one. Only the answer for a new account
    // carries a token, so the client has to keep it.
    if (auto made = Create(*lease, "guest", key, "", std::nullopt)) {
      Json body = RegistrationBody("1", made->first, week_());
      body["token"] = made->second;
      return Answer("GuestUID", body);
    }
  }
  return Refused("GuestUID", "registration raced; try again");
}

Reply GameActions::GetUID(const engine::ParsedForm& form) {
  Fields f(form);
  auto guid = f.Id("guid");
  auto device = f.Id("deviceid");
  auto username = f.Name("username");
  // Values below 1 are accepted and mean that there is no guest account to start from.
  auto guest_id = f.Int("guest_id", -1, 2147483647);
  if (!guid || !device || !username || !guest_id) return Refused("GetUID", f.Error());
  auto token = form.Find("token") ? f.Token() : std::nullopt;
  auto guest_token = form.Find("guest_token") ? f.Token("guest_token") : std::nullopt;
  if (!f.Error().empty()) return Refused("GetUID", f.Error());
  auto lease = pool_.Borrow();
  std::string key = "gp:" + *guid;
  // Two passes for the same reason as in GuestUID: the first may lose the key to a concurrent
  // registration.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto known = FindByKey(*lease, key)) {
      if (!SameToken(*known, token)) return Refused("GetUID", "this account needs its token");
      return Answer("GetUID", RegistrationBody("2", *known, week_()));
    }
    // A new platform account starts from the guest's totals when the guest proves its token.
    std::optional<int64_t> seed;
    // A wrong guest token does not refuse the registration; the account just starts without the
    // guest's totals. The guest's row is copied, not moved, and a platform account that already
    // exists is never topped up from it.
    if (*guest_id > 0 && guest_token && Authorised(*lease, *guest_id, *guest_token)) seed = *guest_id;
    if (auto made = Create(*lease, "gp", key, *username, seed)) {
      Json body = RegistrationBody("1", made->first, week_());
      body["token"] = made->second;
      return Answer("GetUID", body);
    }
  }
  return Refused("GetUID", "registration raced; try again");
}

Reply GameActions::SyncPoints(const engine::ParsedForm& form) {
  Fields f(form);
  std::string error;
  // All coded fields report into the one `error`, which is tested after the last of them.
  auto field = [&](const char* v, const char* c, const char* k, int64_t max) {
    return CodedField(f, form, error, v, c, k, max);
  };
  // Coins, tickets and both kinds of XP arrive as amounts to add or take away, not as totals.
  auto spent = field("SpendCoin", "EncryptedSC", "EncryptedKeySC", SyncLimits::kCoins);
  auto earned = field("EarnedCoins", "EncryptedEC", "EncryptedKeyEC", SyncLimits::kCoins);
  auto xp = field("EarnedXP", "EncryptedEXP", "EncryptedKeyEXP", SyncLimits::kXp);
  auto arcade = field("EarnedArcadeXP", "EncryptedArcadeEXP", "EncryptedKeyArcadeEXP", SyncLimits::kXp);
  auto spentT = field("SpendTickets", "EncryptedSTickets", "EncryptedKeySTickets", SyncLimits::kTickets);
  auto earnedT = field("EarnedTickets", "EncryptedETickets", "EncryptedKeyETickets", SyncLimits::kTickets);
  // From here on the coded values are absolute: spins, the three grades and six replace what is
  // stored.
  auto spins = field("scount", "scount_e", "scount_k", SyncLimits::kSpins);
  auto p = field("p_grade", "p_grade_e", "p_grade_k", SyncLimits::kGrade);
  auto c = field("c_grade", "c_grade_e", "c_grade_k", SyncLimits::kGrade);
  auto a = field("a_grade", "a_grade_e", "a_grade_k", SyncLimits::kGrade);
  auto six = field("six", "esix", "ksix", SyncLimits::kSixes);
  auto uid = f.Int("userid", 1, 2147483647);
  auto token = f.Token();
  auto device = f.Id("deviceid");
  // This test must come before the values are dereferenced below: an empty `error` means that all
  // eleven coded fields were read.
  if (!error.empty()) return Refused("SyncPoints", error);
  if (!uid || !token || !device) return Refused("SyncPoints", f.Error());
  auto lease = pool_.Borrow();
  // One statement: the token check and the change of every total happen together, and
  // concurrent syncs of one account add up instead of overwriting each other.
  static const std::string kSql =
      "UPDATE accounts SET coins = " +
      Clamped("(coins + CAST($3 AS BIGINT) - CAST($4 AS BIGINT))") +
      ", tickets = " + Clamped("(tickets + CAST($5 AS BIGINT) - CAST($6 AS BIGINT))") +
      ", xp = " + Clamped("(xp + CAST($7 AS BIGINT))") +
      ", arcade_xp = " + Clamped("(arcade_xp + CAST($8 AS BIGINT))") +
      ", spins = CAST($9 AS BIGINT), p_grade = CAST($10 AS BIGINT), c_grade = CAST($11 AS BIGINT),"
      " a_grade = CAST($12 AS BIGINT), six = CAST($13 AS BIGINT)"
      " WHERE id = CAST($1 AS BIGINT) AND token_hash = $2"
      " RETURNING coins, tickets, xp, arcade_xp, spins, six";
  // The order follows the placeholders, not the order of reading above: earned goes before spent,
  // so $3 is added and $4 is taken away, and likewise $5 and $6 for tickets.
  auto rows = lease->Query(kSql, {S(*uid), TokenHash(*token), S(*earned), S(*spent), S(*earnedT),
                                  S(*spentT), S(*xp), S(*arcade), S(*spins), S(*p), S(*c), S(*a),
                                  S(*six)});
  // No row came back, so the id and token matched no account and nothing was changed.
  if (rows.empty()) return Refused("SyncPoints", "unknown account or wrong token");
  const Row& r = rows[0];
  // The busiest answer, written directly: every value is digits or code letters.
  std::string out = R"({"SyncPoints":{"status":"1")";
  // Appends one value as its code followed by the key that decodes it. Each call draws a fresh
  // key, so equal totals can look different in one answer.
  auto coded = [&out](const char* value, const char* key, int64_t v) {
    int k = RandomKey();
    out += ",\"";
    out += value;
    // The update keeps the four totals between 0 and 2147483647, so the cast to int does not cut
    // them.
    out += "\":\"" + crease::EncryptPointsSystem(static_cast<int>(v), k) + "\",\"";
    out += key;
    out += "\":\"" + S(k) + "\"";
  };
  // The indexes follow the RETURNING list, where coins are column 0 and tickets column 1, while
  // the answer puts tickets first.
  coded("etickets", "eticketskey", N(r[1]));
  coded("ecoins", "ecoinskey", N(r[0]));
  coded("exp", "expkey", N(r[2]));
  coded("earcadexp", "earcadexpkey", N(r[3]));
  // Spins go out as plain digits without a code or key.
  out += R"(,"scount":")" + S(N(r[4])) + "\"";
  coded("esix", "ksix", N(r[5]));
  out += "}}";
  return {200, out};
}

Reply GameActions::WSync(const engine::ParsedForm& form) {
  Fields f(form);
  std::string error;
  auto xp = CodedField(f, form, error, "xp", "exp", "kxp", SyncLimits::kWeeklyXp);
  auto axp = CodedField(f, form, error, "axp", "eaxp", "kaxp", SyncLimits::kWeeklyXp);
  auto wnum = f.Int("wnum", 0, 1'000'000);
  if (!error.empty()) return Refused("WSync", error);
  if (!wnum) return Refused("WSync", f.Error());
  auto lease = pool_.Borrow();
  Caller caller = Check(*lease, f, "uid");
  if (!caller.account) return Refused("WSync", caller.error);
  // Read once, so the test and the answer agree even if the week turns during the request.
  int64_t week = week_();
  // The device's weekly figures count for the week it believes it is in: this one, or the
  // one just ended when it syncs late. Older weeks are closed.
  if (*wnum == week || *wnum == week - 1) {
    // The figures are running totals for the week, and the larger one stays: with 300 stored, a
    // repeated or late 250 changes nothing and 320 replaces it. XP and arcade XP are compared
    // separately.
    lease->Query(
        "INSERT INTO weekly (account_id, week, xp, arcade_xp) VALUES (CAST($1 AS BIGINT),"
        " CAST($2 AS BIGINT), CAST($3 AS BIGINT), CAST($4 AS BIGINT))"
        " ON CONFLICT (account_id, week) DO UPDATE SET"
        " xp = CASE WHEN excluded.xp > weekly.xp THEN excluded.xp ELSE weekly.xp END,"
        " arcade_xp = CASE WHEN excluded.arcade_xp > weekly.arcade_xp THEN excluded.arcade_xp"
        " ELSE weekly.arcade_xp END",
        {*caller.account->at(0), S(*wnum), S(*xp), S(*axp)});
  }
  // Status "2" means the device is in the server's week. Status "1" covers every other week,
  // stored or not, and "wnum" tells the device which week it is now.
  return Answer("WSync", Json{{"status", *wnum == week ? "2" : "1"}, {"wnum", S(week)}});
}

std::vector<LeaderboardRow> GameActions::Top(int64_t week, bool arcade, int limit) {
  // A column name cannot be a bound parameter, so it is pasted in; it is one of these two literals
  // and never comes from the request.
  std::string col = arcade ? "arcade_xp" : "xp";
  auto lease = pool_.Borrow();
  // Equal scores share a rank and the next one skips: 50, 50 and 40 rank 1, 1 and 3. The account
  // id only fixes the order within a tie, and players with no score this week are left out.
  auto rows = lease->Query(
      "SELECT RANK() OVER (ORDER BY w." + col + " DESC), a.kind, a.id, a.username, w." + col +
          " FROM weekly w JOIN accounts a ON a.id = w.account_id"
          " WHERE w.week = CAST($1 AS BIGINT) AND w." + col + " > 0"
          " ORDER BY w." + col + " DESC, w.account_id LIMIT " + std::to_string(limit),
      {S(week)});
  std::vector<LeaderboardRow> out;
  for (const auto& r : rows) {
    // Guest accounts are created with an empty username, so they are shown by id, such as "Guest
    // 12".
    std::string name = *r[1] == "gp" ? *r[3] : "Guest " + *r[2];
    out.push_back({static_cast<int>(N(r[0])), name, N(r[4])});
  }
  return out;
}

Reply GameActions::LeaderBoard(const engine::ParsedForm& form, bool arcade) {
  const char* action = arcade ? "LeaderBoardArcadeXp" : "LeaderBoardXP";
  Fields f(form);
  std::string col = arcade ? "arcade_xp" : "xp";
  // One reading of the week serves both the caller's own line and the board, so the two cannot
  // come from different weeks.
  int64_t week = week_();
  // These dashes stay for a caller who has no score this week.
  Json mine{{"rank", "-"}, {"uname", ""}, {"xp", "-"}};
  {
    // The block gives the connection back before Top borrows its own. Held any longer, it would
    // make Top wait forever in a pool limited to one connection.
    auto lease = pool_.Borrow();
    Caller caller = Check(*lease, f, "uid");
    if (!caller.account) return Refused(action, caller.error);
    auto me = lease->Query("SELECT a.kind, a.id, a.username FROM accounts a WHERE a.id = CAST($1 AS BIGINT)",
                           {*caller.account->at(0)});
    mine["uname"] = *me[0][0] == "gp" ? *me[0][2] : "Guest " + *me[0][1];
    // Counts the players with strictly more and adds 1, which agrees with RANK() in Top: with
    // scores 50, 50 and 40, the player on 40 has two above and is third.
    auto rank = lease->Query(
        "SELECT w." + col + ", (SELECT COUNT(*) FROM weekly o WHERE o.week = w.week AND o." + col +
            " > w." + col + ") + 1 FROM weekly w WHERE w.account_id = CAST($1 AS BIGINT)"
            " AND w.week = CAST($2 AS BIGINT) AND w." + col + " > 0",
        {*caller.account->at(0), S(week)});
    if (!rank.empty()) {
      // The query returns the score first and the rank second.
      mine["rank"] = *rank[0][1];
      mine["xp"] = *rank[0][0];
    }
  }
  Json board = Json::array();
  // The rank is not sent per row; the client gets it only through the order. As the board is an
  // array, each push adds the two pairs as one object.
  for (const auto& row : Top(week, arcade, 50)) board.push_back({{"uname", row.name}, {"xp", S(row.xp)}});
  // The board always shows ten rows; the empty ones read "-".
  while (board.size() < 10) board.push_back({{"uname", "-"}, {"xp", "-"}});
  // The member holding the board is named "ArcadeXp" or "XP" to suit the action.
  return Answer(action, Json{{"status", "1"},
                             {arcade ? "ArcadeXp" : "XP", {{"MyDetails", mine}, {"Leaderboard", board}}}});
}

Reply GameActions::PushNotificationRegister(const engine::ParsedForm& form) {
  Fields f(form);
  auto device = f.Id("deviceid");
  auto build = f.Int("buildnum", 0, 1'000'000'000);
  auto reg = f.Id("deviceregistrationid", 512);
  auto platform = f.Id("platform", 16);
  if (!device || !build || !reg || !platform) return Refused("PushNotificationRegister", f.Error());
  auto lease = pool_.Borrow();
  // Rows are keyed by device and not tied to an account, so registering again replaces the build,
  // registration id and platform instead of adding a second row.
  lease->Query(
      "INSERT INTO push_devices (device_id, build, registration_id, platform) VALUES ($1, $2, $3, $4)"
      " ON CONFLICT (device_id) DO UPDATE SET build = excluded.build,"
      " registration_id = excluded.registration_id, platform = excluded.platform",
      {*device, S(*build), *reg, *platform});
  return Answer("PushNotificationRegister", Json{{"status", "1"}});
}

Reply GameActions::UpgradeStore(const engine::ParsedForm& form) {
  Fields f(form);
  // The text is checked before it is stored, because GetStore sends it back without another check.
  auto data = f.Text("upgradedata", ValidUpgradeData);
  if (!data) return Refused("UpgradeStore", f.Error());
  auto lease = pool_.Borrow();
  Caller caller = Check(*lease, f, "uid");
  if (!caller.account) return Refused("UpgradeStore", caller.error);
  // The whole record is replaced, not merged, so the client must send all of it.
  lease->Query("UPDATE accounts SET upgrade_data = $2 WHERE id = CAST($1 AS BIGINT)",
               {*caller.account->at(0), *data});
  return Answer("UpgradeStore", Json{{"status", "1"}});
}

Reply GameActions::GetStore(const engine::ParsedForm& form) {
  Fields f(form);
  auto lease = pool_.Borrow();
  Caller caller = Check(*lease, f, "uid");
  if (!caller.account) return Refused("GetStore", caller.error);
  auto rows = lease->Query("SELECT upgrade_data FROM accounts WHERE id = CAST($1 AS BIGINT)",
                           {*caller.account->at(0)});
  return Answer("GetStore", Json{{"status", "1"}, {"upgradedata", *rows[0][0]}});
}

Reply GameActions::GetAchievements(const engine::ParsedForm& form) {
  Fields f(form);
  auto lease = pool_.Borrow();
  Caller caller = Check(*lease, f, "uid");
  if (!caller.account) return Refused("GetAchievements", caller.error);
  auto rows = lease->Query("SELECT ach_details, kit_details FROM accounts WHERE id = CAST($1 AS BIGINT)",
                           {*caller.account->at(0)});
  // If either record is missing, both are answered with the defaults. They are not stored, so this
  // repeats until UpdateAchievements writes real ones.
  if (!rows[0][0] || !rows[0][1]) {
    // Nothing stored yet: the records every new player starts with.
    std::string ach, kit;
    // Joins fifteen "1-0-0" records with '|' and puts no separator before the first; the next line
    // gives "0|0|0|0|0" in the same way.
    for (int i = 0; i < 15; ++i) ach += (i ? "|" : "") + std::string("1-0-0");
    for (int i = 0; i < 5; ++i) kit += (i ? "|" : "") + std::string("0");
    // Status "2" tells the client that these are starting records and not stored ones.
    return Answer("GetAchievements", Json{{"status", "2"}, {"AchDetails", ach}, {"KitDetails", kit}});
  }
  return Answer("GetAchievements",
                Json{{"status", "1"}, {"AchDetails", *rows[0][0]}, {"KitDetails", *rows[0][1]}});
}

Reply GameActions::UpdateAchievements(const engine::ParsedForm& form) {
  Fields f(form);
  auto ach = f.Text("AchDetails", ValidAchievementRecord);
  auto kit = f.Text("KitDetails", ValidKitRecord);
  // Both records must be valid, and one UPDATE writes them, so the pair cannot end up half
  // changed.
  if (!ach || !kit) return Refused("UpdateAchievements", f.Error());
  auto lease = pool_.Borrow();
  Caller caller = Check(*lease, f, "uid");
  if (!caller.account) return Refused("UpdateAchievements", caller.error);
  lease->Query("UPDATE accounts SET ach_details = $2, kit_details = $3 WHERE id = CAST($1 AS BIGINT)",
               {*caller.account->at(0), *ach, *kit});
  return Answer("UpdateAchievements", Json{{"status", "1"}});
}

Reply GameActions::SDBU(const engine::ParsedForm& form) {
  Fields f(form);
  // The value is stored as sent, not added up, and goes back to the client as "DayBonus" in the
  // registration answers.
  auto bonus = f.Int("bonus", 0, 7);
  if (!bonus) return Refused("SDBU", f.Error());
  auto lease = pool_.Borrow();
  Caller caller = Check(*lease, f, "uid");
  if (!caller.account) return Refused("SDBU", caller.error);
  lease->Query("UPDATE accounts SET day_bonus = CAST($2 AS BIGINT) WHERE id = CAST($1 AS BIGINT)",
               {*caller.account->at(0), S(*bonus)});
  return Answer("SDBU", Json{{"status", "1"}});
}

}  // namespace crease_server
