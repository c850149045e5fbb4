// The match around the balls: scene start, new and resumed matches, display names, the views
// between balls (animations, replays, batsman walks), pausing and quitting.
#include <algorithm>
#include <cctype>
#include <optional>

#include "game/core/controller.h"
#include "game/match/game_model.h"
#include "game/persistence/saved_match.h"

namespace crease {

using C = CONTROLLER;

namespace {
// Carries the match from scene start through the pauses between deliveries. StartScene begins a
// new match or resumes a saved one, with its writes in one commit. After a ball, control runs from
// the animation to the replay and then, after a wicket, through the outgoing and incoming walks,
// until CheckForOverComplete takes the match on. Two shared values steer this: action tells which
// view or walk is waiting, and skipStatus tells which replay can be skipped; the continue gesture
// and pausing read them too. Most steps clear their state before moving on, so a repeated signal
// has no effect.
constexpr uint64_t kDrawBowlerType = 3;

// The order matters: LoadCounters pairs the first eleven names with its fields by position. The
// last name has no field there and is only deleted, so a new counter has to go in before it and at
// the same place in both lists.
const char* const kCounterNames[] = {
    "CounterFour",         "CounterSix",         "CounterMaiden",        "CounterDot",
    "CounterWicketBowled", "CounterWicketCatch", "CounterWicketOthers",  "CounterFifty",
    "CounterCentury",      "CounterPerOversPlayed", "CounterOppSix",     "CounterPlayerDuckOut"};
const char* const kOfferMarkers[] = {"3wides", "duckout", "firstwicket", "lastball", "lastwicket", "aifirstsix"};

std::string Upper(std::string text) {
  // toupper needs a value in the unsigned char range; a plain char above 127 may be negative.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Raises the first letter and lowers the rest, so "SMITH" becomes "Smith".
std::string TitlePiece(const std::string& piece) {
  std::string out = piece;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 0x80) continue;  // bytes of non-ASCII letters stay as they are
    out[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return out;
}
}  // namespace

GameModel::GameModel(GroundInterface& ground, MatchScreens& screens, MatchClock& clock,
                     engine::KeyValueStore& store, engine::AdService* ads)
    : ground(ground), screens(screens), clock(clock), store(store), ads(ads) {}

// Looked up on every call, so the result follows BattingTeamIndex when the sides change over; an
// index outside TeamList throws.
TeamInfo& GameModel::Batting() const { return C::TeamList.at(C::BattingTeamIndex); }
TeamInfo& GameModel::Bowling() const { return C::TeamList.at(C::BowlingTeamIndex); }
bool GameModel::MyTeamBats() const { return C::BattingTeamIndex == C::myTeamIndex; }
bool GameModel::MyTeamBowls() const { return C::BowlingTeamIndex == C::myTeamIndex; }

std::string GameModel::ModeKey(const char* name) const {
  // The mode number goes in front, so in mode 4 "MatchSeed" becomes "4MatchSeed" and the modes
  // keep separate values.
  return std::to_string(C::PlayModeSelected) + name;
}

// A match end still held when the model goes away is committed here; if it was committed before,
// this does nothing.
GameModel::~GameModel() { CommitMatchEnd(); }

void GameModel::HoldMatchEnd() {
  // Opened inside the ball's own transaction, the group keeps it from committing alone.
  if (holdMatchEnd && matchOver && !matchEnd_) matchEnd_.emplace(store);
}

// True also means that nothing was held. The group is dropped whether or not the commit worked, so
// a second call does not try again.
bool GameModel::CommitMatchEnd() {
  if (!matchEnd_) return true;
  const bool kept = matchEnd_->Commit();
  matchEnd_.reset();
  if (!kept && saveError.empty()) saveError = "the end of the match could not be saved";
  return kept;
}

// Every store write is a committed transaction; a value that did not change is not rewritten.
void GameModel::StoreInt(const std::string& key, int64_t value) {
  // Comparing with an optional keeps a missing key apart from a stored 0, so the first 0 is still
  // written.
  if (store.GetInt(key) == std::optional<int64_t>(value)) return;
  store.SetInt(key, value);
}

void GameModel::BumpCounter(int& counter, const char* name) {
  // Simulated overs earn no performance rewards.
  if (C::isAutoplay) return;
  // The field and its stored copy rise together, so LoadCounters finds the same number after a
  // resume.
  counter += 1;
  StoreInt(ModeKey(name), counter);
}

// The draw depends on the seed, the purpose and the position in the match, not on how many draws
// came before, so asking again at the same position gives the same result. With 7 legal balls, 1
// no-ball and 2 wides, deliveries is 10; it sets apart positions that share the same legal ball
// count.
engine::Random GameModel::DrawFor(uint64_t purpose, uint64_t extra) const {
  const TeamInfo& bat = Batting();
  uint64_t deliveries = static_cast<uint64_t>(bat.currentMatchBalls + bat.currentMatchNoball + bat.currentMatchWideBall);
  return engine::Random::Stream(seed, {purpose, static_cast<uint64_t>(C::currentInnings),
                                       static_cast<uint64_t>(bat.currentMatchBalls), deliveries, extra});
}

// --- Scene start ---------------------------------------------------------------------------

bool GameModel::StartScene(uint64_t newMatchSeed) {
  // The start's writes (the counters cleared, the seed) are one commit.
  engine::KeyValueStore::Transaction start(store);
  const bool started = BeginScene(newMatchSeed);
  // Committed even when BeginScene returns false; the caller still gets that result.
  if (!start.Commit() && saveError.empty()) saveError = "the match's start could not be saved";
  return started;
}

bool GameModel::BeginScene(uint64_t newMatchSeed) {
  skipStatus.clear();
  screens.HideReplayCaption();
  C::gameCompleted = false;
  // A simulation never outlives its scene.
  C::isAutoplay = C::isFromAutoPlay = false;
  matchOver = false;
  targetScreenShown = false;
  // Has to come before ContinueGame, which would otherwise have its loaded scores wiped.
  if (C::PlayModeSelected != 6) ResetPlayerScores();
  screens.HideSecondChance();
  clock.SetTimeScale(1.0f);
  // Without a stored value the streak already in memory is kept.
  C::continousSixes = static_cast<int>(store.GetInt("contsix", C::continousSixes));
  C::continousWickets = static_cast<int>(store.GetInt("contwik", C::continousWickets));
  C::continousBoundaries = static_cast<int>(store.GetInt("contfour", C::continousBoundaries));
  // Read for both kinds of start: a resumed match goes on counting from these values, while
  // NewGame clears them again through DeleteMatchKeys.
  LoadCounters();
  if (!C::GameStartsFromSave) {
    seed = newMatchSeed;
    NewGame();
  } else if (!ContinueGame()) {
    return false;
  }
  if (store.HasKey("tstatus")) C::tournamentStatus = store.GetString("tstatus", C::tournamentStatus);
  return true;
}

void GameModel::LoadCounters() {
  int* fields[] = {&CounterFour,         &CounterSix,         &CounterMaiden,       &CounterDot,
                   &CounterWicketBowled, &CounterWicketCatch, &CounterWicketOthers, &CounterFifty,
                   &CounterCentury,      &CounterPerOversPlayed, &CounterOppSix};
  for (size_t i = 0; i < std::size(fields); ++i) {
    *fields[i] = static_cast<int>(store.GetInt(ModeKey(kCounterNames[i]), 0));
  }
}

// Clears the stored keys and the fields together. If a field kept its value, the next BumpCounter
// would write the old match's count plus one.
void GameModel::DeleteMatchKeys() {
  for (const char* name : kCounterNames) store.DeleteKey(ModeKey(name));
  for (const char* marker : kOfferMarkers) store.DeleteKey(ModeKey(marker));
  store.DeleteKey(ModeKey("TakeBacks"));
  takeBacks = 0;
  CounterFour = CounterSix = CounterOppSix = CounterDot = CounterMaiden = 0;
  CounterWicketBowled = CounterWicketCatch = CounterWicketOthers = 0;
  CounterFifty = CounterCentury = CounterPerOversPlayed = 0;
}

void GameModel::ResetPlayerScores() {
  for (int index : {C::myTeamIndex, C::opponentTeamIndex}) {
    TeamInfo& team = C::TeamList.at(index);
    team.currentMatchScores = team.currentMatchBalls = team.currentMatchWickets = 0;
    team.currentMatchExtras = team.currentMatchLbs = team.currentMatchbyes = 0;
    team.currentMatchNoball = team.currentMatchWideBall = 0;
    for (PlayerInfo& p : team.PlayerList) {
      // IncreaseConfidenceLevel moves ConfidenceVal during play, so each match starts again from
      // the player's own ConfidenceLevel.
      p.ConfidenceVal = p.ConfidenceLevel;
      p.reachedHalfCentury = p.reachedCentury = false;
      BatsmenInfo& b = p.BatsmanList;
      b.Status.clear();
      b.RunsScored = b.BallsPlayed = b.Fours = b.Sixes = b.FOW = 0;
      BowlerInfo& w = p.BowlerList;
      w.RunsGiven = w.BallsBowled = w.Maiden = w.Wicket = w.maxBallInMatch = w.WicketsInBallCount = 0;
    }
  }
}

void GameModel::NewGame() {
  if (C::PlayModeSelected == 4) {
    StoreInt("SOMyTeamIndex", C::myTeamIndex);
    StoreInt("SOOppTeamIndex", C::opponentTeamIndex);
  }
  // MatchSeed is not among the deleted keys; the line that stores the seed overwrites the previous
  // one.
  DeleteMatchKeys();
  C::isAutoPlayed = false;
  // The seed of the match's draws is kept beside the saved match so a resume draws the same.
  StoreInt(ModeKey("MatchSeed"), static_cast<int64_t>(seed));
  FormatNames();
  TrimLastSpaces();
  StartGame();
}

bool GameModel::ContinueGame() {
  // The limits are set before loading: mode 4 has one over and two wickets, the other modes ten
  // wickets.
  if (C::PlayModeSelected == 4) {
    C::totalOvers = 1;
    C::totalWickets = 2;
  } else {
    C::totalWickets = 10;
  }
  // The entry keeps only the shortened display names; where a saved name is the display form
  // of the squad's own name, the squad's name is formatted again, so the scoreboard names of a
  // resumed match are those the match began with.
  std::vector<std::vector<std::string>> squadNames;
  // Copied before LoadGame, which replaces the names in TeamList.
  for (const TeamInfo& team : C::TeamList) {
    squadNames.emplace_back();
    for (const PlayerInfo& p : team.PlayerList) squadNames.back().push_back(p.PlayerName);
  }
  if (!AutoSave::LoadGame()) return false;
  // The seed must be back before RestartGame, so that draws made from there on agree with those of
  // the original match.
  seed = static_cast<uint64_t>(store.GetInt(ModeKey("MatchSeed"), 0));
  takeBacks = static_cast<int>(store.GetInt(ModeKey("TakeBacks"), 0));
  for (size_t t = 0; t < C::TeamList.size(); ++t) {
    auto& players = C::TeamList[t].PlayerList;
    for (size_t i = 0; i < players.size() && i < squadNames[t].size(); ++i) {
      // The saved names had trailing blanks removed by TrimLastSpaces, so this one is trimmed too
      // before the comparison. "alexander b smith" is cut to "Alexander B " with a blank at the
      // end and matches only without it.
      std::string display = FormattedName(squadNames[t][i]).first;
      while (!display.empty() && display.back() == ' ') display.pop_back();
      // A saved name that differs from the squad's display form is left as it was saved.
      if (players[i].PlayerName == display) players[i].PlayerName = squadNames[t][i];
    }
  }
  FormatNames();
  TrimLastSpaces();
  RestartGame();
  return true;
}

// Returns the display name and the scoreboard name, each cut to 12 bytes. "john paul smith" gives
// "John Paul Sm" and "J P Smith": the scoreboard keeps initials and the last piece in full.
std::pair<std::string, std::string> GameModel::FormattedName(const std::string& name) {
  std::vector<std::string> split;
  size_t start = 0;
  while (true) {
    size_t blank = name.find(' ', start);
    split.push_back(name.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  std::string display, scoreboard;
  for (size_t i = 0; i < split.size(); ++i) {
    // Two blanks in a row leave an empty piece, which would otherwise add a stray blank.
    if (split[i].empty()) continue;
    std::string piece = TitlePiece(split[i]);
    bool last = i + 1 == split.size();
    display += piece;
    if (!last) display += ' ';
    if (last) scoreboard += piece;
    else scoreboard += piece.substr(0, 1) + " ";
  }
  return {display.substr(0, 12), scoreboard.substr(0, 12)};
}

// Replaces the full name with the cut one, so a second run works from less: "John Paul Sm" would
// give the scoreboard name "J P Sm". That is why ContinueGame puts the squad's names back first.
void GameModel::FormatNames() {
  for (int index : {C::myTeamIndex, C::opponentTeamIndex}) {
    for (PlayerInfo& p : C::TeamList.at(index).PlayerList) {
      auto [display, scoreboard] = FormattedName(p.PlayerName);
      p.PlayerName = display;
      p.ScoreboardName = scoreboard;
    }
  }
}

// The cut at 12 can fall just after a blank and leave it at the end of the display name.
void GameModel::TrimLastSpaces() {
  for (int index : {C::myTeamIndex, C::opponentTeamIndex}) {
    for (PlayerInfo& p : C::TeamList.at(index).PlayerList) {
      while (!p.PlayerName.empty() && p.PlayerName.back() == ' ') p.PlayerName.pop_back();
    }
  }
}

void GameModel::SetGameDatas() {
  const PlayerInfo& striker = Batting().PlayerList.at(C::StrikerIndex);
  const PlayerInfo& bowler = Bowling().PlayerList.at(C::CurrentBowlerIndex);
  // Any other value leaves the hand that was set before.
  if (striker.BatsmanList.BattingHand == "L") C::StrikerHand = "left";
  else if (striker.BatsmanList.BattingHand == "R") C::StrikerHand = "right";
  if (bowler.BowlerList.BowlingHand == "L") C::BowlerHand = "left";
  else if (bowler.BowlerList.BowlingHand == "R") C::BowlerHand = "right";
  if (C::PlayModeSelected == 4) {
    engine::Random draw = DrawFor(kDrawBowlerType);
    // In mode 4 an odd level draws type 1 or 2 and an even level has type 0. The draw comes from
    // DrawFor, so a resume at the same ball gets the same type.
    C::BowlerType = (C::LevelId % 2 == 1) ? draw.RangeInclusive(1, 2) : 0;
  } else if (C::PlayModeSelected == 5) {
    engine::Random draw = DrawFor(kDrawBowlerType);
    C::BowlerType = draw.RangeInclusive(0, 2);
  } else {
    const std::string& rank = bowler.BowlerList.bowlingRank;
    // The digit test keeps stoi from throwing on an empty or non-numeric rank: "2" gives 2, while
    // "" gives 0.
    C::BowlerType = (!rank.empty() && std::isdigit(static_cast<unsigned char>(rank[0]))) ? std::stoi(rank) : 0;
  }
}

// --- After a ball's presentation ------------------------------------------------------------

void GameModel::AnimationCompleted() {
  // With animations off, as in simulated overs, nothing is continued from here.
  if (!canShowAnimation) return;
  ReplayCompletedCalledFromMe = true;
  // State 5 goes past the replay even when replays are on.
  if (stateVar == 5 && C::canShowReplay) {
    stateVar = -1;
    ReplayIsNotShown();
  } else if (C::canShowReplay) {
    GameIsOnReplay();
    ground.ShowReplay();
  } else {
    ReplayIsNotShown();
  }
}

void GameModel::ReplayCompleted() {
  screens.ShowSkipButton(false);
  screens.HideReplayCaption();
  skipStatus.clear();
  C::ReplayShowing = false;
  screens.HideScoreboard(true);
  ground.showPreviewCamera(false);
  // The flag is good for one replay. It is copied and cleared before the branches, so that what
  // they start can set it afresh.
  bool fromMe = ReplayCompletedCalledFromMe;
  ReplayCompletedCalledFromMe = false;
  // A wicket goes through the two walks first, and these call CheckForOverComplete at their end.
  if (IsWicketBall) {
    StartBatsmanSequence();
  } else if (fromMe && !C::isJokerCall && !C::isFreeHit) {
    CheckForOverComplete();
  }
}

void GameModel::StartBatsmanSequence() {
  CanPauseGame = false;
  // Copied into the timer, so the walk shows this batsman even if the field changes during the
  // fade.
  int out = batsmanOutIndex;
  clock.After(fadeTime, [this, out] {
    screens.ShowBatsmanInfo(out);
    screens.HideScoreboard(true);
    // Set before the walk starts, because OutgoingWalkEnded ignores a call in any other state.
    action = 3;
    ground.WalkOutgoingBatsman();
  });
}

void GameModel::OutgoingWalkEnded() {
  // ContinueGesture can end the walk early as well. Clearing action makes a later call for the
  // same walk return here, so the next batsman is not sent in twice.
  if (action != 3) return;
  action = -1;
  clock.After(fadeTime, [this] {
    screens.HideBatsmanCards();
    screens.UpdateScoreCard();
    screens.RecordWicketOnCard();
    screens.RefreshCards();
    // When the innings is over no new batsman walks in, and the flow goes straight to the over
    // check.
    if (CheckForAllOut() || CheckForInningsComplete()) {
      ground.CompleteIntro();
      CheckForOverComplete();
      return;
    }
    Batting().PlayerList.at(NewBatsmanIndex).BatsmanList.Status = "not out";
    screens.ShowBatsmanRecord(NewBatsmanIndex);
    clock.After(fadeTime, [this] {
      action = 2;
      ground.WalkIncomingBatsman();
    });
  });
}

void GameModel::IncomingWalkEnded() {
  // The same guard as for the outgoing walk: only the first call goes on to the over check, where
  // play resumes after a wicket.
  if (action != 2) return;
  action = -1;
  clock.After(fadeTime, [this] {
    screens.HideBatsmanCards();
    ground.showPreviewCamera(false);
    ground.CompleteIntro();
    CheckForOverComplete();
  });
}

void GameModel::ContinueGesture() {
  // The tests run in order of precedence: a paused match ignores the gesture, a running replay
  // takes it next, and only then does it go to the waiting view.
  if (isGamePaused) return;
  if (C::ReplayShowing) {
    SkipReplay();
    return;
  }
  // Covers a stumping replay while ReplayShowing is off; otherwise the branch above has already
  // handled it.
  if (skipStatus == "stumpingReplay") {
    ground.SkipStumpingReplay();
    return;
  }
  switch (action) {
    case 0: BattingCardContinue(); break;
    case 1: BowlingCardContinue(); break;
    case 2: IncomingWalkEnded(); break;
    case 3: OutgoingWalkEnded(); break;
    // The gesture only brings the game clock back to normal speed and leaves action as it is.
    case 5: clock.SetTimeScale(1.0f); break;
    case 10: action = -1; break;
    case -20: IntroEnded(); break;
    default: break;
  }
}

// --- Replay caption and skipping ------------------------------------------------------------

void GameModel::GameIsOnReplay() {
  CanPauseGame = false;
  C::ReplayShowing = true;
  screens.HideScoreboard(true);
  screens.HidePauseScreen();
  screens.ShowReplayCaption("Action Replay", false);
  screens.ShowSkipButton(true);
  skipStatus = "replay";
  // Both times start together: one paces the blinking in UpdateReplayCaption, the other its
  // two-second mark.
  timeOutTextBlinkTime = ReplayStartTime = clock.GameTime();
  blinkStatus = 0;
}

void GameModel::GameIsOnThirdUmpireRunoutReplay() {
  CanPauseGame = false;
  C::ReplayShowing = true;
  screens.HideScoreboard(true);
  screens.HidePauseScreen();
  screens.ShowReplayCaption("3rd Umpire Replay", false);
  screens.ShowSkipButton(true);
  // This value selects both the ground's skip call in SkipReplay and the caption text in
  // UpdateReplayCaption.
  skipStatus = "thirdUmpireRunoutReplay";
}

void GameModel::GameIsOnStumpingReplay() {
  C::ReplayShowing = true;
  screens.HideScoreboard(true);
  CanPauseGame = false;
  screens.ShowReplayCaption("3rd Umpire Replay", false);
  screens.ShowSkipButton(true);
  skipStatus = "stumpingReplay";
}

void GameModel::GameIsNotOnStumpingReplay() { screens.HideReplayCaption(); }

// Takes the place of a replay by setting the state of a running one and skipping it at once.
// Without the status SkipReplay would do nothing and the flow would stop here.
void GameModel::ReplayIsNotShown() {
  skipStatus = "replay";
  C::ReplayShowing = true;
  SkipReplay();
}

// With any other status, including the cleared one, nothing is skipped.
void GameModel::SkipReplay() {
  if (skipStatus == "replay") ground.SkipReplay();
  else if (skipStatus == "stumpingReplay") ground.SkipStumpingReplay();
  else if (skipStatus == "thirdUmpireRunoutReplay") ground.SkipThirdUmpireRunoutReplay();
}

void GameModel::UpdateReplayCaption() {
  if (!C::ReplayShowing && skipStatus != "stumpingReplay") return;
  float now = clock.GameTime();
  bool third = skipStatus == "stumpingReplay" || skipStatus == "thirdUmpireRunoutReplay";
  std::string caption = third ? "3rd Umpire Replay" : "Action Replay";
  // The state flips about every quarter of a second of game time, so a full blink takes about half
  // a second, and it stands still while the clock is stopped.
  if (now - timeOutTextBlinkTime > 0.25f) {
    timeOutTextBlinkTime = now;
    blinkStatus = blinkStatus == 0 ? 1 : 0;
    screens.ShowReplayCaption(caption, blinkStatus == 1);
  }
  if (ReplayStartTime > 0 && now - ReplayStartTime > 2.0f) {
    // The value -1 fails the test above, so this happens once per replay.
    ReplayStartTime = -1;
    screens.ShowReplayCaption(caption, blinkStatus == 1);
  }
}

// --- Pause and quit -------------------------------------------------------------------------

void GameModel::GamePaused(bool paused) {
  if (C::PlayModeSelected == 6) return;
  if (paused) {
    CanResumeGame = true;
    CanPauseGame = false;
    screens.HideBatsmanCards();
    screens.HideScoreboard(true);
    const TeamInfo& bat = Batting();
    std::string abbrev = Upper(bat.abbrevation);
    std::string scoreLine = abbrev + " " + ScoreStr + " IN " + OversStr + " OVERS";
    std::string needLine;
    if (C::currentInnings == 1) {
      // With a target of 50, a score of 30, five overs and 12 balls bowled, the line says 20 are
      // needed from 5 * 6 - 12 = 18 balls.
      needLine = abbrev + " NEED " + std::to_string(C::TargetToChase - bat.currentMatchScores) + "  FROM " +
                 std::to_string(C::Overs.at(C::oversSelectedIndex) * 6 - bat.currentMatchBalls) + " BALLS";
    }
    screens.ShowPauseScreen(scoreLine, needLine);
    screens.HidePause(true);
    isGamePaused = true;
    ground.GameIsPaused(true);
    return;
  }
  isGamePaused = false;
  screens.HidePauseScreen();
  ground.GameIsPaused(false);
  // After quitting the pause is lifted, but the pause button and the views stay away.
  if (gameQuit) return;
  CanPauseGame = true;
  // Pausing hid the batsman cards and the scoreboard, so the one that belongs to the current step
  // is brought back: the incoming batsman for 2, the outgoing one for 3.
  switch (action) {
    case 2: screens.ShowBatsmanRecord(NewBatsmanIndex); break;
    case 3: screens.ShowBatsmanInfo(batsmanOutIndex); break;
    case -1: case 4: case 5: case 6: screens.HideScoreboard(false); break;
    default: break;
  }
}

void GameModel::OnApplicationPause(bool toBackground) {
  if (C::PlayModeSelected == 6 || !toBackground) return;
  // The app going to the background pauses only where the player could pause too. Coming back does
  // not resume by itself, since that call has already returned above.
  if (action == 10 || !CanPauseGame || C::SceneIsLoading || C::ReplayShowing || isGamePaused) return;
  GamePaused(true);
}

void GameModel::GameQuitted() {
  // Ball reports and resuming test this flag, so a report that arrives late changes no score.
  gameQuit = true;
  C::isQuit = true;
  ground.GameIsPaused(false);
  ground.SetFieldRestriction(true);
  // Also keeps OnApplicationPause from pausing a match that is being left.
  C::SceneIsLoading = true;
}

}  // namespace crease
