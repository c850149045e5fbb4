#pragma once
// Reading the game server's answers: a JSON object with one member named after the action,
// numbers read through their text as 32-bit integers. An answer is taken whole or not at
// all: a text that is not JSON, the wrong member, a missing or malformed key, or a total
// whose integrity code does not decode gives nothing, and the caller changes nothing.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace crease {

// The action's member of an answer, when the text is a JSON object holding it.
std::optional<nlohmann::json> AnswerMember(const std::string& text, const std::string& action);
// A number of an answer, given as text or as a number; nothing outside 32 bits.
std::optional<int> AnswerInt(const nlohmann::json& member, const std::string& key);
std::optional<std::string> AnswerText(const nlohmann::json& member, const std::string& key);

// "GuestUID" and "GetUID".
struct RegistrationAnswer {
  int status = 0, userid = 0, Wnum = 0, six = 0, SCount = 0, DayBonus = 0;
  int TotalTickets = 0, TotalCoins = 0, TotalXP = 0, ArcadeXp = 0;
  std::string token;  // handed out with a new account only
};
std::optional<RegistrationAnswer> ParseRegistration(const std::string& text, const std::string& action);

// "SyncPoints" with status "1": totals decoded from their codes. Any other status reads
// as `status` alone.
struct SyncPointsAnswer {
  std::string status;
  int tickets = 0, coins = 0, xp = 0, arcadeXp = 0, spins = 0, six = 0;
};
std::optional<SyncPointsAnswer> ParseSyncPoints(const std::string& text);

// "WSync".
struct WeekAnswer {
  std::string status;
  int wnum = 0;
};
std::optional<WeekAnswer> ParseWSync(const std::string& text);

// "LeaderBoardXP" / "LeaderBoardArcadeXp".
struct LeaderboardEntry {
  std::string uname, xp;
};
struct LeaderboardAnswer {
  std::string status;
  std::string myRank, myName, myXp;
  std::vector<LeaderboardEntry> rows;
};
std::optional<LeaderboardAnswer> ParseLeaderboard(const std::string& text, bool arcade);
// The rank shown on row i: i + 1, or nothing for a row whose XP is "-".
std::string LeaderboardRank(const LeaderboardAnswer& board, size_t i);

// The status alone ("PushNotificationRegister", "UpgradeStore", "UpdateAchievements", "SDBU").
std::optional<std::string> ParseStatus(const std::string& text, const std::string& action);
// "GetStore": the upgrade text with status "1".
std::optional<std::string> ParseUpgradeData(const std::string& text);
// "GetAchievements" with status "1" or "2".
struct AchievementsAnswer {
  std::string status, ach, kit;
};
std::optional<AchievementsAnswer> ParseAchievements(const std::string& text);

}  // namespace crease
