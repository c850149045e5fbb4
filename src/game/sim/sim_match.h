#pragma once
// A whole match on the simulated ground, headless: the match model and the ground's phase
// machine meet on one platform frame loop, the player's side is played by the bots (keys and
// swipes at the crease, the meters when bowling, the field and the bowler on the cards), the
// computer's side by the game's own computer, and the screens between the balls (intro,
// cards, bowler choice, target screen, banners, second-chance offers, result) are the real
// ones, continued the way a player would. The match is saved after every ball; a run can stop
// after any ball and a later run resumes it.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/platform.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_root.h"
#include "game/sim/sim_delivery.h"

namespace crease {

class GameModel;
class MatchGround;
class PersonControls;
struct PlayerHud;
class ScreenBot;
class UiMatchScreens;

// Who plays the player's side. The bots: the batting, bowling and running bots at the crease
// and the screen bot at the cards (the sim, a demo). A person: whatever the person's input
// does, through the same keys, pointer and touches, and the screens' buttons pressed on the
// UI model; nothing presses for him and a ball that waits for his meters is not a hung one.
enum class PlayerSide { Bots, Person };

struct SimOptions {
  int mode = 0;                  // 0 quick match ... 5 chase the target
  int overs = 5;                 // 2, 5, 10, 20, 30 or 50 (the chase level's length in mode 5)
  std::string myTeam, oppTeam;   // by name or abbreviation; empty: the first two teams
  std::string batFirst = "me";   // "me", "opp" or "toss"
  std::string difficulty = "medium";
  float skill = 0.7f;            // the player's bots, 0 to 1
  uint64_t seed = 1;
  bool replays = false;
  bool acceptOffers = false;     // watch the video of every second-chance offer
  int edition = 0;               // mode 2: 0 the India edition, 1 the Pakistan edition
  int level = 0;                 // mode 4: the super-over task; mode 5: the target range
  long long stopAfterBalls = -1; // stop after this many balls of this run (the match stays saved)
  bool resume = false;           // continue the saved match of the mode
  std::string assetsDir;         // empty: the shipped assets
  PlayerSide player = PlayerSide::Bots;
  // The person's keys, pointer and touches (a window's event queue, a script); read every
  // frame of the match with PlayerSide::Person, unused with the bots. It must outlive the match.
  engine::InputSource* personInput = nullptr;
};

// Thrown for options that name no team, two equal teams, a bad length, or no saved match.
struct SimSetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the mode's teams into CONTROLLER (before the match shortens the names).
void LoadSimTeams(const SimOptions& options, engine::KeyValueStore& store);
// Sets CONTROLLER up for a new match of the options, or checks the saved match for a resume.
void SetUpSimMatch(const SimOptions& options, engine::KeyValueStore& store);

struct SimBall {
  int number = 0;           // reports of the whole match, both sides, counted from 1
  std::string commentary;   // "3.2 A Bowler to B Batsman: FOUR"
  SimDelivery delivery;     // what the scorer writes down
  uint64_t hash = 0;        // the match state once the ball has been played out
};

struct SimOutcome {
  bool finished = false;       // the match reached its result
  std::vector<SimBall> balls;  // the balls of this run
  // Every delivery of the match so far, those before a resume included (empty before them
  // when the store no longer held them).
  std::vector<SimDelivery> deliveries;
  double gameSeconds = 0;
  std::string challengeResult; // modes 4 and 5: what became of the task
  std::string error;           // a ball that never reported, or a match that stopped moving
  int replays = 0;             // action replays the ground ran
  int replayDivergences = 0;   // replay steps that left their recorded ball (0 when sound)
  bool quit = false;           // the person quit the match from the pause screen (it stays saved)
};

// Progress after each ball: the reports so far and the over text of the side batting.
using SimProgress = std::function<void(int reports, const std::string& score, const std::string& overs)>;

class SimMatchPlatform;

// One match on the ground, built from the options and the store of the saved match: its own
// frame loop, ground with the fielding side, bots and screen bot (or the person's input and
// controls), and the match model on the
// real match screens. CONTROLLER holds the match set-up (SetUpSimMatch, or the menus' work)
// and AutoSave the store when it is made. Start (or resume, with options.resume), then Step
// frame by frame until Done: the match has reached its result and the result screen has been
// read (the challenges end on their own result), the run stopped after options.stopAfterBalls
// balls (the match stays saved), a ball hung, or the person quit. The screens stay up after
// Done, so a caller can go on pressing the ones that follow the result (summary, earnings) and step on.
class SimMatch {
 public:
  SimMatch(const SimOptions& options, engine::KeyValueStore& store);
  ~SimMatch();
  SimMatch(const SimMatch&) = delete;
  SimMatch& operator=(const SimMatch&) = delete;

  // Starts the new match, or the saved one with options.resume. False when the saved match
  // cannot be read (the outcome's error says so).
  bool Start();
  // One frame of the platform; until Done it also watches for a hung ball, a match that has
  // stopped moving, the end of the match and the run's ball limit.
  void Step();
  bool Done() const { return done_; }
  // The run stopped at its ball limit with the match unfinished and saved.
  bool Stopped() const { return done_ && stopped_ && !outcome_.finished && outcome_.error.empty(); }
  const SimOutcome& Outcome() const { return outcome_; }
  // Balls of this run so far: commentary and, once played out, the state hash.
  const std::vector<SimBall>& Balls() const { return outcome_.balls; }

  const SimOptions& Options() const { return options_; }
  GameModel& Model();
  engine::ui::UiRoot& Ui();
  engine::Platform& Platform();
  MatchGround& Ground();
  UiMatchScreens& Screens();
  ScreenBot& Bot();
  // The person's controls around the balls (PlayerSide::Person), else null.
  PersonControls* Person();
  // The size of the screen the person's pointer and touches are measured on (pixels; the
  // interface's canvas is scaled to it). The canvas size until a window says otherwise.
  void SetScreenSize(float width, float height);
  // What the heads-up display shows of the player's controls now (game/ground/delivery/
  // player_hud.h): the ground's view of the ball, with the person's hints around the balls.
  PlayerHud Hud() const;
  // The result has been seen: continued by the screen bot, or the person has gone on to the
  // summary.
  bool ResultSeen() const;

  // After each ball has been played out: the reports so far and the over text of the side batting.
  SimProgress progress;

 private:
  void CloseBall();
  void Finish();
  void RestoreDeliveries();
  void StoreDeliveries();

  SimOptions options_;
  engine::KeyValueStore& store_;
  std::unique_ptr<SimMatchPlatform> p_;
  SimOutcome outcome_;
  int ballsThisRun_ = 0;
  bool ballOpen_ = false;
  bool stopped_ = false;
  bool started_ = false;
  bool done_ = false;
  double lastMoveReal_ = 0;
  int64_t lastBowlFrame_ = -1;  // the frame the last ball was asked for
};

// Plays the match set up in CONTROLLER (SetUpSimMatch) on the ground. The stores must hold
// the saved match's store (AutoSave) already.
SimOutcome RunSimMatch(const SimOptions& options, engine::KeyValueStore& store,
                       const SimProgress& progress = {});

// The hash of the whole match state: both sides' records, the strike, the over, the bowler
// and the free hit. Equal states give equal hashes, whoever played them.
uint64_t MatchStateHash(int currentBall, int newBatsmanIndex, bool lineFreeHit);

// A ball not reported within this much game time is a hung ball.
inline constexpr double kBallWatchdogSeconds = 120.0;

}  // namespace crease
