#include "game/persistence/saved_match.h"

#include <charconv>

#include "engine/log.h"
#include "game/core/controller.h"

namespace crease {

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

// The one float of the entry; written as the shortest text that reads back to the same value.
std::string FloatText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

class Writer {
 public:
  void Element(const char* name, const std::string& value) {
    text_ += '<';
    text_ += name;
    text_ += '>';
    text_ += value;
    text_ += "</";
    text_ += name;
    text_ += '>';
  }
  void Element(const char* name, int value) { Element(name, std::to_string(value)); }
  void Element(const char* name, bool value) { Element(name, std::string(Bool(value))); }
  void Open(const char* name) { text_ += std::string("<") + name + ">"; }
  void Close(const char* name) { text_ += std::string("</") + name + ">"; }
  void Attribute(const char* name, const std::string& value) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    text_ += value;
    text_ += '"';
  }
  void Raw(const char* raw) { text_ += raw; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void WriteTeamTotals(Writer& w, const char* name, const TeamInfo& team) {
  w.Open(name);
  w.Element("currentMatchScores", team.currentMatchScores);
  w.Element("currentMatchBalls", team.currentMatchBalls);
  w.Element("currentMatchWickets", team.currentMatchWickets);
  w.Element("currentMatchExtras", team.currentMatchExtras);
  w.Element("currentMatchLbs", team.currentMatchLbs);
  w.Element("currentMatchByes", team.currentMatchbyes);
  w.Element("currentMatchNoBall", team.currentMatchNoball);
  w.Element("currentMatchWide", team.currentMatchWideBall);
  w.Close(name);
}

void WritePlayers(Writer& w, const char* name, const TeamInfo& team, bool ownTeam) {
  w.Open(name);
  for (size_t i = 0; i < team.PlayerList.size(); ++i) {
    const PlayerInfo& p = team.PlayerList[i];
    const BatsmenInfo& bat = p.BatsmanList;
    const BowlerInfo& bowl = p.BowlerList;
    w.Raw("<player");
    w.Attribute("name", p.PlayerName);
    w.Attribute("battingHand", bat.BattingHand);
    w.Attribute("bowlingHand", bowl.BowlingHand);
    w.Attribute("bowlingStyle", bowl.Style);
    if (ownTeam) w.Attribute("bowlingRank", bowl.bowlingRank);
    if (static_cast<int>(i) == team.KeeperIndex) w.Attribute("isKeeper", "1");
    if (static_cast<int>(i) == team.CaptainIndex) w.Attribute("isCaptain", "1");
    w.Attribute("ConfidenceVal", FloatText(p.ConfidenceVal));
    w.Attribute("reachedHalfCentury", Bool(p.reachedHalfCentury));
    w.Attribute("reachedCentury", Bool(p.reachedCentury));
    w.Attribute("Status", bat.Status);
    w.Attribute("RunsScored", std::to_string(bat.RunsScored));
    w.Attribute("BallsPlayed", std::to_string(bat.BallsPlayed));
    w.Attribute("Fours", std::to_string(bat.Fours));
    w.Attribute("Sixes", std::to_string(bat.Sixes));
    w.Attribute("FOW", std::to_string(bat.FOW));
    w.Attribute("RunsGiven", std::to_string(bowl.RunsGiven));
    w.Attribute("BallsBowled", std::to_string(bowl.BallsBowled));
    w.Attribute("Maiden", std::to_string(bowl.Maiden));
    w.Attribute("Wicket", std::to_string(bowl.Wicket));
    w.Attribute("maxBallInMatch", std::to_string(bowl.maxBallInMatch));
    w.Attribute("WicketsInBallCount", std::to_string(bowl.WicketsInBallCount));
    w.Raw(" />");
  }
  w.Close(name);
}

}  // namespace

std::string AutoSave::GenerateFileName() {
  switch (CONTROLLER::PlayModeSelected) {
    case 0: return "Exhibition";
    case 1: return "Tournament";
    case 2: return "Tour-ZENITHINDIA";
    case 3: return "Tour-WC";
    case 4: return "SuperOver";
    case 5: return "SuperChase";
    default: return "";
  }
}

bool AutoSave::WriteFile(const std::string& output) {
  std::string name = GenerateFileName();
  if (!store_ || name.empty()) return false;
  if (!store_->SetString(name, output)) {
    engine::log::Error("the saved match could not be written; the previous one is kept");
    return false;
  }
  return true;
}

std::string AutoSave::ReadFile() {
  std::string name = GenerateFileName();
  if (!store_ || name.empty()) return "";
  return store_->GetString(name, "");
}

void AutoSave::DeleteFile() {
  std::string name = GenerateFileName();
  if (store_ && !name.empty() && store_->HasKey(name)) store_->DeleteKey(name);
}

void AutoSave::ResetSavedOverState() {
  currentBall = -1;
  runsScoredInOver = 0;
  WicketsInOver = 0;
  maxRunsReached = maxWidesReached = false;
  currentPartnership = 0;
  fourInOver = sixInOver = maxSixes = false;
  ballUpdate.clear();
  ballListInfo.clear();
  ballextras.clear();
}

std::string AutoSave::BuildSavedText() {
  using C = CONTROLLER;
  Writer w;
  w.Open("SavedDetail");
  w.Open("controller");
  w.Element("currentPageIndex", C::currentPageIndex);
  w.Element("myTeamIndex", C::myTeamIndex);
  w.Element("opponentTeamIndex", C::opponentTeamIndex);
  w.Element("oversSelectedIndex", C::oversSelectedIndex);
  w.Element("MyTeamStateIndex", C::MyTeamStateIndex);
  w.Element("OppTeamStateIndex", C::OppTeamStateIndex);
  w.Element("meFirstBatting", C::meFirstBatting);
  w.Element("BattingTeamIndex", C::BattingTeamIndex);
  w.Element("BowlingTeamIndex", C::BowlingTeamIndex);
  w.Element("StrikerIndex", C::StrikerIndex);
  w.Element("NonStrikerIndex", C::NonStrikerIndex);
  w.Element("CurrentBowlerIndex", C::CurrentBowlerIndex);
  w.Element("wickerKeeperIndex", C::wickerKeeperIndex);
  w.Element("difficultyMode", C::difficultyMode);
  w.Element("ConfidenceVal", C::ConfidenceVal);
  w.Element("fielderChangeIndex", C::fielderChangeIndex);
  w.Element("computerFielderChangeIndex", C::computerFielderChangeIndex);
  w.Element("HattrickBall", C::HattrickBall);
  w.Element("currentInnings", C::currentInnings);
  w.Element("RunsInAOver", C::RunsInAOver);
  w.Element("WideInAOver", C::WideInAOver);
  w.Element("DotInAOver", C::DotInAOver);
  w.Element("NewOver", C::NewOver);
  w.Element("InBetweenOvers", C::InBetweenOvers);
  w.Element("TournamentSixes", C::TournamentSixes);
  w.Element("TournamentStage", C::TournamentStage);
  w.Element("BowlerSide", C::BowlerSide);
  w.Element("ballUpdate", ballUpdate);
  w.Element("ballListInfo", ballListInfo);
  w.Element("ballExtras", ballextras);
  if (C::canShowPartnerShip) {
    w.Element("strikerScore", C::strikerPartnershipRuns);
    w.Element("strikerBallPlayed", C::strikerPartnershipBall);
    w.Element("runnerScore", C::NonstrikerPartnershipRuns);
    w.Element("runnerBallPlayed", C::NonstrikerPartnershipBall);
  }
  w.Close("controller");
  w.Open("gamemodel");
  w.Element("currentBall", currentBall);
  w.Element("runsScoredInOver", runsScoredInOver);
  w.Element("WicketsInOver", WicketsInOver);
  w.Element("maxRunsReached", maxRunsReached);
  w.Element("maxWidesReached", maxWidesReached);
  w.Element("currentPartnership", currentPartnership);
  w.Element("fourInOver", fourInOver);
  w.Element("sixInOver", sixInOver);
  w.Element("maxSixes", maxSixes);
  w.Close("gamemodel");
  const TeamInfo& mine = C::TeamList.at(C::myTeamIndex);
  const TeamInfo& theirs = C::TeamList.at(C::opponentTeamIndex);
  w.Open("teams");
  WriteTeamTotals(w, "myteam", mine);
  WriteTeamTotals(w, "oppteam", theirs);
  w.Close("teams");
  w.Open("players");
  WritePlayers(w, "myteam", mine, true);
  WritePlayers(w, "oppteam", theirs, false);
  w.Close("players");
  w.Open("Game");
  w.Element("FreeHit", C::isFreeHitBall);
  w.Element("BIndex", C::noBallFacedBatsmanId);
  w.Close("Game");
  if (C::PlayModeSelected == 4) {
    w.Open("SuperOver");
    w.Element("SOtotFour", C::totalFours);
    w.Element("SOtotSix", C::totalSixes);
    w.Element("SOtotContFour", C::continousBoundaries);
    w.Element("SOtotContSix", C::continousSixes);
    w.Element("SOLevID", C::LevelId);
    w.Close("SuperOver");
  } else if (C::PlayModeSelected == 5) {
    w.Open("SuperChase");
    w.Element("SCTotalOvers", C::totalOvers);
    w.Element("SCTarget", C::TargetToChase);
    w.Element("SCLevelID", C::CTLevelId);
    w.Element("SCSubLevelID", C::CTSubLevelCompleted);
    w.Close("SuperChase");
  }
  w.Close("SavedDetail");
  return w.Take();
}

bool AutoSave::SaveInGameMatch() {
  if (CONTROLLER::PlayModeSelected == 6) return false;
  if (!store_) return false;
  // Once a ball of a paid match has been saved, its entry fee is no longer refunded: the
  // saved match and the end of the refund are stored together.
  engine::KeyValueStore::Transaction group(*store_);
  std::string refundKey = std::to_string(CONTROLLER::PlayModeSelected) + "Refund";
  if (store_->HasKey(refundKey)) store_->DeleteKey(refundKey);
  if (!WriteFile(BuildSavedText())) return false;
  return group.Commit();
}

}  // namespace crease
