#pragma once
// The room the player is in, shared by the room page, the ground and the multiplayer
// scoreboard: who is in it, its overs and deliveries, the scores, the entry and the prizes.
// Process-wide like CONTROLLER, and restorable for tests.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace crease {

struct Point3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Point3&) const = default;
};

// One over of the room's deliveries: one bowler, and for each of its six balls the turn,
// the speed step and the spot for a left-handed and a right-handed striker.
struct MultiplayerOver {
  std::string bowlerType;  // "fast", "offspin", "legspin"
  std::string bowlerSide;  // "left", "right"
  std::string bowlerHand;  // "left", "right"
  std::array<int, 6> bowlingAngle{};
  std::array<int, 6> bowlingSpeed{};
  std::array<Point3, 6> bowlingSpotL{};
  std::array<Point3, 6> bowlingSpotR{};
  bool operator==(const MultiplayerOver&) const = default;
};

struct MultiplayerPlayer {
  int PlayerId = -1;
  std::string PlayerName = "waiting for player...";
};

struct MultiplayerScore {
  int Rank = 0;
  int PlayerId = -1;
  std::string Username;
  std::string Score = "0";
  int Wickets = 0;
  int LastBallScore = 0;
  int RankPos = 0;
  int Runs() const;
};

inline const std::string kWaitingForPlayer = "waiting for player...";

struct Multiplayer {
  static inline int roomType = 0;
  static inline int overs = 2;
  static inline int oversCount = 2;
  static inline int playerCount = 0;
  static inline int isHost = 0;
  static inline std::string roomID;
  static inline std::array<MultiplayerPlayer, 5> playerList{};
  static inline std::vector<MultiplayerOver> oversData;
  static inline std::vector<MultiplayerScore> playerScores;
  static inline int entryTickets = 1;
  static inline std::array<int, 5> winningCoins2{500, 400, 300, 200, 100};
  static inline std::array<int, 5> winningCoins5{1000, 800, 600, 400, 200};
  static inline bool isInMultiplayer = false;

  // Everything back to its start (tests, and leaving the online mode).
  static void Reset();
  // Slots from "id|name|id|name...": filled in order, the rest emptied; playerCount set.
  static void SetPlayerList(const std::string& list);
  // The slot of a player who left is emptied and those after him move up.
  static void RemovePlayer(int playerId);
  static void AddPlayer(int playerId, const std::string& name);
  // Coins for a final rank (1 to 5) in a room of this many overs; 0 outside the table.
  static int WinningsFor(int roomOvers, int rank);
};

// A number that may arrive as a number or as text, as an integer; nullopt otherwise.
std::optional<int> JsonInt(const nlohmann::json& value);
std::optional<float> JsonFloat(const nlohmann::json& value);

// The room's deliveries from "ballParameters"; nullopt when any over is malformed.
std::optional<std::vector<MultiplayerOver>> ParseBallParameters(const nlohmann::json& list,
                                                                int overs);

// More runs first, then fewer wickets; equal runs and wickets share a rank. Rows of players
// who left (id -1) go last and have no rank.
void SortAndRankScores(std::vector<MultiplayerScore>& scores);
// "1ST", "2ND", "3RD", "4TH" ... ("11TH", "12TH", "13TH" too).
std::string RankText(int rank);
// "2ND/4": the rank with its suffix and the number of players.
std::string RankPositionText(int rank, int players);
// "3 BALLS LEFT" near the end of the innings (from ball 9 of 12, 24 of 30), "1 BALL LEFT",
// empty before that.
std::string BallsLeftText(int roomOvers, int ballsFaced);

}  // namespace crease
