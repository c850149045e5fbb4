#include "game/sim/match_ground.h"

#include <algorithm>
#include <optional>

#include "game/core/controller.h"
#include "game/ground/fielding/field_placement.h"
#include "game/online/multiplayer_deliveries.h"
#include "game/persistence/saved_match.h"

namespace crease {

using C = CONTROLLER;

void PlayerHands::Use(engine::InputSource* source) {
  if (source != source_) release_ = true;
  source_ = source;
}

bool PlayerHands::Passes(const engine::InputEvent& e) {
  using T = engine::InputEventType;
  auto has = [](const auto& list, auto v) { return std::find(list.begin(), list.end(), v) != list.end(); };
  auto drop = [](auto& list, auto v) { list.erase(std::remove(list.begin(), list.end(), v), list.end()); };
  // The interface's own presses, down to their release.
  if (e.type == T::ButtonUp && has(buttonsKept_, e.button)) {
    drop(buttonsKept_, e.button);
    return false;
  }
  if ((e.type == T::TouchMove || e.type == T::TouchEnd) && has(touchesKept_, e.touch_id)) {
    if (e.type == T::TouchEnd) drop(touchesKept_, e.touch_id);
    return false;
  }
  if (overInterface && !held_) {
    if (e.type == T::ButtonDown && overInterface(e.position)) {
      buttonsKept_.push_back(e.button);
      return false;
    }
    if (e.type == T::TouchBegin && overInterface(e.position)) {
      touchesKept_.push_back(e.touch_id);
      return false;
    }
  }
  if (!held_) return true;
  switch (e.type) {
    case T::KeyDown: return e.key == engine::Key::Escape;
    case T::KeyUp: return e.key == engine::Key::Escape || has(keysDown_, e.key);
    case T::ButtonUp: return has(buttonsDown_, e.button);
    case T::TouchEnd: return has(touchesDown_, e.touch_id);
    default: return false;
  }
}

void PlayerHands::Poll(int64_t frame, std::vector<engine::InputEvent>& out) {
  if (release_) {
    release_ = false;
    for (engine::Key k : keysDown_) out.push_back(engine::InputEvent::KeyUp(k));
    for (engine::MouseButton b : buttonsDown_) out.push_back(engine::InputEvent::ButtonUp(b, {}));
    keysDown_.clear();
    buttonsDown_.clear();
    touchesDown_.clear();
  }
  if (!source_) return;
  const size_t first = out.size();
  source_->Poll(frame, out);
  size_t kept = first;
  for (size_t i = first; i < out.size(); ++i) {
    const engine::InputEvent e = out[i];
    if (!Passes(e)) continue;
    out[kept++] = e;
    auto drop = [](auto& list, auto v) { list.erase(std::remove(list.begin(), list.end(), v), list.end()); };
    using T = engine::InputEventType;
    if (e.type == T::KeyDown) keysDown_.push_back(e.key);
    else if (e.type == T::KeyUp) drop(keysDown_, e.key);
    else if (e.type == T::ButtonDown) buttonsDown_.push_back(e.button);
    else if (e.type == T::ButtonUp) drop(buttonsDown_, e.button);
    else if (e.type == T::TouchBegin) touchesDown_.push_back(e.touch_id);
    else if (e.type == T::TouchEnd) drop(touchesDown_, e.touch_id);
  }
  out.resize(kept);
}

int ReportsPlayed() {
  int total = 0;
  for (int index : {C::myTeamIndex, C::opponentTeamIndex}) {
    const TeamInfo& t = C::TeamList.at(index);
    total += t.currentMatchBalls + t.currentMatchNoball + t.currentMatchWideBall;
  }
  return total;
}

MatchGround::MatchGround(engine::Platform& platform, GroundScene& scene, uint64_t seed, float skill,
                         GroundViewTimes times)
    : platform_(platform), scene_(scene), times_(times), seed_(seed) {
  GroundController::Setup setup;
  setup.seed = seed;
  controller_ = std::make_unique<GroundController>(scene_, platform_.Loop(), platform_.Keys(), *this, setup);
  battingBot_ = std::make_unique<BattingBot>(*controller_, platform_.Clock(), seed, skill);
  bowlingBot_ = std::make_unique<BowlingBot>(*controller_, platform_.Clock(), seed, skill);
  GroundFieldingOptions fielding;
  fielding.seed = seed;
  fielding.playModeSelected = C::PlayModeSelected;
  fielding_ = std::make_unique<GroundFielding>(platform_.Keys(), fielding);
  runningBot_ = std::make_unique<RunningBot>(*fielding_, *controller_, battingBot_.get(), skill);
  controller_->SetFielding(fielding_.get());
  platform_.Keys().SetSource(&hands_);
  // The match ends when the side batting second passes the target (or the chase is won).
  controller_->wouldCompleteMatch = [](int runs) {
    const bool chasing = C::currentInnings == 1 || C::PlayModeSelected == 5;
    if (!chasing) return false;
    const TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
    return bat.currentMatchScores + runs >= C::TargetToChase;
  };
  // The replay stands in front of the player's hands and keeps the match's answers.
  replay_ = std::make_unique<GroundReplay>(*controller_, platform_.Loop(), platform_.Keys(), fielding_.get(), seed);
  replay_->onReplayCompleted = [this] { replayCompletedDue_ = true; };
  // The redraw comes after the ball was saved: the saved match takes the new set too, so a
  // match resumed from this ball fields as the uninterrupted one does.
  replay_->onFieldRedraw = [](int set) {
    C::computerFielderChangeIndex = set;
    if (!AutoSave::ReadFile().empty()) AutoSave::SaveInGameMatch();
  };
  replay_->fieldRestriction = [] { return C::PowerPlay; };
  GroundSceneOptions sceneOptions;
  sceneOptions.seed = seed;
  sceneOptions.playModeSelected = C::PlayModeSelected;
  setUp_ = std::make_unique<GroundSceneSetup>(GroundSceneParts(*scene_.scene, fielding_->scene()), *controller_,
                                              fielding_.get(), sceneOptions);
  setUp_->onPreview = [this](const PreviewFieldMap& map) {
    if (model_) model_->UpdatePreview(map);
  };
  sceneSystem_ = platform_.Loop().AddSystem(engine::FramePhase::Late, "ground scene",
                                            [this](const engine::GameClock&) { setUp_->Frame(); });
  // The sounds hear each ball before its report goes to the model (which may bowl the next).
  sounds_ = std::make_unique<GroundSounds>(platform_.Sound(), platform_.Loop(), *controller_, fielding_.get());
  deliverySystem_ = platform_.Loop().AddSystem(engine::FramePhase::Late, "ball report",
                                               [this](const engine::GameClock&) { DeliverPending(); });
}

MatchGround::~MatchGround() {
  platform_.Loop().RemoveSystem(deliverySystem_);
  platform_.Loop().RemoveSystem(sceneSystem_);
  sounds_.reset();
  replay_.reset();
  platform_.Keys().SetSource(nullptr);
}

void MatchGround::BowlNextBall(const std::string& battingSide, const std::string& bowlingSide) {
  // In an online race the room chose the bowler and the ball; past its last ball there is
  // nothing more to bowl and the player waits for the room's table.
  std::optional<RoomBall> room;
  if (C::PlayModeSelected == 6) {
    const TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
    roomRebowls_ = bat.currentMatchBalls == roomBallIndex_ ? roomRebowls_ + 1 : 0;
    roomBallIndex_ = bat.currentMatchBalls;
    room = RoomBallFor(Multiplayer::oversData, bat.currentMatchBalls, roomRebowls_);
    if (!room || bat.currentMatchWickets >= 10) return;
    C::BowlerType = room->BowlerTypeNumber();
    C::BowlerHand = room->bowlerHand;
  }
  if (onBowl) onBowl();
  GroundController::Setup setup;
  setup.seed = seed_;
  setup.playerBats = battingSide == "user";
  setup.playerBowls = bowlingSide == "user";
  setup.difficultyMode = C::difficultyMode;
  setup.strikerID = C::StrikerIndex;
  setup.bowlerID = C::CurrentBowlerIndex;
  setup.reqRunRate = (C::currentInnings == 1 || C::PlayModeSelected == 5) ? C::ReqRunRate : 0;
  {
    const TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
    const TeamInfo& field = C::TeamList.at(C::BowlingTeamIndex);
    if (C::StrikerIndex >= 0 && C::StrikerIndex < static_cast<int>(bat.PlayerList.size()))
      setup.batsmanRating = bat.PlayerList[C::StrikerIndex].battingRating;
    if (C::CurrentBowlerIndex >= 0 && C::CurrentBowlerIndex < static_cast<int>(field.PlayerList.size()))
      setup.bowlerRating = field.PlayerList[C::CurrentBowlerIndex].bowlingRating;
    setup.oversInInnings = C::totalOvers;
    setup.oversLeft = C::totalOvers - bat.currentMatchBalls / 6;
    setup.wicketsLost = bat.currentMatchWickets;
    // The partnership's balls are part of the saved match, so a resumed match reads the same.
    if (C::StrikerIndex >= 0 && C::StrikerIndex < static_cast<int>(bat.PlayerList.size()))
      setup.newPartnership = bat.currentMatchWickets > 0 && bat.PlayerList[C::StrikerIndex].BatsmanList.currPatnerShipBalls < 12;
    setup.chasing = C::currentInnings == 1 || C::PlayModeSelected == 5;
  }
  // The field the bowling side chose: the player's bot on the cards, the computer each over;
  // the close fields only while the power play lasts.
  fielding_->SetFieldSet(PlacementFieldIndex(setup.playerBowls, setup.playerBats, C::fielderChangeIndex,
                                             C::computerFielderChangeIndex, C::PowerPlay));
  fielding_->SetPowerPlay(C::PowerPlay);
  fielding_->SetNonStriker(C::NonStrikerIndex);
  controller_->ChangeSetup(setup);
  controller_->ContinueBallCount(ReportsPlayed(), model_ ? model_->TakeBacks() : 0);
  if (person_) hands_.Use(person_);
  else if (setup.playerBats) hands_.Use(runningBot_.get());
  else if (setup.playerBowls) hands_.Use(bowlingBot_.get());
  else hands_.Use(nullptr);
  owed_ = true;
  heldBallRouted_ = false;
  askedAt_ = platform_.Clock().Time();
  controller_->SetRoomBall(room);
  // The saved match keeps the side each ball is bowled from.
  C::BowlerSide = room ? room->bowlerSide : controller_->bowlerSide;
  controller_->BowlNextBall(battingSide, bowlingSide, C::BowlerType, C::BowlerHand, C::StrikerHand);
}

void MatchGround::UsePerson(engine::InputSource* person, std::function<bool(engine::ScreenPoint)> overInterface) {
  person_ = person;
  hands_.overInterface = std::move(overInterface);
  hands_.Use(person);
}

void MatchGround::GameIsPaused(bool paused) {
  engine::GameClock& clock = platform_.Clock();
  if (paused && !pausedScale_) {
    pausedScale_ = clock.TimeScale();
    clock.SetTimeScale(0);
  } else if (!paused && pausedScale_) {
    clock.SetTimeScale(*pausedScale_);
    pausedScale_.reset();
  }
  hands_.Hold(paused);
}

void MatchGround::DeliverPending() {
  // An overstep's no-ball (or a turned-down run-out) waits for its replay: shown when replays
  // are on, skipped at once otherwise, and reported when it ends.
  if (owed_ && !pending_ && !heldBallRouted_ && controller_->BallFinished() && replay_->BallHeld()) {
    heldBallRouted_ = true;
    if (C::canShowReplay) {
      model_->GameIsOnReplay();
      replay_->ShowReplay(kReplay);
    } else {
      model_->ReplayIsNotShown();
    }
  }
  if (replayCompletedDue_) {
    replayCompletedDue_ = false;
    C::isFreeHit = false;
    model_->ReplayCompleted();
  }
  if (!pending_) return;
  const BallReport r = *pending_;
  pending_.reset();
  owed_ = false;
  // The ball's record kept beside the saved match and the ball the model saves are one commit.
  std::optional<engine::KeyValueStore::Transaction> group;
  if (engine::KeyValueStore* store = AutoSave::Store()) group.emplace(*store);
  if (onReport) onReport(r);
  // The saved match keeps the side the ball was bowled from (the player may have changed it).
  C::BowlerSide = controller_->bowlerSide;
  // The ground counts the batting side's no-balls and wides before it reports.
  TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
  const DeliveryOutcome& ball = controller_->outcome();
  const bool overstep = ball.overstep;
  if (overstep) bat.currentMatchNoball += ball.noBalls;
  else if (ball.wide && r.validBall == 0) bat.currentMatchWideBall += 1;
  model_->UpdateCurrentBall(r.validBall, r.canCountBall, r.runsScored, r.extraRun, r.batsmanID, r.isWicket,
                            r.wicketType, r.bowlerID, r.catcherID, r.batsmanOut, r.isBoundary);
  // A boundary off a no-ball or a wide ends with the ground's own boundary sequence.
  if (r.isBoundary && r.validBall == 0 && !r.isWicket) {
    model_->setReplayCompletedVariable();
    if (!overstep) model_->ReplayCompleted();
  }
  if (group && !group->Commit()) model_->SaveFailed("a ball could not be saved");
}

void MatchGround::resetNoBallVairables() {
  controller_->lineFreeHit = false;
  controller_->lastBowledBall = "lineball";
}

void MatchGround::RestartBowlerSide(const std::string& side) {
  if (side == "left" || side == "right") controller_->bowlerSide = side;
  // A match saved straight after an over-step no-ball resumes with its free hit.
  controller_->lineFreeHit = C::isFreeHitBall;
  controller_->lastBowledBall = C::isFreeHitBall ? "overstep" : "lineball";
}

void MatchGround::showPreviewCamera(bool on) { fielding_->broadcasting().showPreviewCamera(on); }

void MatchGround::PlayCelebration(const std::string& clip, bool striker) {
  celebrations.push_back(clip);
  fielding_->broadcasting().batsmanCelebration(*controller_, clip, striker);
}

void MatchGround::RemoveCelebratingBatsman() { fielding_->broadcasting().destroyCelebrationBatsman(*controller_); }


void MatchGround::ShowReplay() { replay_->ShowReplay(kReplay); }

void MatchGround::SkipOtherReplay() {
  // The stumping and third-umpire replays end through the ground's replay when it runs them.
  if (replay_->replayMode()) replay_->SkipReplay();
  else Soon([this] { model_->ReplayCompleted(); });
}

void MatchGround::WalkOutgoingBatsman() { Later(times_.walkOut, [this] { model_->OutgoingWalkEnded(); }); }

void MatchGround::WalkIncomingBatsman() { Later(times_.walkIn, [this] { model_->IncomingWalkEnded(); }); }

void MatchGround::StartIntro() { Later(times_.intro, [this] { model_->IntroEnded(); }); }

}  // namespace crease
