// Reading the saved match back. Every required element is checked before anything is
// written, so an entry that is damaged or cut short changes nothing.
#include <charconv>
#include <functional>
#include <vector>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/core/xml_parser.h"
#include "game/persistence/saved_match.h"

namespace crease {

namespace {

class Reader {
 public:
  explicit Reader(const XMLNode* root) : root_(root) {}

  bool ok() const { return ok_; }
  const std::string& failure() const { return failure_; }
  void Fail(const std::string& why) {
    if (ok_) failure_ = why;
    ok_ = false;
  }

  const XMLNode* Child(const XMLNode* parent, const std::string& name) {
    if (!parent) return nullptr;
    return parent->GetNode(name + ">0");
  }
  const std::string* Text(const XMLNode* parent, const std::string& name, bool required = true) {
    const XMLNode* node = Child(parent, name);
    if (!node) {
      if (required) Fail("missing " + name);
      return nullptr;
    }
    return node->GetValue("_text");
  }

  static bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
  }
  static bool ParseBool(const std::string& text, bool& out) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") out = true;
    else if (lower == "false") out = false;
    else return false;
    return true;
  }
  static bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
  }

  // Each reader stages its write; nothing is applied until the whole entry has been read.
  void Int(const XMLNode* parent, const std::string& name, int& target, bool required = true) {
    const std::string* text = Text(parent, name, required);
    if (!text) return;
    int value = 0;
    if (!ParseInt(*text, value)) return Fail("bad number in " + name);
    writes_.push_back([&target, value] { target = value; });
  }
  void Bool(const XMLNode* parent, const std::string& name, bool& target, bool required = true) {
    const std::string* text = Text(parent, name, required);
    if (!text) return;
    bool value = false;
    if (!ParseBool(*text, value)) return Fail("bad flag in " + name);
    writes_.push_back([&target, value] { target = value; });
  }
  void String(const XMLNode* parent, const std::string& name, std::string& target) {
    const std::string* text = Text(parent, name);
    if (!text) return;
    std::string value = *text;
    writes_.push_back([&target, value] { target = value; });
  }
  void Later(std::function<void()> write) { writes_.push_back(std::move(write)); }

  const std::string* Attribute(const XMLNode& node, const std::string& name, bool required = true) {
    const std::string* value = node.GetValue("@" + name);
    if (!value && required) Fail("missing attribute " + name);
    return value;
  }
  void IntAttribute(const XMLNode& node, const std::string& name, int& target) {
    const std::string* text = Attribute(node, name);
    int value = 0;
    if (!text) return;
    if (!ParseInt(*text, value)) return Fail("bad number in attribute " + name);
    writes_.push_back([&target, value] { target = value; });
  }
  void BoolAttribute(const XMLNode& node, const std::string& name, bool& target) {
    const std::string* text = Attribute(node, name);
    bool value = false;
    if (!text) return;
    if (!ParseBool(*text, value)) return Fail("bad flag in attribute " + name);
    writes_.push_back([&target, value] { target = value; });
  }
  void StringAttribute(const XMLNode& node, const std::string& name, std::string& target) {
    const std::string* text = Attribute(node, name);
    if (!text) return;
    std::string value = *text;
    writes_.push_back([&target, value] { target = value; });
  }

  void Apply() {
    for (auto& write : writes_) write();
  }

 private:
  const XMLNode* root_;
  bool ok_ = true;
  std::string failure_;
  std::vector<std::function<void()>> writes_;
};

bool ValidTeam(int index) { return index >= 0 && index < static_cast<int>(CONTROLLER::TeamList.size()); }

void ReadTotals(Reader& r, const XMLNode* block, TeamInfo& team) {
  if (!block) return r.Fail("missing team totals");
  r.Int(block, "currentMatchScores", team.currentMatchScores);
  r.Int(block, "currentMatchBalls", team.currentMatchBalls);
  r.Int(block, "currentMatchWickets", team.currentMatchWickets);
  r.Int(block, "currentMatchExtras", team.currentMatchExtras);
  r.Int(block, "currentMatchLbs", team.currentMatchLbs);
  r.Int(block, "currentMatchByes", team.currentMatchbyes);
  r.Int(block, "currentMatchNoBall", team.currentMatchNoball);
  r.Int(block, "currentMatchWide", team.currentMatchWideBall);
}

void ReadPlayers(Reader& r, const XMLNode* block, TeamInfo& team, bool ownTeam) {
  if (!block) return r.Fail("missing players");
  const XMLNodeList* list = block->GetNodeList("player");
  size_t count = list ? list->size() : 0;
  if (count > team.PlayerList.size()) return r.Fail("more saved players than the squad holds");
  int keeper = -1, captain = -1;
  for (size_t i = 0; i < count; ++i) {
    const XMLNode& node = (*list)[i];
    PlayerInfo& p = team.PlayerList[i];
    r.StringAttribute(node, "name", p.PlayerName);
    r.StringAttribute(node, "battingHand", p.BatsmanList.BattingHand);
    r.StringAttribute(node, "bowlingHand", p.BowlerList.BowlingHand);
    if (ownTeam) r.StringAttribute(node, "bowlingRank", p.BowlerList.bowlingRank);
    else r.StringAttribute(node, "bowlingStyle", p.BowlerList.Style);
    const std::string* k = r.Attribute(node, "isKeeper", false);
    const std::string* c = r.Attribute(node, "isCaptain", false);
    bool isKeeper = k && *k == "1", isCaptain = c && *c == "1";
    if (isKeeper) keeper = static_cast<int>(i);
    if (isCaptain) captain = static_cast<int>(i);
    r.Later([&p, isKeeper, isCaptain] {
      p.isKeeper = isKeeper;
      p.isCaptain = isCaptain;
    });
    const std::string* confidence = r.Attribute(node, "ConfidenceVal");
    float value = 0;
    if (confidence && !Reader::ParseFloat(*confidence, value)) r.Fail("bad ConfidenceVal");
    r.Later([&p, value] { p.ConfidenceVal = value; });
    r.BoolAttribute(node, "reachedHalfCentury", p.reachedHalfCentury);
    r.BoolAttribute(node, "reachedCentury", p.reachedCentury);
    r.StringAttribute(node, "Status", p.BatsmanList.Status);
    r.IntAttribute(node, "RunsScored", p.BatsmanList.RunsScored);
    r.IntAttribute(node, "BallsPlayed", p.BatsmanList.BallsPlayed);
    r.IntAttribute(node, "Fours", p.BatsmanList.Fours);
    r.IntAttribute(node, "Sixes", p.BatsmanList.Sixes);
    r.IntAttribute(node, "FOW", p.BatsmanList.FOW);
    r.IntAttribute(node, "RunsGiven", p.BowlerList.RunsGiven);
    r.IntAttribute(node, "BallsBowled", p.BowlerList.BallsBowled);
    r.IntAttribute(node, "Maiden", p.BowlerList.Maiden);
    r.IntAttribute(node, "Wicket", p.BowlerList.Wicket);
    r.IntAttribute(node, "maxBallInMatch", p.BowlerList.maxBallInMatch);
    r.IntAttribute(node, "WicketsInBallCount", p.BowlerList.WicketsInBallCount);
  }
  // A side whose entry marks no keeper (or captain) keeps the index it had.
  r.Later([&team, keeper, captain] {
    if (keeper >= 0) team.KeeperIndex = keeper;
    if (captain >= 0) team.CaptainIndex = captain;
  });
}

}  // namespace

bool AutoSave::LoadGame() { return ParseSavedMatch(ReadFile()); }

bool AutoSave::ParseSavedMatch(const std::string&) {
  using C = CONTROLLER;
  // The entry is read afresh from the store, as the resume always reads the current one.
  std::string text = ReadFile();
  XMLNode root = XMLParser::Parse(text);
  Reader r(&root);
  const XMLNode* saved = root.GetNode("SavedDetail>0");
  if (!saved) {
    engine::log::Warn("the saved match is missing or unreadable");
    return false;
  }
  const XMLNode* controller = r.Child(saved, "controller");
  const XMLNode* gamemodel = r.Child(saved, "gamemodel");
  const XMLNode* teams = r.Child(saved, "teams");
  const XMLNode* players = r.Child(saved, "players");
  if (!controller || !gamemodel || !teams || !players) {
    engine::log::Warn("the saved match lacks one of its blocks");
    return false;
  }

  // The sides come first: the team blocks are written into the records they select.
  int mine = 0, theirs = 0;
  const std::string* mineText = r.Text(controller, "myTeamIndex");
  const std::string* theirsText = r.Text(controller, "opponentTeamIndex");
  if (!mineText || !theirsText || !Reader::ParseInt(*mineText, mine) || !Reader::ParseInt(*theirsText, theirs) ||
      !ValidTeam(mine) || !ValidTeam(theirs) || mine == theirs) {
    engine::log::Warn("the saved match names teams that are not there");
    return false;
  }

  // The positions the match resumes from must name players and sides that exist.
  auto peek = [&](const XMLNode* block, const char* name, int low, int high) {
    const std::string* text = r.Text(block, name);
    int value = 0;
    if (text && (!Reader::ParseInt(*text, value) || value < low || value > high)) {
      r.Fail(std::string("out of range: ") + name);
    }
    return value;
  };
  int battingIndex = peek(controller, "BattingTeamIndex", 0, static_cast<int>(C::TeamList.size()) - 1);
  int bowlingIndex = peek(controller, "BowlingTeamIndex", 0, static_cast<int>(C::TeamList.size()) - 1);
  if (r.ok() && (battingIndex == bowlingIndex || (battingIndex != mine && battingIndex != theirs) ||
                 (bowlingIndex != mine && bowlingIndex != theirs))) {
    r.Fail("the batting and bowling sides are not the two teams of the match");
  }
  if (r.ok()) {
    int batters = static_cast<int>(C::TeamList[battingIndex].PlayerList.size());
    int bowlers = static_cast<int>(C::TeamList[bowlingIndex].PlayerList.size());
    peek(controller, "StrikerIndex", 0, batters - 1);
    peek(controller, "NonStrikerIndex", 0, batters - 1);
    peek(controller, "CurrentBowlerIndex", 0, bowlers - 1);
    peek(controller, "currentInnings", 0, 1);
    peek(gamemodel, "currentBall", -1, 5);
  }
  if (!r.ok()) {
    engine::log::Warn("the saved match cannot be restored: " + r.failure());
    return false;
  }

  r.Int(controller, "currentPageIndex", C::currentPageIndex);
  r.Int(controller, "myTeamIndex", C::myTeamIndex);
  r.Int(controller, "opponentTeamIndex", C::opponentTeamIndex);
  r.Int(controller, "oversSelectedIndex", C::oversSelectedIndex);
  r.Int(controller, "MyTeamStateIndex", C::MyTeamStateIndex);
  r.Int(controller, "OppTeamStateIndex", C::OppTeamStateIndex);
  r.Int(controller, "meFirstBatting", C::meFirstBatting);
  r.Int(controller, "BattingTeamIndex", C::BattingTeamIndex);
  r.Int(controller, "BowlingTeamIndex", C::BowlingTeamIndex);
  r.Int(controller, "StrikerIndex", C::StrikerIndex);
  r.Int(controller, "NonStrikerIndex", C::NonStrikerIndex);
  r.Int(controller, "CurrentBowlerIndex", C::CurrentBowlerIndex);
  r.Int(controller, "wickerKeeperIndex", C::wickerKeeperIndex);
  r.String(controller, "difficultyMode", C::difficultyMode);
  r.Int(controller, "ConfidenceVal", C::ConfidenceVal);
  r.Int(controller, "fielderChangeIndex", C::fielderChangeIndex);
  r.Int(controller, "computerFielderChangeIndex", C::computerFielderChangeIndex);
  r.Bool(controller, "HattrickBall", C::HattrickBall);
  r.Int(controller, "currentInnings", C::currentInnings);
  r.Int(controller, "RunsInAOver", C::RunsInAOver);
  r.Int(controller, "DotInAOver", C::DotInAOver);
  r.Bool(controller, "NewOver", C::NewOver);
  r.Bool(controller, "InBetweenOvers", C::InBetweenOvers);
  r.Int(controller, "TournamentSixes", C::TournamentSixes);
  r.Int(controller, "TournamentStage", C::TournamentStage);
  r.String(controller, "BowlerSide", C::BowlerSide);
  r.String(controller, "ballUpdate", ballUpdate);
  r.String(controller, "ballListInfo", ballListInfo);
  r.String(controller, "ballExtras", ballextras);

  const char* shares[] = {"strikerScore", "strikerBallPlayed", "runnerScore", "runnerBallPlayed"};
  int* shareTargets[] = {&C::strikerPartnershipRuns, &C::strikerPartnershipBall, &C::NonstrikerPartnershipRuns,
                         &C::NonstrikerPartnershipBall};
  for (int i = 0; i < 4; ++i) {
    bool present = r.Child(controller, shares[i]) != nullptr;
    r.Later([present] { C::canShowPartnerShip = present; });
    if (present) r.Int(controller, shares[i], *shareTargets[i]);
  }

  r.Int(gamemodel, "currentBall", currentBall);
  r.Int(gamemodel, "runsScoredInOver", runsScoredInOver);
  r.Int(gamemodel, "WicketsInOver", WicketsInOver);
  r.Bool(gamemodel, "maxRunsReached", maxRunsReached);
  r.Bool(gamemodel, "maxWidesReached", maxWidesReached);
  r.Int(gamemodel, "currentPartnership", currentPartnership);
  r.Bool(gamemodel, "fourInOver", fourInOver);
  r.Bool(gamemodel, "sixInOver", sixInOver);
  r.Bool(gamemodel, "maxSixes", maxSixes);

  TeamInfo& myTeam = C::TeamList[mine];
  TeamInfo& oppTeam = C::TeamList[theirs];
  ReadTotals(r, r.Child(teams, "myteam"), myTeam);
  ReadTotals(r, r.Child(teams, "oppteam"), oppTeam);
  ReadPlayers(r, r.Child(players, "myteam"), myTeam, true);
  ReadPlayers(r, r.Child(players, "oppteam"), oppTeam, false);

  if (const XMLNode* game = r.Child(saved, "Game")) {
    r.Bool(game, "FreeHit", C::isFreeHitBall);
    r.Int(game, "BIndex", C::noBallFacedBatsmanId);
  }
  if (C::PlayModeSelected == 4) {
    if (const XMLNode* so = r.Child(saved, "SuperOver")) {
      r.Int(so, "SOtotFour", C::totalFours);
      r.Int(so, "SOtotSix", C::totalSixes);
      r.Int(so, "SOtotContFour", C::continousBoundaries);
      r.Int(so, "SOtotContSix", C::continousSixes);
      r.Int(so, "SOLevID", C::LevelId);
    }
  } else if (C::PlayModeSelected == 5) {
    if (const XMLNode* sc = r.Child(saved, "SuperChase")) {
      r.Int(sc, "SCTotalOvers", C::totalOvers);
      r.Int(sc, "SCTarget", C::TargetToChase);
      r.Int(sc, "SCLevelID", C::CTLevelId);
      r.Int(sc, "SCSubLevelID", C::CTSubLevelCompleted);
    }
  }

  if (!r.ok()) {
    engine::log::Warn("the saved match cannot be restored: " + r.failure());
    return false;
  }
  r.Apply();
  return true;
}

}  // namespace crease
