#include "game/sim/sim_match.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "engine/paths.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "engine/state_hash.h"
#include "engine/ui/ui_root.h"
#include "game/core/controller.h"
#include "game/core/xml_reader.h"
#include "game/ground/delivery/ground_scene.h"
#include "game/ground/delivery/player_hud.h"
#include "game/match/game_model.h"
#include "game/match/ui_match_screens.h"
#include "game/modes/challenges.h"
#include "game/persistence/saved_match.h"
#include "game/presentation/toss_rules.h"
#include "game/sim/match_ground.h"
#include "game/sim/person_controls.h"
#include "game/sim/platform_match_clock.h"
#include "game/sim/screen_bot.h"
#include "game/sim/sim_delivery.h"
#include "game/sound/menu_sounds.h"
#include "game/sound/sound_settings.h"
#include "game/sound/sound_table.h"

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

uint64_t Mix(uint64_t h, uint64_t v) { return engine::HashMix(h, v); }
uint64_t MixText(uint64_t h, const std::string& s) { return Mix(h, engine::HashText(s)); }

}  // namespace

void LoadSimTeams(const SimOptions& o, engine::KeyValueStore& store) {
  if (o.mode < 0 || o.mode > 6) throw SimSetupError("the mode must be 0 to 6");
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
  } else if (o.mode == 6) {
    // An online race: the player bats the room's overs; the room ends the innings.
    if (o.overs != 2 && o.overs != 5) throw SimSetupError("a room plays 2 or 5 overs");
    C::meFirstBatting = 1;
    C::totalOvers = o.overs;
    C::totalWickets = 10;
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

// What a match on the ground is made of, in the order it is built: the platform, the ground
// scene, the screens, the ground, the match model and the screen bot.
class SimMatchPlatform {
 public:
  SimMatchPlatform(const SimOptions& o, engine::KeyValueStore& store, uint64_t groundSeed)
      : names(CaptureNames()),
        scene(GroundScene::Load(o.assetsDir.empty() ? engine::paths::AssetsDir() : o.assetsDir)),
        screens(ui, platform.Tweens()),
        clock(platform),
        ground(platform, *scene, groundSeed, o.skill),
        model(ground, screens, clock, store, RewardedAds(platform)),
        bot(platform, ui, model, groundSeed, o.acceptOffers) {
    ground.Attach(&model);
    ground.UsePreferences(&store);
    screens.Attach(model, clock);
    // The sounds the ground and the screens play, at the player's volumes.
    LoadGameSounds(platform.Sound(), o.assetsDir.empty() ? engine::paths::AssetsDir() : o.assetsDir);
    ApplySoundSettings(platform.Sound());
    AttachClickSound(ui, platform.Sound());
    if (o.player == PlayerSide::Person) {
      if (!o.personInput) throw SimSetupError("a person's match needs the person's input");
      bot.Rest();
      ground.UsePerson(o.personInput, [this](engine::ScreenPoint p) { return OverInterface(p); });
      person = std::make_unique<PersonControls>(platform, ui, model, ground);
    }
  }

  // A screen point (pixels, y up) on the interface: the canvas is scaled to the screen.
  bool OverInterface(engine::ScreenPoint p) const {
    if (screenSize.x <= 0 || screenSize.y <= 0) return false;
    const float x = p.x / screenSize.x * engine::ui::kCanvasWidth;
    const float y = (1 - p.y / screenSize.y) * engine::ui::kCanvasHeight;
    return ui.ElementAt(x, y) != nullptr;
  }

  const FullNames names;
  engine::Platform platform;
  std::unique_ptr<GroundScene> scene;
  engine::ui::UiRoot ui;
  UiMatchScreens screens;
  PlatformMatchClock clock;
  MatchGround ground;
  GameModel model;
  ScreenBot bot;
  std::unique_ptr<PersonControls> person;
  engine::ScreenPoint screenSize{engine::ui::kCanvasWidth, engine::ui::kCanvasHeight};

 private:
  // The local video service plays every video to its end.
  static engine::AdService* RewardedAds(engine::Platform& platform) {
    engine::LocalAdService& ads = platform.Services().ads;
    ads.SetDefault(engine::AdFormat::Rewarded, engine::AdBehaviour::Completes);
    return &ads;
  }
};

namespace {

std::string ClockKey(int mode) { return std::to_string(mode) + "SimClockSteps"; }
// The deliveries of the match so far, one line each, written when a run stops or is quit
// before the end, so the resumed match's document still lists every ball. (A run killed
// outright leaves none: the document of its resumed match lists the balls after it.)
std::string DeliveriesKey(int mode) { return std::to_string(mode) + "SimDeliveries"; }

uint64_t GroundSeed(const SimOptions& o, engine::KeyValueStore& store) {
  return o.resume ? static_cast<uint64_t>(store.GetInt(std::to_string(o.mode) + "MatchSeed", 0)) : o.seed;
}

constexpr const char* kUnreadable = "the saved match cannot be read";

// What the match waits on between balls without moving: a match held longer than this is
// stuck.
constexpr double kStallRealSeconds = 900;

}  // namespace

SimMatch::SimMatch(const SimOptions& options, engine::KeyValueStore& store)
    : options_(options),
      store_(store),
      p_(std::make_unique<SimMatchPlatform>(options, store, GroundSeed(options, store))) {
  // Each ball: its commentary when reported, its hash once it is played out (the next ball
  // is asked for, or the match ends).
  p_->ground.onReport = [this](const BallReport& r) {
    const GroundController& g = p_->ground.Controller();
    SimBall ball;
    ball.number = ReportsPlayed() + 1;
    ball.delivery = RecordDelivery(p_->names, r, g.outcome().overstep, g.outcome().wide, g.outcome().freeHit,
                                   g.outcome().met == "pads");
    ball.commentary = CommentaryFor(ball.delivery);
    outcome_.deliveries.push_back(ball.delivery);
    outcome_.balls.push_back(std::move(ball));
    ballOpen_ = true;
    ++ballsThisRun_;
  };
  p_->ground.onBowl = [this] {
    CloseBall();
    lastBowlFrame_ = static_cast<int64_t>(p_->platform.Frame());
    lastMoveReal_ = p_->platform.Clock().RealTime();
    p_->screens.RunUpStarted();
    if (options_.stopAfterBalls >= 0 && ballsThisRun_ >= options_.stopAfterBalls) stopped_ = true;
  };
}

SimMatch::~SimMatch() = default;

GameModel& SimMatch::Model() { return p_->model; }
engine::ui::UiRoot& SimMatch::Ui() { return p_->ui; }
engine::Platform& SimMatch::Platform() { return p_->platform; }
MatchGround& SimMatch::Ground() { return p_->ground; }
UiMatchScreens& SimMatch::Screens() { return p_->screens; }
ScreenBot& SimMatch::Bot() { return p_->bot; }
PersonControls* SimMatch::Person() { return p_->person.get(); }
void SimMatch::SetScreenSize(float width, float height) { p_->screenSize = {width, height}; }

PlayerHud SimMatch::Hud() const {
  // The calls the running side would take now (GroundFielding::PlayerRunning reads C and D).
  RunCallsView runs;
  GroundFielding& fielding = p_->ground.Fielding();
  if (fielding.ballInPlay()) {
    const Runners& runners = fielding.fielded().runners();
    runs.runOffered = fielding.fielded().fielders().canTakeRun() && !runners.runningClosed();
    runs.cancelOffered = runners.runOut();
  }
  PlayerHud hud = ReadPlayerHud(p_->ground.Controller(), runs);
  if (!p_->person) return hud;
  if (p_->model.isGamePaused) hud.hints.clear();
  for (const std::string& hint : p_->person->Hints())
    if (std::find(hud.hints.begin(), hud.hints.end(), hint) == hud.hints.end()) hud.hints.push_back(hint);
  return hud;
}

bool SimMatch::ResultSeen() const {
  if (!p_->person) return p_->bot.ResultSeen();
  const engine::ui::Element* summary = p_->ui.Find(MatchSummary::kPanel);
  return summary && summary->IsShown();
}

void SimMatch::RestoreDeliveries() {
  // Only the balls the saved match has played count; anything else is not this match's.
  const size_t played = static_cast<size_t>(ReportsPlayed());
  const std::string text = store_.GetString(DeliveriesKey(options_.mode), "");
  std::vector<SimDelivery> earlier;
  size_t start = 0;
  while (earlier.size() < played && start < text.size()) {
    const size_t nl = text.find('\n', start);
    if (nl == std::string::npos) break;
    std::optional<SimDelivery> d = DeliveryFromLine(text.substr(start, nl - start));
    if (!d) break;
    earlier.push_back(*d);
    start = nl + 1;
  }
  store_.DeleteKey(DeliveriesKey(options_.mode));
  if (earlier.size() != played) return;  // damaged or missing: the document lists this run's balls only
  outcome_.deliveries = std::move(earlier);
}

void SimMatch::StoreDeliveries() {
  std::string text;
  for (const SimDelivery& d : outcome_.deliveries) text += DeliveryLine(d) + "\n";
  store_.SetString(DeliveriesKey(options_.mode), text);
}

void SimMatch::CloseBall() {
  if (!ballOpen_) return;
  ballOpen_ = false;
  outcome_.balls.back().hash =
      MatchStateHash(p_->model.currentBall, p_->model.NewBatsmanIndex, p_->ground.Controller().lineFreeHit);
  if (progress) progress(outcome_.balls.back().number, p_->model.ScoreStr, p_->model.OversStr);
}

bool SimMatch::Start() {
  if (started_) return outcome_.error != kUnreadable;
  started_ = true;
  // The ground's timed steps compare game times, and sums of times round differently at
  // different clock readings: a resumed match first brings its clock to the reading the
  // stopped run had when it asked for the next ball, so every ball is timed alike. Only the
  // clock moves on: nothing has started yet, and playing the empty frames would cost a long
  // match's resume most of its time.
  const std::string clockKey = ClockKey(options_.mode);
  if (options_.resume) {
    const int64_t steps = store_.GetInt(clockKey, 0);
    while (static_cast<int64_t>(p_->platform.Frame()) < steps) p_->platform.Clock().Advance();
  } else {
    store_.DeleteKey(clockKey);
  }
  // The stall check counts from here, not from the clock's start: a resumed match has moved
  // its clock on already.
  lastMoveReal_ = p_->platform.Clock().RealTime();
  if (!p_->model.StartScene(options_.seed)) {
    outcome_.error = kUnreadable;
    done_ = true;
    return false;
  }
  if (options_.resume) RestoreDeliveries();
  else store_.DeleteKey(DeliveriesKey(options_.mode));
  if (stopped_) Finish();
  return true;
}

void SimMatch::Step() {
  engine::Platform& platform = p_->platform;
  platform.Step();
  if (done_ || !started_) return;
  const engine::GameClock& c = platform.Clock();
  MatchGround& ground = p_->ground;
  const int mode = options_.mode;
  const bool person = ground.PersonPlays();
  // A ball waiting for the person's meters is not a hung one, and nor is a paused one.
  if (person && (ground.WaitsForPerson() || ground.Paused())) ground.RestartBallWatch();
  if (!p_->model.SaveError().empty()) {
    // Playing on would lose every ball from here: the match stops where it was last saved.
    outcome_.error = "progress cannot be saved: " + p_->model.SaveError();
  } else if (p_->model.gameQuit) {
    outcome_.quit = true;
  } else if (ground.BallOwed() && c.Time() - ground.BallAskedAt() > kBallWatchdogSeconds) {
    outcome_.error = "seed " + std::to_string(options_.seed) + ": ball " + std::to_string(ReportsPlayed() + 1) +
                     " did not report within " + std::to_string(static_cast<int>(kBallWatchdogSeconds)) +
                     " s of game time";
  } else if (p_->model.MatchOver() && (mode == 4 || mode == 5 || ResultSeen())) {
    outcome_.finished = true;
  } else if (!person && mode != 6 && !ground.BallOwed() && c.RealTime() - lastMoveReal_ > kStallRealSeconds) {
    // (In an online race the next ball is the room's to give.)
    // A person may sit at a card as long as he likes.
    outcome_.error = "seed " + std::to_string(options_.seed) + ": the match stopped moving after ball " +
                     std::to_string(ReportsPlayed());
  } else if (!stopped_) {
    return;
  }
  Finish();
}

void SimMatch::Finish() {
  done_ = true;
  CloseBall();
  const std::string clockKey = ClockKey(options_.mode);
  // A quit match resumes from the ball it was playing: the clock as that ball was asked for.
  if (stopped_ && !p_->model.MatchOver()) store_.SetInt(clockKey, static_cast<int64_t>(p_->platform.Frame()));
  else if (outcome_.quit && lastBowlFrame_ >= 0) store_.SetInt(clockKey, lastBowlFrame_);
  else store_.DeleteKey(clockKey);
  if (!p_->model.MatchOver() && (stopped_ || outcome_.quit)) StoreDeliveries();
  outcome_.gameSeconds = p_->platform.Clock().Time();
  outcome_.replays = p_->ground.Replay().replaysShown();
  outcome_.replayDivergences = p_->ground.Replay().divergences();
}

SimOutcome RunSimMatch(const SimOptions& o, engine::KeyValueStore& store, const SimProgress& progress) {
  SimMatch sim(o, store);
  sim.progress = progress;
  GameModel& model = sim.Model();
  // The challenges end on their own result; the player's side's records are kept for the
  // cards before the match model clears them.
  std::optional<TeamInfo> challengeSide;
  std::string challengeResult;
  auto keepSide = [&] { challengeSide = C::TeamList.at(C::myTeamIndex); };
  model.challenge.CheckCurrentLevelCompleted = [] {
    return CheckCurrentLevelCompleted(C::TeamList.at(C::BattingTeamIndex).currentMatchScores);
  };
  model.challenge.UpdateLevelId = keepSide;
  model.challenge.ShowSuperOverResult = [&](bool won) {
    if (!won) keepSide();
    challengeResult = std::string(won ? "Task completed: " : "Task not completed: ") + SuperOverTaskText(C::LevelId);
  };
  model.challenge.ShowChaseResult = [&](bool won) {
    challengeResult = std::string(won ? "Target of " : "Target of ") + std::to_string(C::TargetToChase) +
                      (won ? " chased" : " not reached");
  };
  const bool started = sim.Start();
  while (started && !sim.Done()) sim.Step();
  SimOutcome out = sim.Outcome();
  out.challengeResult = challengeResult;
  if (!started) return out;
  if (challengeSide) C::TeamList.at(C::myTeamIndex) = *challengeSide;
  // The challenges are one innings of the player's side.
  if (out.finished && (o.mode == 4 || o.mode == 5)) C::meFirstBatting = 1;
  return out;
}

}  // namespace crease
