#pragma once
// The records that carry a team and its players: read from the team data, then filled with
// the live figures of the match being played (score, card lines, confidence).
#include <string>
#include <vector>

namespace crease {

// One fixture of a team in a mode team file.
struct MatchInfo {
  int teamID = 0;
  std::string resultStr;
};

// A player's batting card line.
struct BatsmenInfo {
  std::string BattingHand;  // as written in the data ("R" or "L")
  std::string Style;
  int currPatnerShipRuns = 0;
  int currPatnerShipBalls = 0;
  std::string Status;  // "not out", a dismissal text, or empty before he comes in
  int RunsScored = 0;
  int BallsPlayed = 0;
  int Fours = 0;
  int Sixes = 0;
  int FOW = 0;  // team score when he was out
};

// A player's bowling card line and bowling attributes.
struct BowlerInfo {
  std::string BowlingHand;  // "R", "L", or empty for a player who does not bowl
  std::string Style;        // shown on the cards
  // Bowler kind: "0" medium fast, "1" off-break, "2" leg-break or slow left-arm orthodox,
  // "3" medium pace, empty for a player who does not bowl.
  std::string bowlingRank;
  int bowlingOrder = 0;
  int RunsGiven = 0;
  int BallsBowled = 0;
  int Maiden = 0;
  int Wicket = 0;
  int maxBallInMatch = 0;
  int WicketsInBallCount = 0;  // current run of wicket-taking balls
};

inline constexpr int kAverageRating = 50;

struct PlayerInfo {
  std::string PlayerName;
  BatsmenInfo BatsmanList;
  BowlerInfo BowlerList;
  bool isCaptain = false;
  bool isKeeper = false;
  int StarRating = 0;
  // Abilities from the team data, 0 to 100; a player the data gives none is an average one.
  int battingRating = kAverageRating;
  int bowlingRating = kAverageRating;
  int keepingRating = kAverageRating;
  float ConfidenceLevel = 0;  // starting confidence, set by squad position when read
  float ConfidenceVal = 0;    // live confidence in the current match, at most 10
  float ConfidenceInc = 0;
  float ConfidenceDec = 0;
  bool reachedHalfCentury = false;
  bool reachedCentury = false;
  bool scoredHundredPlus = false;
  std::string ScoreboardName;
  // Profile of an online player in multiplayer. The picture is kept as the name or address
  // of its image; the drawing side turns it into a texture.
  std::string PlayerProfileImageUrl;
  std::string PlayerProfileImageTexture2D;
  std::string facebookName;
};

// One team; its index in CONTROLLER::TeamList is the team index everywhere.
struct TeamInfo {
  std::string teamName;
  std::string teamGroup;  // World Cup group letter
  std::string abbrevation;
  std::string rank;  // as written in the data
  int KeeperIndex = 0;
  int CaptainIndex = 0;
  std::vector<MatchInfo> MatchList;
  std::vector<PlayerInfo> PlayerList;  // batting order
  int teamId = 0;
  int currentMatchScores = 0;
  int currentMatchBalls = 0;
  int currentMatchWickets = 0;
  int currentMatchExtras = 0;
  int currentMatchLbs = 0;
  int currentMatchbyes = 0;
  int currentMatchNoball = 0;
  int currentMatchWideBall = 0;
  std::vector<std::string> ballUpdate = std::vector<std::string>(6);  // one text per legal ball
  std::string controlType;
};

}  // namespace crease
