/*
 * Builds form requests for the server, posts them to its /api address and picks the useful part
 * out of the JSON answer. NewGuest comes first: the Account it returns supplies the uid, token and
 * device that later forms carry. SyncForm turns an Account and Tallies into a points sync, and
 * Totals registers the same device again to read the stored sums. Failed exchanges turn into empty
 * objects and default values, so a test sees them as a wrong value.
 */
#pragma once
// Speaking the game server's forms from a test, the way the game does: registration, the
// coded fields of a points sync, and reading the answers.
#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "engine/net/url_form.h"
#include "game/online/points_code.h"
#include "support/game_server.h"

namespace servertest {

struct Account {
  int uid = 0;
  std::string token;
  std::string device;
};

// Answers are wrapped in a member named after the action. Parsing runs with exceptions off, so an
// empty or malformed body gives an empty object, as does a missing member.
inline nlohmann::json Member(const testsupport::HttpReply& r, const std::string& action) {
  auto doc = nlohmann::json::parse(r.body, nullptr, false);
  if (doc.is_discarded() || !doc.contains(action)) return nlohmann::json::object();
  return doc[action];
}

// The action must be the first field, because its value is the name Member looks up in the answer.
inline nlohmann::json Post(const std::string& url, const engine::FormFields& fields) {
  auto r = testsupport::HttpPost(url + "/api", engine::EncodeForm(fields));
  return Member(r, fields.front().second);
}

inline Account NewGuest(const std::string& url, const std::string& device) {
  auto m = Post(url, {{"action", "GuestUID"}, {"deviceid", device}, {"bv", "5"}, {"platform", "android"}});
  return {std::stoi(m.value("userid", "0")), m.value("token", ""), device};
}

// The value, code and key fields of a number, as the game sends them.
inline void Coded(engine::FormFields& f, const std::string& value, const std::string& code,
                  const std::string& key, int v, int k = 3) {
  // The key travels with the code, so the receiver can decode the number and compare it with the
  // plain value.
  f.emplace_back(value, std::to_string(v));
  f.emplace_back(code, crease::EncryptPointsSystem(v, k));
  f.emplace_back(key, std::to_string(k));
}

// Everything defaults to zero, so a test sets just the tallies it cares about.
struct Tallies {
  int spentCoins = 0, earnedCoins = 0, earnedXp = 0, earnedArcade = 0, spentTickets = 0,
      earnedTickets = 0, spins = 0, p = 0, c = 0, a = 0, six = 0;
};

inline engine::FormFields SyncForm(const Account& who, const Tallies& t) {
  engine::FormFields f = {{"action", "SyncPoints"}, {"userid", std::to_string(who.uid)},
                          {"deviceid", who.device}, {"token", who.token}};
  // Zero tallies are sent as well. With earnedCoins at 250 the next triple is 250, its code under
  // key 3, and "3".
  Coded(f, "SpendCoin", "EncryptedSC", "EncryptedKeySC", t.spentCoins);
  Coded(f, "EarnedCoins", "EncryptedEC", "EncryptedKeyEC", t.earnedCoins);
  Coded(f, "EarnedXP", "EncryptedEXP", "EncryptedKeyEXP", t.earnedXp);
  Coded(f, "EarnedArcadeXP", "EncryptedArcadeEXP", "EncryptedKeyArcadeEXP", t.earnedArcade);
  Coded(f, "SpendTickets", "EncryptedSTickets", "EncryptedKeySTickets", t.spentTickets);
  Coded(f, "EarnedTickets", "EncryptedETickets", "EncryptedKeyETickets", t.earnedTickets);
  Coded(f, "scount", "scount_e", "scount_k", t.spins);
  Coded(f, "p_grade", "p_grade_e", "p_grade_k", t.p);
  Coded(f, "c_grade", "c_grade_e", "c_grade_k", t.c);
  Coded(f, "a_grade", "a_grade_e", "a_grade_k", t.a);
  Coded(f, "six", "esix", "ksix", t.six);
  return f;
}

// A total of a "SyncPoints" answer, decoded.
inline int Decoded(const nlohmann::json& m, const std::string& code, const std::string& key) {
  auto v = crease::DecryptPointsSystem(m.value(code, ""), std::stoi(m.value(key, "0")));
  // A code that does not decode becomes -1.
  return v ? *v : -1;
}

// The totals the server answers a known guest's registration with.
inline std::map<std::string, std::string> Totals(const std::string& url, const Account& who) {
  auto m = Post(url, {{"action", "GuestUID"}, {"deviceid", who.device}, {"token", who.token}});
  std::map<std::string, std::string> out;
  // An absent member reads "?", which cannot be mistaken for a number.
  for (const char* k : {"status", "TotalCoins", "TotalTickets", "TotalXP", "ArcadeXp", "SCount", "six", "DayBonus"})
    out[k] = m.value(k, "?");
  return out;
}

}  // namespace servertest
