#pragma once
// The achievement checks of a running match: each achievement counts at most once per match
// of a mode (its gate), and an almost-there notice is raised once until it is re-armed. The
// match model calls these after every ball and at its milestones.
#include <string>

#include "engine/random.h"
#include "engine/store/key_value_store.h"
#include "engine/time/scheduler.h"
#include "engine/ui/ui_root.h"
#include "game/economy/achievements.h"

namespace crease {

// The notices shown during a match: the name (and the detail of an almost-there notice),
// hidden again after 4.4 s of real time.
class AchievementNotif {
 public:
  static constexpr double kShowSeconds = 4.4;
  AchievementNotif(engine::ui::UiRoot& ui, engine::Scheduler* scheduler);
  ~AchievementNotif();
  void AlmostTherePopup(const std::string& detail, int index);
  void AchievedPopup(int index);

 private:
  void ShowFor();
  engine::ui::Panel& panel_;
  engine::ui::Label& name_;
  engine::ui::Label& detail_;
  engine::Scheduler* scheduler_;
  engine::TimerHandle hide_;
};

// What the checks after a ball look at, taken from the match state.
struct BallSituation {
  bool myTeamBats = false;
  bool myTeamBowls = false;
  float runRate = 0;
  float strikeRate1 = 0, strikeRate2 = 0;  // striker and non-striker
  int boundaryStreak = 0, sixStreak = 0, wicketStreak = 0;
  // For the notice of achievement 9: no run in the over so far, the batting side's balls,
  // and the text of the over's first ball.
  bool noRunInOver = false;
  int battingBalls = 0;
  std::string firstBallOfOver;
};
// The situation as the global game state holds it, with the two strike rates given.
BallSituation SituationFromController(float strikeRate1, float strikeRate2, bool noRunInOver);

class MatchAchievements {
 public:
  // `notif` may be null (no notices, e.g. a headless tool).
  MatchAchievements(engine::KeyValueStore& secure, const engine::KeyValueStore& plain,
                    engine::Random& random, AchievementsSyncronizer& sync,
                    AchievementNotif* notif);

  // Called after every ball, in this order (never in multiplayer).
  void CheckForAchievementComplete(const BallSituation& s);
  void CheckForAchievementAlmostComplete(const BallSituation& s);
  void CheckIfAchievementMet(const BallSituation& s);

  // The gate: true (and closed) the first time in this match of the current mode.
  bool CheckIfAlreadyAchieved(int index);
  // True when the notice was already raised; otherwise raises the flag and answers false.
  bool CheckIfAlreadyShown(int index);
  void CanShowPopupAgain(int index);
  // Counts the achievement for a signed-in player, with the achieved notice.
  void IncrementAchievement(int index);
  // A new match: every gate of the current mode and every notice flag cleared.
  void DeleteAchievementFlags();

  // "Counted": through the gate, then IncrementAchievement. For the milestones the match
  // model reports itself (9, 10, 13, 14, 1, 2).
  void Count(int index);
  // The almost-there notice of a milestone (9, 13, 14, 1, 2).
  void AlmostThere(int index);
  // Achievement 15, from the earnings screen: no sign-in condition and no notice.
  void CountMatchWon();

 private:
  bool SignedIn() const;
  bool NoticesShown() const;
  engine::KeyValueStore& secure_;
  const engine::KeyValueStore& plain_;
  AchievementsSyncronizer& sync_;
  AchievementTable table_;
  AchievementNotif* notif_;
};

}  // namespace crease
