// `crease campaign`: walks a mode from the main menu to its end by pressing the screens' own
// buttons the way a player would: the mode's tile, the match length, the team and the
// difficulty, the squad page and its entry fee, the toss, the match itself, the result,
// summary and earnings screens, and back in the menus the tournament or ladder page for the
// next match. The player's matches are played on the ground by the bots (the player's side)
// and the game's own computer, or with --autoplay by the simulated overs, offered on the pause
// screen at the first ball of each innings. After each match it prints what the screens
// showed. For tests of the modes' own flow, --player-matches reports plays the player's
// matches from seeded ball reports instead, so which side wins follows the seed alone and not
// the tuning of the ground. The progress lives in the data folder, so a second run continues
// where the first stopped, a match left unfinished (--stop-after-balls, or a killed process)
// included: it is resumed on the ground.
#include <csignal>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "apps/cli.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/store/preference_stores.h"
#include "engine/time/wall_clock.h"
#include "game/core/controller.h"
#include "game/menus/entry_fees_and_rewards.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/match_scene.h"
#include "game/modes/challenges.h"
#include "game/modes/points_table.h"
#include "game/modes/tournament_keys.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"
#include "game/persistence/saved_match.h"
#include "game/sim/sim_match.h"

namespace {

using crease::CONTROLLER;
using C = CONTROLLER;
using json = nlohmann::json;

struct ModeChoice {
  const char* name;
  int number;
  std::vector<std::string> entry;  // the buttons of the main menu that open it
};

const ModeChoice kModes[] = {
    {"quick", 0, {"MainMenu/QuickPlay"}},
    {"knockout", 1, {"MainMenu/Tournament"}},
    {"league-india", 2, {"MainMenu/Leagues", "MainMenu/LeagueMenu/India"}},
    {"league-pak", 2, {"MainMenu/Leagues", "MainMenu/LeagueMenu/Pakistan"}},
    {"worldcup", 3, {"MainMenu/WorldCup"}},
    {"superover", 4, {"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperOver"}},
    {"chase", 5, {"MainMenu/Challenges", "MainMenu/ChallengeMenu/SuperChase"}},
};

struct Options {
  const ModeChoice* mode = nullptr;
  std::string team;
  int overs = 0;  // 0: the mode's first package
  std::string difficulty;
  uint64_t seed = 1;
  long long matches = -1;
  bool json = false;
  bool trace = false;
  bool killAtFirstBall = false;
  long long killAfterBalls = -1;  // kill the process once this many balls on the ground are saved
  bool autoplay = false;  // the player's innings by the simulated overs, through the pause screen
  long long stopAfterBalls = -1;  // leave the match saved after this many balls on the ground
  float skill = 0.7f;             // the bots playing the player's side
  // The player's matches from seeded ball reports rather than on the ground (a test hook:
  // the modes' flow without the ground's play).
  bool fromReports = false;
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Shown(const engine::ui::UiRoot& ui, const std::string& path) {
  const engine::ui::Element* e = ui.Find(path);
  return e && e->IsShown();
}

std::string LabelText(const engine::ui::UiRoot& ui, const std::string& path) {
  if (auto* label = ui.root().FindAs<engine::ui::Label>(path)) return label->text();
  return "";
}

bool Usable(const engine::ui::UiRoot& ui, const std::string& path) {
  return ui.WhyNotUsable(path, engine::ui::Kind::Button).empty();
}

// The ball reports of the player's matches: a seeded random source, drawn per match.
class BallDraws {
 public:
  explicit BallDraws(engine::Random random) : random_(random) {}
  crease::BallReportLine Next() {
    crease::BallReportLine r;
    const int x = random_.Range(0, 100);
    if (x < 30) r.runsScored = 0;
    else if (x < 55) r.runsScored = 1;
    else if (x < 65) r.runsScored = 2;
    else if (x < 67) r.runsScored = 3;
    else if (x < 81) { r.runsScored = 4; r.isBoundary = true; }
    else if (x < 88) { r.runsScored = 6; r.isBoundary = true; }
    else if (x < 91) {
      r.validBall = 0;
      r.canCountBall = 0;
      r.extraRun = 1;
      r.wide = true;
    } else if (x < 93) {
      r.validBall = 0;
      r.extraRun = 1;
      r.overstep = true;
    } else {
      r.isWicket = 1;
      static const int kinds[] = {1, 2, 3, 3, 5, 1, 3};
      r.wicketType = kinds[x - 93];
      if (r.wicketType == 3) r.catcherID = random_.Range(0, 10);
    }
    return r;
  }

 private:
  engine::Random random_;
};

class Campaign {
 public:
  Campaign(const Options& o, engine::KeyValueStore& secure, std::ostream& out)
      : o_(o), secure_(secure), out_(out), resources_(engine::paths::AssetsDir()) {}

  int Run();

 private:
  enum class MenuResult { Ground, Finished, Stuck };
  MenuResult Menus(crease::MainMenuScene& menu, bool& entered);
  bool PressMenu(crease::MainMenuScene& menu, const std::string& path);
  std::optional<std::string> NextMenuPress(crease::MainMenuScene& menu, bool& entered);
  std::optional<std::string> TeamSelectionPress(engine::ui::UiRoot& ui);
  // False when the run stopped inside the match (its ball limit), the match left saved.
  bool PlayMatch(crease::MainMenuScene& menu);
  void Report(crease::MatchScene& scene, const std::string& returnScreen);
  json Balances() const;
  json TournamentState() const;
  // The seed of the next new match: the campaign's seed and the mode's position as stored
  // (table, ladder, levels, fixture, the two sides), so a campaign stopped, killed or
  // continued at any point plays the matches the straight one plays. A resumed match keeps
  // the seed saved with it.
  uint64_t MatchSeed() const;
  void Print(const json& match);
  bool LadderDone() const;

  const Options& o_;
  engine::KeyValueStore& secure_;
  std::ostream& out_;
  engine::FolderResources resources_;
  engine::SystemWallClock wallClock_;
  json matches_ = json::array();
  json lastEarnings_;
  int played_ = 0;
  // Quick play goes on from its earnings screen's replay while more matches are wanted.
  bool replayed_ = false;
  bool replayDenied_ = false;  // the replay was refused for want of tickets
  std::string stopReason_;
  int teamSteps_ = 0;
  long long groundBalls_ = 0;  // balls played on the ground by this run
};

bool Campaign::PressMenu(crease::MainMenuScene& menu, const std::string& path) {
  if (o_.trace) std::cerr << "press " << path << "\n";
  engine::ui::Outcome outcome = menu.ui().Click(path);
  if (!outcome) {
    if (o_.trace) std::cerr << "  refused: " << outcome.reason << "\n";
    return false;
  }
  menu.Settle();
  return true;
}

std::optional<std::string> Campaign::TeamSelectionPress(engine::ui::UiRoot& ui) {
  // The player's team: the arrows until the wanted team shows.
  if (!o_.team.empty() && teamSteps_ < 40) {
    const std::string path = Shown(ui, "TeamSelection/Challenge")          ? "TeamSelection/Challenge/My"
                             : Shown(ui, "TeamSelection/Outer/TwoTeams") ? "TeamSelection/Outer/TwoTeams/My"
                                                                         : "TeamSelection/Outer/OneTeam/My";
    const std::string shown = LabelText(ui, path + "/Name");
    if (Lower(shown) != Lower(o_.team) && Usable(ui, path + "/Right")) {
      ++teamSteps_;
      if (teamSteps_ >= 40) throw std::runtime_error("no team named '" + o_.team + "' in this mode");
      return path + "/Right";
    }
  }
  if (!o_.difficulty.empty()) {
    const std::string button = std::string(1, static_cast<char>(std::toupper(o_.difficulty[0]))) + o_.difficulty.substr(1);
    for (const char* set : {"TeamSelection/Outer/TwoTeams/Difficulty/", "TeamSelection/Outer/OneTeam/Difficulty/"}) {
      const std::string path = set + button;
      if (Usable(ui, path) && C::difficultyMode != o_.difficulty) return path;
    }
  }
  return "TeamSelection/Continue";
}

std::optional<std::string> Campaign::NextMenuPress(crease::MainMenuScene& menu, bool& entered) {
  engine::ui::UiRoot& ui = menu.ui();
  const int mode = o_.mode->number;
  if (Shown(ui, "IncompletePopup")) return "IncompletePopup/Yes";
  if (Shown(ui, "ModePopup") || Shown(ui, "MatchLength/Insufficient")) {
    stopReason_ = "not enough tickets";
    return std::nullopt;
  }
  if (Shown(ui, "Squad/Confirm")) return "Squad/Confirm/Accept";
  if (Shown(ui, "Squad/Error")) {
    stopReason_ = "the squad page refused: " + LabelText(ui, "Squad/Error/Text");
    return std::nullopt;
  }
  if (Shown(ui, "Squad")) return "Squad/Continue";
  if (Shown(ui, "Toss")) {
    for (const char* b : {"Toss/Continue", "Toss/First"})
      if (Usable(ui, b)) return b;
    return std::nullopt;
  }
  if (Shown(ui, "TeamSelection")) return TeamSelectionPress(ui);
  if (Shown(ui, "MatchLength")) {
    std::vector<int> packages = crease::EntryFeesAndRewards::PackagesOf(mode);
    int index = 0;
    if (o_.overs) {
      auto at = std::find(packages.begin(), packages.end(), o_.overs);
      if (at == packages.end()) throw apps::UsageError("this mode has no " + std::to_string(o_.overs) + "-over matches");
      index = static_cast<int>(at - packages.begin());
    }
    return "MatchLength/Package" + std::to_string(index) + "/Select";
  }
  for (const char* page : {"WorldCupLeague", "ZenithIndiaLeague"}) {
    if (!Shown(ui, page)) continue;
    for (const std::string& b : {std::string(page) + "/Play", std::string(page) + "/Continue"})
      if (Usable(ui, b)) return b;
    stopReason_ = LabelText(ui, std::string(page) + "/Status");
    return std::nullopt;
  }
  for (const char* page : {"WorldCupPlayOff", "ZenithIndiaPlayOff", "FixturesTWO"}) {
    if (!Shown(ui, page)) continue;
    if (Usable(ui, std::string(page) + "/Play")) return std::string(page) + "/Play";
    stopReason_ = LabelText(ui, std::string(page) + "/Status");
    return std::nullopt;
  }
  if (Shown(ui, "SOLevelSelectionPage")) {
    if (Shown(ui, "SOLevelSelectionPage/Detail")) return "SOLevelSelectionPage/Detail/Play";
    const int level = C::CurrentLevelCompleted;
    if (level >= crease::kSuperOverLevels) return std::nullopt;
    return "SOLevelSelectionPage/Levels/Level" + std::to_string(level);
  }
  if (Shown(ui, "CTLevelSelectionPage")) {
    for (int s = 0; s < crease::kChaseSubLevels; ++s) {
      const std::string b = "CTLevelSelectionPage/Sub" + std::to_string(s);
      if (Usable(ui, b) && !C::SubLevelCompletedArray[s]) return b;
    }
    return "CTLevelSelectionPage/Back";
  }
  if (Shown(ui, "CTMenuScreen")) {
    for (int m = 0; m < crease::kChaseMainLevels; ++m) {
      const std::string b = "CTMenuScreen/Main" + std::to_string(m);
      if (Usable(ui, b) && m >= C::CTLevelCompleted) return b;
    }
    return std::nullopt;
  }
  if (Shown(ui, "MainMenu")) {
    if (entered) return std::nullopt;  // the mode has sent the player back: it is over
    entered = true;
    for (size_t i = 0; i + 1 < o_.mode->entry.size(); ++i) PressMenu(menu, o_.mode->entry[i]);
    return o_.mode->entry.back();
  }
  return std::nullopt;
}

Campaign::MenuResult Campaign::Menus(crease::MainMenuScene& menu, bool& entered) {
  bool ground = false;
  menu.onLoadScene = [&ground](const std::string& scene) { ground = scene == "Ground"; };
  menu.Start();
  menu.Settle();
  for (int presses = 0; presses < 400 && !ground; ++presses) {
    std::optional<std::string> press = NextMenuPress(menu, entered);
    if (!press) return stopReason_.empty() && entered ? MenuResult::Finished : MenuResult::Stuck;
    if (!PressMenu(menu, *press)) {
      stopReason_ = "the menus refused " + *press;
      return MenuResult::Stuck;
    }
  }
  return ground ? MenuResult::Ground : MenuResult::Stuck;
}

json Campaign::Balances() const {
  // The start-up does not load the arcade XP (the challenges reread it when they pay): the
  // stored balance is the one shown, so a continued campaign shows what a straight one does.
  return {{"coins", C::Coins}, {"tickets", C::tickets}, {"xp", C::XPs},
          {"arcade_xp", crease::SecureInt(C::ArcadeXPKey).value_or(C::ArcadeXPs)}};
}

json Campaign::TournamentState() const {
  json t = json::object();
  const int mode = o_.mode->number;
  crease::GroupEdition edition;
  if ((mode == 2 || mode == 3) && crease::CurrentEdition(edition)) {
    crease::ModeContext context = crease::ModeContext::Installed(0);
    const auto& keys = crease::KeysOf(edition);
    auto& store = crease::TournamentStore(context, edition);
    if (auto table = store.GetString(keys.table); table && !table->empty()) {
      json rows = json::array();
      auto records = crease::SplitPointsTable(*table, static_cast<int>(C::TeamList.size()));
      for (int i : crease::SortPointsTable(records)) {
        auto r = crease::ParsePointsRecord(records[i]);
        if (!r) continue;
        rows.push_back({{"team", i < static_cast<int>(C::TeamList.size()) ? C::TeamList[i].teamName : ""},
                        {"played", r->played}, {"won", r->won}, {"lost", r->lost}, {"tied", r->tied},
                        {"points", r->points}, {"nrr", r->rateText}});
      }
      t["points_table"] = rows;
    }
    if (auto ladder = store.GetString(keys.playOff)) t["ladder"] = *ladder;
  }
  if (mode == 1) {
    if (auto tour = secure_.GetString("tour")) t["ladder"] = *tour;
  }
  crease::ModeContext stored = crease::ModeContext::Installed(0);
  if (mode == 4) {
    crease::SuperOverLadder(stored).Load();
    t["levels_completed"] = C::CurrentLevelCompleted;
  }
  if (mode == 5) {
    crease::ChaseLadder(stored).Load();
    t["main_level"] = C::CTLevelCompleted;
    t["sub_level"] = C::CTSubLevelCompleted;
  }
  return t;
}

uint64_t Campaign::MatchSeed() const {
  json position = TournamentState();
  position["mode"] = C::PlayModeSelected;
  position["type"] = C::tournamentType;
  position["sides"] = {C::myTeamIndex, C::opponentTeamIndex};
  position["overs"] = C::oversSelectedIndex;
  position["knockout_match"] = C::matchIndex;
  position["levels"] = {C::LevelId, C::CTLevelId, C::CTSubLevelCompleted};
  crease::GroupEdition edition;
  if ((o_.mode->number == 2 || o_.mode->number == 3) && crease::CurrentEdition(edition)) {
    crease::ModeContext context = crease::ModeContext::Installed(0);
    const auto& keys = crease::KeysOf(edition);
    auto& store = crease::TournamentStore(context, edition);
    position["stage"] = store.GetString(keys.stage, "");
    position["fixture"] = store.GetInt(keys.fixtureIndex, -1);
  }
  // Quick play has no stored position: its replays from the earnings screen are one sitting,
  // told apart by their number in it.
  if (o_.mode->number == 0) position["replay"] = played_;
  const std::string text = position.dump();
  uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
  return engine::Random::Stream(o_.seed, {0xca3ba16ull, hash}).NextU64() >> 2;
}

bool Campaign::LadderDone() const {
  if (o_.mode->number == 4) return C::CurrentLevelCompleted >= crease::kSuperOverLevels;
  if (o_.mode->number == 5) return C::CTLevelCompleted >= crease::kChaseMainLevels;
  return false;
}

void Campaign::Print(const json& m) {
  if (o_.json) return;
  out_ << "match " << m["match"].get<int>() << ": " << m["score"].get<std::string>() << "\n";
  for (const auto& line : m["screens"]) out_ << "  " << line.get<std::string>() << "\n";
  const json& b = m["balances"];
  out_ << "  balances: coins " << b["coins"] << ", tickets " << b["tickets"] << ", XP " << b["xp"]
       << ", arcade XP " << b["arcade_xp"] << "\n";
  const json& t = m["tournament"];
  if (t.contains("points_table")) {
    out_ << "  points table:\n";
    for (const auto& r : t["points_table"])
      out_ << "    " << r["team"].get<std::string>() << "  P" << r["played"] << " W" << r["won"] << " L"
           << r["lost"] << " T" << r["tied"] << "  " << r["points"] << " pts  NRR " << r["nrr"].get<std::string>()
           << "\n";
  }
  if (t.contains("ladder")) out_ << "  ladder: " << t["ladder"].get<std::string>() << "\n";
  if (t.contains("levels_completed")) out_ << "  levels completed: " << t["levels_completed"] << "\n";
  if (t.contains("main_level"))
    out_ << "  chase: main level " << t["main_level"] << ", sub-level " << t["sub_level"] << "\n";
  out_ << "  next screen: " << m["next_screen"].get<std::string>() << "\n";
}

bool Campaign::PlayMatch(crease::MainMenuScene& menu) {
  const uint64_t matchSeed = MatchSeed();
  // With --autoplay every innings is simulated and no ball is bowled on the ground; with
  // --player-matches reports every ball is a seeded report.
  const bool autoplayMode = o_.autoplay && C::PlayModeSelected >= 0 && C::PlayModeSelected <= 3;
  const bool resumed = C::GameStartsFromSave;
  std::optional<crease::MatchScene> sceneHolder;
  if (autoplayMode || o_.fromReports) {
    sceneHolder.emplace(menu.context(), wallClock_, o_.seed);
  } else {
    crease::SimOptions ground;
    ground.seed = matchSeed;
    ground.skill = o_.skill;
    if (o_.stopAfterBalls >= 0) ground.stopAfterBalls = std::max(0LL, o_.stopAfterBalls - groundBalls_);
    sceneHolder.emplace(menu.context(), wallClock_, o_.seed, ground);
  }
  crease::MatchScene& scene = *sceneHolder;
  bool left = false;
  scene.onLeave = [&left] { left = true; };
  // The match's last ball and what its end writes (results, earnings, rewards, the
  // tournament's progress, up to the screen it returns to) are one transaction: a process
  // killed in between has paid nothing and moved nothing on, and the next run plays the
  // same match again, drawn from the same stored position.
  scene.model().holdMatchEnd = true;
  if (!scene.Start(matchSeed)) throw std::runtime_error("the saved match cannot be read");
  if (o_.killAtFirstBall) std::raise(SIGKILL);
  BallDraws draws(engine::Random::Stream(matchSeed, {17}));
  crease::SimMatch* sim = scene.OnTheGround() ? &scene.ground() : nullptr;
  if (sim && o_.killAfterBalls >= 0) {
    // A ball is played out (and saved) when the next one is asked for.
    sim->progress = [this, sim](int, const std::string&, const std::string&) {
      if (!sim->Model().MatchOver() && groundBalls_ + static_cast<long long>(sim->Balls().size()) >= o_.killAfterBalls)
        std::raise(SIGKILL);
    };
  }
  json screens = json::array();
  std::string score;
  auto sides = [] {
    auto line = [](int i) {
      if (i < 0 || i >= static_cast<int>(C::TeamList.size())) return std::string("?");
      const auto& t = C::TeamList[i];
      return t.teamName + " " + std::to_string(t.currentMatchScores) + "/" + std::to_string(t.currentMatchWickets) +
             " (" + std::to_string(t.currentMatchBalls / 6) + "." + std::to_string(t.currentMatchBalls % 6) + ")";
    };
    return line(C::myTeamIndex) + " v " + line(C::opponentTeamIndex);
  };
  // The super over clears its cards as its result shows: its score is read just before.
  std::string challengeScore;
  crease::ChallengeHooks& hooks = scene.model().challenge;
  hooks.UpdateLevelId = [&challengeScore, &sides, inner = hooks.UpdateLevelId] {
    challengeScore = sides();
    inner();
  };
  hooks.ShowSuperOverResult = [&challengeScore, &sides, inner = hooks.ShowSuperOverResult](bool won) {
    if (!won) challengeScore = sides();
    inner(won);
  };
  engine::ui::UiRoot& ui = scene.ui();
  auto press = [&](const std::string& path) {
    if (o_.trace) std::cerr << "press " << path << "\n";
    engine::ui::Outcome outcome = scene.Press(path);
    if (!outcome) throw std::runtime_error("the ground refused " + path + ": " + outcome.reason);
  };
  // With --autoplay each innings is handed to the simulated overs at its first waiting ball:
  // pause, skip, accept the offer. An offer the player cannot pay for is closed and the
  // innings is played ball by ball from seeded reports.
  int offeredInnings = -1;
  int autoplayed = 0;  // innings handed to the simulated overs
  bool resultRead = false;
  // On the ground the match guards its own balls; past its end the screens must lead out
  // within a minute of frames.
  long long framesAfterEnd = 0;
  for (int steps = 0; !left; ++steps) {
    if (sim) {
      if (!sim->Outcome().error.empty()) throw std::runtime_error(sim->Outcome().error);
      if (sim->Stopped()) {
        groundBalls_ += static_cast<long long>(sim->Balls().size());
        stopReason_ = "stopped after " + std::to_string(groundBalls_) + " ball(s); the match is saved";
        if (!o_.json) out_ << "match " << played_ + 1 << ": " << sides() << "\n  " << stopReason_ << "\n";
        return false;
      }
      if (sim->Done() && ++framesAfterEnd > 3600)
        throw std::runtime_error("the match waits with nothing to press:\n" + ui.Describe());
    } else if (steps > 200000) {
      throw std::runtime_error("the match does not end");
    }
    crease::ScriptedMatch* scripted = sim ? nullptr : &scene.match().Match();
    if (autoplayMode && scripted->WaitingForBall() && offeredInnings != C::currentInnings) {
      offeredInnings = C::currentInnings;
      press("Scoreboard/Pause");
      press("PauseScreen/Skip");
      if (!scene.autoplayOffer().shown()) throw std::runtime_error("the autoplay offer did not open");
      if (Shown(ui, "AutoplayOffer/Yes")) {
        press("AutoplayOffer/Yes");
        if (scene.autoplayOffer().shown() || Shown(ui, "PauseScreen"))
          throw std::runtime_error("the autoplay offer was accepted but the innings was not simulated");
        ++autoplayed;
      } else {
        screens.push_back("autoplay: " + scene.autoplayOffer().text());
        press("AutoplayOffer/OK");
        press("PauseScreen/Resume");
      }
      continue;
    }
    if (scripted && scripted->WaitingForBall()) {
      crease::BallReportLine report = draws.Next();
      if (!scripted->Check(report).empty()) report = crease::BallReportLine{};
      std::string error = scene.match().Deliver(report);
      if (!error.empty()) throw std::runtime_error("a ball was refused: " + error);
      continue;
    }
    std::optional<std::string> next;
    if (Shown(ui, "GameOver")) {
      if (!resultRead) {
        resultRead = true;
        score = sides();
        // The result screen's three lines as one, leaving out the ones it shows empty.
        std::string headline;
        for (const char* path : {"GameOver/Headline", "GameOver/Status", "GameOver/Text"}) {
          const std::string text = LabelText(ui, path);
          if (!text.empty()) headline += (headline.empty() ? "" : " - ") + text;
        }
        screens.push_back(headline);
        screens.push_back("result: " + LabelText(ui, "GameOver/Result"));
      }
      // On the ground the screen bot reads the result and continues it.
      if (sim) {
        scene.Step();
        continue;
      }
      next = "GameOver/Continue";
    } else if (Shown(ui, "Summary")) {
      screens.push_back("summary: " + LabelText(ui, "Summary/ManOfTheMatch"));
      next = "Summary/Continue";
    } else if (Shown(ui, "Earnings")) {
      screens.push_back("earnings: " + LabelText(ui, "Earnings/Result") + ", coins +" + LabelText(ui, "Earnings/Bonus") +
                        ", XP +" + LabelText(ui, "Earnings/XPGained"));
      next = "Earnings/Continue";
      // Another quick match is wanted: the replay pays its fee again and returns to the toss.
      if (!replayed_ && C::PlayModeSelected == 0 && o_.matches > played_ + 1 && Usable(ui, "Earnings/Replay")) {
        press("Earnings/Replay");
        if (left) {
          replayed_ = true;
          continue;
        }
        screens.push_back("replay: " + LabelText(ui, "ModePopup/Message"));
        press("ModePopup/Ok");
        replayDenied_ = true;
      }
    } else if (Shown(ui, "SuperOverResult") || Shown(ui, "SuperChaseResult")) {
      const std::string page = Shown(ui, "SuperOverResult") ? "SuperOverResult" : "SuperChaseResult";
      score = challengeScore.empty() ? sides() : challengeScore;
      screens.push_back(LabelText(ui, page + "/Title") + ", " + LabelText(ui, page + "/ArcadeXP"));
      next = page + "/Ok";
    } else if (sim) {
      // Between balls the bots and the screen bot play on.
      scene.Step();
      continue;
    } else {
      // Between balls: the cards and the target screen wait for their continue.
      for (const std::string& path : ui.Usable()) {
        if (path.size() >= 9 && path.compare(path.size() - 9, 9, "/Continue") == 0) {
          next = path;
          break;
        }
      }
      if (!next) {
        throw std::runtime_error("the match waits with nothing to press:\n" + ui.Describe());
      }
    }
    press(*next);
  }
  // The last ball and everything its end wrote, up to this screen, land together.
  if (!scene.model().CommitMatchEnd())
    throw std::runtime_error("progress cannot be saved: the end of the match was not stored");
  ++played_;
  json m = {{"match", played_}, {"score", score}, {"screens", screens}, {"balances", Balances()},
            {"tournament", TournamentState()}, {"next_screen", C::screenToDisplay}};
  if (o_.autoplay) m["autoplayed_innings"] = autoplayed;
  if (sim) {
    // The balls this run played on the ground; a resumed match had played some before.
    groundBalls_ += static_cast<long long>(sim->Balls().size());
    m["ground_balls"] = sim->Balls().size();
    m["resumed"] = resumed;
  }
  if (!scene.update().tieText.empty()) m["screens"].push_back(scene.update().tieText);
  matches_.push_back(m);
  Print(m);
  return true;
}

int Campaign::Run() {
  bool entered = false;
  std::string end;
  while (true) {
    if (o_.matches >= 0 && played_ >= o_.matches) {
      end = "stopped after " + std::to_string(played_) + " match(es)";
      break;
    }
    if (LadderDone()) {
      end = "ladder complete";
      break;
    }
    // The modes key their own draws (the other sides' results, the groups) by the
    // tournament's position, so the menus' seed is the campaign's alone.
    crease::MainMenuScene menu(resources_, o_.seed);
    MenuResult r = Menus(menu, entered);
    if (r == MenuResult::Finished) {
      end = played_ > 0 ? "the mode has ended" : "nothing to play";
      break;
    }
    if (r == MenuResult::Stuck) {
      end = stopReason_.empty() ? "stuck in the menus" : stopReason_;
      if (o_.trace) std::cerr << menu.ui().Describe();
      break;
    }
    replayed_ = false;
    if (!PlayMatch(menu)) {
      end = stopReason_;
      break;
    }
    // Quick play is one match unless it was replayed from its earnings screen; the others go
    // on from the screen the match returned to.
    if (o_.mode->number == 0 && !replayed_) {
      end = replayDenied_ ? "not enough tickets" : "the mode has ended";
      break;
    }
    // A tournament that returns to the main menu is over for the player.
    if (o_.mode->number <= 3 && C::screenToDisplay == "landingPage") {
      end = "the mode has ended";
      break;
    }
  }
  if (o_.json) {
    out_ << json{{"mode", o_.mode->name}, {"matches", matches_}, {"end", end}, {"balances", Balances()},
                 {"tournament", TournamentState()}}
                .dump(2)
         << "\n";
  } else {
    out_ << "end: " << end << "\n";
  }
  return 0;
}

int RunCampaign(const apps::Args& args, std::ostream& out) {
  Options o;
  std::vector<std::string> names;
  for (const ModeChoice& m : kModes) names.push_back(m.name);
  const std::string mode = args.GetChoice("mode", "quick", names);
  for (const ModeChoice& m : kModes)
    if (mode == m.name) o.mode = &m;
  o.team = args.Get("team");
  o.overs = static_cast<int>(args.GetInt("overs", 0, 0, 50));
  if (args.Has("difficulty")) o.difficulty = args.GetChoice("difficulty", "easy", {"easy", "medium", "hard"});
  o.seed = static_cast<uint64_t>(args.GetInt("seed", 1, 0, 0x7fffffffffffffffLL));
  o.matches = args.GetInt("matches", -1, 0, 100000);
  o.json = args.Has("json");
  o.trace = args.Has("trace");
  o.killAtFirstBall = args.Has("kill-at-first-ball");
  o.killAfterBalls = args.GetInt("kill-after-balls", -1, 1, 1LL << 40);
  o.autoplay = args.Has("autoplay");
  o.stopAfterBalls = args.GetInt("stop-after-balls", -1, 0, 1LL << 40);
  o.skill = static_cast<float>(args.GetDouble("skill", 0.7, 0, 1));
  o.fromReports = args.GetChoice("player-matches", "ground", {"ground", "reports"}) == "reports";
  if (o.fromReports && (o.stopAfterBalls >= 0 || o.killAfterBalls >= 0))
    throw apps::UsageError("--stop-after-balls and --kill-after-balls count balls on the ground, not reports");

  engine::PreferenceStores stores = engine::OpenPreferenceStores(engine::paths::DataDir());
  apps::RequireSavable(stores.problem, engine::paths::DataDir());
  crease::ProgressStores::Install(stores.secure.get(), stores.plain.get());
  crease::AutoSave::SetStore(stores.secure.get());
  struct Uninstall {
    ~Uninstall() {
      crease::AutoSave::SetStore(nullptr);
      crease::ProgressStores::Install(nullptr, nullptr);
    }
  } uninstall;
  crease::LoadPlayerPrefs::LoadProgress();
  crease::LoadPlayerPrefs::InitializeGame();
  // The start-up gives back the entry fees of matches that never reached a saved ball.
  crease::LoadPlayerPrefs::CheckForRefund();
  const long long gift = args.GetInt("tickets", 0, 0, 1000000);
  if (gift > 0) crease::SavePlayerPrefs::SaveUserTickets(static_cast<int>(gift), 0, static_cast<int>(gift));
  Campaign campaign(o, *stores.secure, out);
  return campaign.Run();
}

apps::Command MakeCampaignCommand() {
  apps::Command c;
  c.name = "campaign";
  c.summary = "play a mode from the main menu to its end through the screens, as a player would";
  c.options = {
      {"mode", "M", "quick, knockout, league-india, league-pak, worldcup, superover or chase (default quick)"},
      {"team", "NAME", "the player's team, as the team selection shows it (default the remembered one)"},
      {"overs", "N", "the match length among the mode's packages (default the first)"},
      {"difficulty", "D", "easy, medium or hard (default the remembered one)"},
      {"seed", "N", "seed of the player's matches and of the toss (default 1)"},
      {"matches", "N", "stop after N matches (quick play replays its match until N); a later run continues"},
      {"tickets", "N", "give the profile N tickets first"},
      {"json", "", "print one JSON document"},
      {"trace", "", "name every press on standard error"},
      {"autoplay", "", "play the player's matches by the simulated overs instead of on the ground"},
      {"skill", "X", "the bots playing the player's side on the ground, 0 to 1 (default 0.7)"},
      {"player-matches", "HOW", "ground (default), or reports: the player's matches from seeded ball reports, "
                                "for tests of the modes' flow"},
      {"stop-after-balls", "N", "stop after N balls on the ground, leaving the match saved; a later run resumes it"},
      {"kill-at-first-ball", "", "kill the process when the next match is about to bowl (crash tests)"},
      {"kill-after-balls", "N", "kill the process once N balls on the ground are played and saved (crash tests)"},
  };
  c.run = RunCampaign;
  return c;
}

}  // namespace

CREASE_COMMAND(MakeCampaignCommand());
