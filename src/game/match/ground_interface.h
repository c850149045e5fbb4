#pragma once
// What the match model needs from the ground simulation. The ground bowls, fields and runs
// each delivery and ends it with one report to the model (GameModel::UpdateCurrentBall); the
// model asks it to bowl, to start overs and innings, and to skip or play replays. The real
// ground and the scripted stand-in used by the tools and tests both implement this.
#include <string>

namespace crease {

class GroundInterface {
 public:
  virtual ~GroundInterface() = default;

  // Bowls the next delivery; each side is "user" or "computer".
  virtual void BowlNextBall(const std::string& battingSide, const std::string& bowlingSide) = 0;
  virtual void NewOver() = 0;
  virtual void NewInnings() = 0;
  virtual void ResetFielders() = 0;
  // Clears the ground's no-ball and free-hit state at the end of an innings.
  virtual void resetNoBallVairables() = 0;
  virtual void showPreviewCamera(bool on) = 0;
  virtual void SetFieldRestriction(bool on) = 0;
  // Puts the bowler on the side of the wicket a resumed match was saved with.
  virtual void RestartBowlerSide(const std::string& side) = 0;
  // Clears the delivery after a ball was taken back.
  virtual void ResetAll() = 0;

  // The delivery just reported: the ground's over-step and wide flags.
  virtual bool OverStepBall() const = 0;
  virtual bool WideBall() const = 0;
  // "overstep" or "lineball": what the last delivery was, for the free hit that follows.
  virtual std::string lastBowledBall() const = 0;
  virtual void SetLastBowledBall(const std::string& kind) = 0;
  virtual void SetLineFreeHit(bool freeHit) = 0;
  // After a catch: the batsmen's crossing decides who faces next. Under the current Laws it
  // never does (the new batsman takes strike); a scorer's record of a match played under the
  // older Laws may say they crossed.
  virtual bool CatchCrossingCounts() const = 0;

  // Replays: the ground ends each with GameModel::ReplayCompleted.
  virtual void ShowReplay() = 0;
  virtual void SkipReplay() = 0;
  virtual void SkipStumpingReplay() = 0;
  virtual void SkipThirdUmpireRunoutReplay() = 0;
  // The boundary sequence of an over-step no-ball that reached the rope.
  virtual void updateBoundaryBall() = 0;

  // Milestone celebrations ("halfcentury", "century") and the removal of the celebrating
  // batsman afterwards.
  virtual void PlayCelebration(const std::string& clip, bool striker) = 0;
  virtual void RemoveCelebratingBatsman() = 0;

  // The batsman views after a wicket; each walk ends with GameModel::OutgoingWalkEnded or
  // GameModel::IncomingWalkEnded.
  virtual void WalkOutgoingBatsman() = 0;
  virtual void WalkIncomingBatsman() = 0;
  // The innings intro (ground preview); it ends with GameModel::IntroEnded.
  virtual void StartIntro() = 0;
  // The intro objects are removed and the ground's intro is marked complete.
  virtual void CompleteIntro() = 0;

  virtual void GameIsPaused(bool paused) = 0;

  // The end of the match: the ground's closing view (fielders gathering, fireworks).
  virtual void fireworksStarted() {}
};

}  // namespace crease
