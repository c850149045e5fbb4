#include "game/sim/sim_match.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "engine/paths.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "engine/ui/ui_root.h"
#include "game/core/controller.h"
#include "game/core/xml_reader.h"
#include "game/ground/delivery/ground_scene.h"
#include "game/match/game_model.h"
#include "game/match/ui_match_screens.h"
#include "game/modes/challenges.h"
#include "game/persistence/saved_match.h"
#include "game/presentation/toss_rules.h"
#include "game/sim/match_ground.h"
#include "game/sim/platform_match_clock.h"
#include "game/sim/screen_bot.h"

namespace crease {

using C = CONTROLLER;

namespace {

const std::vector<int> kOversChoices = {2, 5, 10, 20, 30, 50};

// Purposes of the sim's own draws (the toss, the chase target).
constexpr uint64_t kDrawToss = 0x7055ull;
constexpr uint64_t kDrawTarget = 0x7a47ull;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int FindTeam(const std::string& wanted, int fallback) {
  if (wanted.empty()) return fallback;
  for (size_t i = 0; i < C::TeamList.size(); ++i) {
    const TeamInfo& t = C::TeamList[i];
    if (Lower(t.teamName) == Lower(wanted) || Lower(t.abbrevation) == Lower(wanted)) return static_cast<int>(i);
  }
  throw SimSetupError("no team named '" + wanted + "'");
}

const char* WicketName(int type) {
  switch (type) {
    case 1: return "bowled";
    case 2: return "leg before wicket";
    case 3: return "caught";
    case 4: return "run out";
    case 5: return "caught behind";
    case 6: return "stumped";
    default: return "out";
  }
}

std::string RunsText(int runs) {
  if (runs == 0) return "no run";
  return std::to_string(runs) + (runs == 1 ? " run" : " runs");
}

// One line per ball: over.ball, bowler to batsman, what happened.
// The players' names as the team data gives them, [team][player], before the match shortens
// them for the screens.
using FullNames = std::vector<std::vector<std::string>>;

FullNames CaptureNames() {
  FullNames names;
  for (const TeamInfo& t : C::TeamList) {
    names.emplace_back();
    for (const PlayerInfo& p : t.PlayerList) {
      const std::string& n = p.PlayerName;
      const size_t first = n.find_first_not_of(' '), last = n.find_last_not_of(' ');
      names.back().push_back(first == std::string::npos ? n : n.substr(first, last - first + 1));
    }
  }
  return names;
}

std::string NameOf(const FullNames& names, int team, int player) {
  if (team >= 0 && team < static_cast<int>(names.size()) && player >= 0 &&
      player < static_cast<int>(names[team].size()) && !names[team][player].empty())
    return names[team][player];
  return C::TeamList.at(team).PlayerList.at(player).PlayerName;
}

std::string Commentary(const FullNames& names, const BallReport& r, bool overstep, bool wide, bool freeHit) {
  const TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
  const int legal = bat.currentMatchBalls;
  auto batsman = [&](int i) { return NameOf(names, C::BattingTeamIndex, i); };
  std::string line = std::to_string(legal / 6) + "." + std::to_string(legal % 6 + 1) + " " +
                     NameOf(names, C::BowlingTeamIndex, r.bowlerID) + " to " + batsman(r.batsmanID) + ": ";
  std::string what;
  if (overstep) what = "no-ball, ";
  else if (wide && r.validBall == 0) what = "wide, ";
  if (r.isWicket) {
    what += std::string("OUT, ") + WicketName(r.wicketType);
    if (r.batsmanOut != r.batsmanID) what += " (" + batsman(r.batsmanOut) + ")";
  } else if (r.isBoundary) {
    what += r.runsScored == 6 ? "SIX" : "FOUR";
  } else if (wide && r.validBall == 0) {
    what += RunsText(r.extraRun);
  } else {
    what += RunsText(r.runsScored);
    if (r.extraRun > 0 && !overstep) what += " + " + std::to_string(r.extraRun) + " extras";
  }
  if (freeHit) what += " (free hit)";
  return line + what;
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
uint64_t MixText(uint64_t h, const std::string& s) {
  uint64_t f = 1469598103934665603ull;
  for (unsigned char c : s) f = (f ^ c) * 1099511628211ull;
  return Mix(h, f);
}

}  // namespace

void LoadSimTeams(const SimOptions& o, engine::KeyValueStore& store) {
  if (o.mode < 0 || o.mode > 5) throw SimSetupError("the mode must be 0 to 5");
  C::PlayModeSelected = o.mode;
  engine::FolderResources resources(o.assetsDir.empty() ? engine::paths::AssetsDir() : o.assetsDir);
  XMLReader reader(resources, store);
  bool ok = false;
  if (o.mode == 2) {
    if (o.edition != 0 && o.edition != 1) throw SimSetupError("the league edition must be 0 or 1");
    C::tournamentType = o.edition == 0 ? "Zenith" : "PAK";
    ok = reader.LoadTeams(o.edition);
  } else {
    auto text = resources.LoadText(XMLReader::kWorldCupTeams);
    ok = text && reader.ParseWorldCupTeams(*text);
  }
  if (!ok || C::TeamList.size() < 2) throw SimSetupError("the team data cannot be read");
  C::Overs = {2, 5, 10, 20, 30, 50, 0};
}

void SetUpSimMatch(const SimOptions& o, engine::KeyValueStore& store) {
  C::PlayModeSelected = o.mode;
  C::difficultyMode = o.difficulty;
  C::canShowReplay = o.replays;
  C::GameStartsFromSave = o.resume;
  if (o.resume) {
    if (AutoSave::ReadFile().empty()) throw SimSetupError("there is no saved match for this mode");
    return;
  }
  auto oversAt = std::find(kOversChoices.begin(), kOversChoices.end(), o.overs);
  if (oversAt == kOversChoices.end()) throw SimSetupError("the overs must be 2, 5, 10, 20, 30 or 50");
  const int oversIndex = static_cast<int>(oversAt - kOversChoices.begin());
  C::oversSelectedIndex = oversIndex;
  C::myTeamIndex = FindTeam(o.myTeam, 0);
  C::opponentTeamIndex = FindTeam(o.oppTeam, C::myTeamIndex == 1 ? 0 : 1);
  if (C::myTeamIndex == C::opponentTeamIndex) throw SimSetupError("the two teams must differ");
  if (o.batFirst == "me") {
    C::meFirstBatting = 1;
  } else if (o.batFirst == "opp") {
    C::meFirstBatting = 0;
  } else {
    // The player calls heads; the winner of the toss chooses.
    engine::Random draw = engine::Random::Stream(o.seed, {kDrawToss});
    const bool won = TossOutcome(draw.RangeInclusive(0, 99)) == "heads";
    C::meFirstBatting = won ? (draw.Chance(0.5f) ? 1 : 0) : ComputerTossDecision(draw.RangeInclusive(0, 3));
  }
  C::InningsCompleted = false;
  if (o.mode == 4) {
    if (o.level < 0 || o.level >= kSuperOverLevels) throw SimSetupError("the super-over task must be 0 to 17");
    C::LevelId = o.level;
    C::oversSelectedIndex = 0;
    C::meFirstBatting = 1;
    C::totalOvers = 1;
    C::totalWickets = 2;
  } else if (o.mode == 5) {
    if (o.level < 0 || o.level >= kChaseSubLevels) throw SimSetupError("the chase range must be 0 to 4");
    C::CTLevelId = oversIndex;
    C::CTSubLevelId = o.level;
    ModeContext context{store, store, o.seed};
    ChaseLadder(context).SetOverRange();
    engine::Random draw = engine::Random::Stream(o.seed, {kDrawTarget});
    C::GetRandomScoreForOppTeam(C::StartRangeArray.at(o.level), C::EndRangeArray.at(o.level), draw);
    C::meFirstBatting = 0;
  }
  // A new match of the mode replaces its unfinished one.
  AutoSave::DeleteFile();
}

uint64_t MatchStateHash(int currentBall, int newBatsmanIndex, bool lineFreeHit) {
  uint64_t h = 0;
  for (int index : {C::myTeamIndex, C::opponentTeamIndex}) {
    const TeamInfo& t = C::TeamList.at(index);
    for (int v : {t.currentMatchScores, t.currentMatchBalls, t.currentMatchWickets, t.currentMatchExtras,
                  t.currentMatchNoball, t.currentMatchWideBall})
      h = Mix(h, static_cast<uint64_t>(v));
    for (const PlayerInfo& p : t.PlayerList) {
      const BatsmenInfo& b = p.BatsmanList;
      const BowlerInfo& w = p.BowlerList;
      h = MixText(h, b.Status);
      for (int v : {b.RunsScored, b.BallsPlayed, b.Fours, b.Sixes, b.FOW, w.RunsGiven, w.BallsBowled, w.Maiden,
                    w.Wicket})
        h = Mix(h, static_cast<uint64_t>(v));
    }
  }
  for (int v : {C::currentInnings, C::BattingTeamIndex, C::StrikerIndex, C::NonStrikerIndex, C::CurrentBowlerIndex,
                C::TargetToChase, currentBall, newBatsmanIndex, static_cast<int>(C::isFreeHitBall),
                static_cast<int>(lineFreeHit)})
    h = Mix(h, static_cast<uint64_t>(static_cast<int64_t>(v)));
  return h;
}

SimOutcome RunSimMatch(const SimOptions& o, engine::KeyValueStore& store, const SimProgress& progress) {
  SimOutcome out;
  const FullNames names = CaptureNames();
  engine::Platform platform;
  std::unique_ptr<GroundScene> scene =
      GroundScene::Load(o.assetsDir.empty() ? engine::paths::AssetsDir() : o.assetsDir);
  engine::ui::UiRoot ui;
  UiMatchScreens screens(ui, platform.Tweens());
  PlatformMatchClock clock(platform);
  const uint64_t groundSeed = o.resume ? static_cast<uint64_t>(store.GetInt(std::to_string(o.mode) + "MatchSeed", 0))
                                       : o.seed;
  MatchGround ground(platform, *scene, groundSeed, o.skill);
  ground.UsePreferences(&store);
  engine::LocalAdService& ads = platform.Services().ads;
  ads.SetDefault(engine::AdFormat::Rewarded, engine::AdBehaviour::Completes);
  GameModel model(ground, screens, clock, store, &ads);
  ground.Attach(&model);
  screens.Attach(model, clock);
  ScreenBot bot(platform, ui, model, groundSeed, o.acceptOffers);

  // The challenges end on their own result; the player's side's records are kept for the
  // cards before the match model clears them.
  std::optional<TeamInfo> challengeSide;
  auto keepSide = [&] { challengeSide = C::TeamList.at(C::myTeamIndex); };
  model.challenge.CheckCurrentLevelCompleted = [] {
    return CheckCurrentLevelCompleted(C::TeamList.at(C::BattingTeamIndex).currentMatchScores);
  };
  model.challenge.UpdateLevelId = keepSide;
  model.challenge.ShowSuperOverResult = [&](bool won) {
    if (!won) keepSide();
    out.challengeResult = std::string(won ? "Task completed: " : "Task not completed: ") + SuperOverTaskText(C::LevelId);
  };
  model.challenge.ShowChaseResult = [&](bool won) {
    out.challengeResult = std::string(won ? "Target of " : "Target of ") + std::to_string(C::TargetToChase) +
                          (won ? " chased" : " not reached");
  };

  // Each ball: its commentary when reported, its hash once it is played out (the next ball
  // is asked for, or the match ends).
  int ballsThisRun = 0;
  bool ballOpen = false;
  bool stop = false;
  double lastMoveReal = 0;
  auto closeBall = [&] {
    if (!ballOpen) return;
    ballOpen = false;
    out.balls.back().hash = MatchStateHash(model.currentBall, model.NewBatsmanIndex, ground.Controller().lineFreeHit);
    if (progress) progress(out.balls.back().number, model.ScoreStr, model.OversStr);
  };
  ground.onReport = [&](const BallReport& r) {
    const GroundController& g = ground.Controller();
    SimBall ball;
    ball.number = ReportsPlayed() + 1;
    ball.commentary = Commentary(names, r, g.overStepBall, g.wideBall, g.outcome().freeHit);
    out.balls.push_back(std::move(ball));
    ballOpen = true;
    ++ballsThisRun;
  };
  ground.onBowl = [&] {
    closeBall();
    lastMoveReal = platform.Clock().RealTime();
    screens.RunUpStarted();
    if (o.stopAfterBalls >= 0 && ballsThisRun >= o.stopAfterBalls) stop = true;
  };

  // The ground's timed steps compare game times, and sums of times round differently at
  // different clock readings: a resumed match first brings its clock to the reading the
  // stopped run had when it asked for the next ball, so every ball is timed alike.
  const std::string clockKey = std::to_string(o.mode) + "SimClockSteps";
  if (o.resume) {
    const int64_t steps = store.GetInt(clockKey, 0);
    while (static_cast<int64_t>(platform.Frame()) < steps) platform.Step();
  } else {
    store.DeleteKey(clockKey);
  }
  if (!model.StartScene(o.seed)) {
    out.error = "the saved match cannot be read";
    return out;
  }
  // What the match waits on between balls without moving: a match held longer than this is
  // stuck.
  constexpr double kStallRealSeconds = 900;
  while (!stop) {
    platform.Step();
    const engine::GameClock& c = platform.Clock();
    if (ground.BallOwed() && c.Time() - ground.BallAskedAt() > kBallWatchdogSeconds) {
      out.error = "seed " + std::to_string(o.seed) + ": ball " + std::to_string(ReportsPlayed() + 1) +
                  " did not report within " + std::to_string(static_cast<int>(kBallWatchdogSeconds)) +
                  " s of game time";
      break;
    }
    if (model.MatchOver()) {
      if (o.mode == 4 || o.mode == 5 || bot.ResultSeen()) {
        out.finished = true;
        break;
      }
    }
    if (!ground.BallOwed() && c.RealTime() - lastMoveReal > kStallRealSeconds) {
      out.error = "seed " + std::to_string(o.seed) + ": the match stopped moving after ball " +
                  std::to_string(ReportsPlayed());
      break;
    }
  }
  closeBall();
  if (stop && !model.MatchOver()) store.SetInt(clockKey, static_cast<int64_t>(platform.Frame()));
  else store.DeleteKey(clockKey);
  if (challengeSide) C::TeamList.at(C::myTeamIndex) = *challengeSide;
  // The challenges are one innings of the player's side.
  if (out.finished && (o.mode == 4 || o.mode == 5)) C::meFirstBatting = 1;
  out.gameSeconds = platform.Clock().Time();
  return out;
}

}  // namespace crease
