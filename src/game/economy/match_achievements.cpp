/*
 * Turns the state after a ball into counted feats and short notices. SituationFromController takes
 * a snapshot, and three checks compare it with the same feats: one counts those reached, one
 * announces those nearly reached, and one allows an announcement again once the player has fallen
 * back. Two kinds of flag in the secure store hold this together: a trigger per feat and mode
 * limits counting, and a popup flag per feat limits announcements. DeleteAchievementFlags clears
 * both, which opens the feats of the current mode for another match.
 */
#include "game/economy/match_achievements.h"

#include "game/core/controller.h"

namespace crease {

using namespace engine::ui;

AchievementNotif::AchievementNotif(UiRoot& ui, engine::Scheduler* scheduler)
    : panel_(ui.Add<Panel>("AchievementNotif")),
      name_(panel_.Add<Label>("Name")),
      detail_(panel_.Add<Label>("Detail")),
      scheduler_(scheduler) {
  panel_.SetVisible(false);
}

// The pending hide task holds this, so it must be cancelled before the object goes.
AchievementNotif::~AchievementNotif() {
  if (scheduler_) scheduler_->CancelOwner(engine::OwnerKey(this));
}

void AchievementNotif::ShowFor() {
  panel_.SetVisible(true);
  if (!scheduler_) return;
  // Drops the hide task of an earlier notice, which would otherwise close the new one before its
  // kShowSeconds are over. Without a scheduler the panel stays visible.
  if (hide_) scheduler_->Cancel(hide_);
  hide_ = scheduler_->AfterReal(kShowSeconds, [this] { panel_.SetVisible(false); },
                                engine::OwnerKey(this));
}

void AchievementNotif::AlmostTherePopup(const std::string& detail, int index) {
  name_.SetText(AchievementTable::AchievementName[index]);
  detail_.SetText(detail);
  detail_.SetVisible(true);
  ShowFor();
}

void AchievementNotif::AchievedPopup(int index) {
  name_.SetText(AchievementTable::AchievementName[index]);
  detail_.SetText("");
  detail_.SetVisible(false);
  ShowFor();
}

BallSituation SituationFromController(float strikeRate1, float strikeRate2, bool noRunInOver) {
  BallSituation s;
  s.myTeamBats = CONTROLLER::BattingTeamIndex == CONTROLLER::myTeamIndex;
  s.myTeamBowls = CONTROLLER::BowlingTeamIndex == CONTROLLER::myTeamIndex;
  s.runRate = CONTROLLER::RunRate;
  s.strikeRate1 = strikeRate1;
  s.strikeRate2 = strikeRate2;
  s.boundaryStreak = CONTROLLER::continousBoundaries;
  s.sixStreak = CONTROLLER::continousSixes;
  s.wicketStreak = CONTROLLER::continousWickets;
  s.noRunInOver = noRunInOver;
  s.battingBalls = CONTROLLER::currentMatchBalls;
  s.firstBallOfOver = CONTROLLER::ballUpdate.empty() ? "" : CONTROLLER::ballUpdate[0];
  return s;
}

MatchAchievements::MatchAchievements(engine::KeyValueStore& secure,
                                     const engine::KeyValueStore& plain, engine::Random& random,
                                     AchievementsSyncronizer& sync, AchievementNotif* notif)
    : secure_(secure), plain_(plain), sync_(sync), table_(secure, random, sync), notif_(notif) {
  // The names are static and shared by all instances, so they are filled only while empty.
  if (AchievementTable::AchievementName.empty()) AchievementTable::InitAchievementValues();
}

bool MatchAchievements::SignedIn() const {
  return plain_.GetInt("prefGoogleAuthenticated", 0) == 1;
}

// Modes 4 and 5 show no notices, though feats are still counted there.
bool MatchAchievements::NoticesShown() const {
  int mode = CONTROLLER::PlayModeSelected;
  return notif_ && mode != 4 && mode != 5;
}

// Returns true when the feat was not yet achieved, contrary to what the name suggests, and sets
// the trigger in the same call. A second call for the same feat and mode returns false.
bool MatchAchievements::CheckIfAlreadyAchieved(int index) {
  std::string gate = AchievementKeys::For(index).Trigger(CONTROLLER::PlayModeSelected);
  if (secure_.GetInt(gate, 0) == 1) return false;
  secure_.SetInt(gate, 1);
  return true;
}

// Has the opposite sense to CheckIfAlreadyAchieved: the first call sets the flag and returns
// false, later ones return true until CanShowPopupAgain clears it.
bool MatchAchievements::CheckIfAlreadyShown(int index) {
  std::string flag = AchievementKeys::For(index).popup;
  if (secure_.GetInt(flag, 0) == 1) return true;
  secure_.SetInt(flag, 1);
  return false;
}

void MatchAchievements::CanShowPopupAgain(int index) {
  secure_.SetInt(AchievementKeys::For(index).popup, 0);
}

void MatchAchievements::IncrementAchievement(int index) {
  if (!SignedIn()) return;
  // The synchronizer has to be told before the table raises the local count.
  sync_.UpdateAchievement(index);
  table_.SetAchievementValues(index);
  if (NoticesShown()) notif_->AchievedPopup(index);
}

void MatchAchievements::DeleteAchievementFlags() {
  for (int i = 1; i <= kAchievementCount; ++i) {
    AchievementKeys k = AchievementKeys::For(i);
    // Clears the trigger of the selected mode only, so PlayModeSelected must already name the mode
    // to be reset.
    secure_.SetInt(k.Trigger(CONTROLLER::PlayModeSelected), 0);
    secure_.SetInt(k.popup, 0);
  }
}

void MatchAchievements::Count(int index) {
  if (CheckIfAlreadyAchieved(index)) IncrementAchievement(index);
}

// The popup flag is set even when the trigger then stops the notice, so a feat already counted is
// not looked at again until the flag is cleared.
void MatchAchievements::AlmostThere(int index) {
  if (CheckIfAlreadyShown(index)) return;
  std::string gate = AchievementKeys::For(index).Trigger(CONTROLLER::PlayModeSelected);
  if (secure_.GetInt(gate, 0) != 0) return;
  if (NoticesShown()) notif_->AlmostTherePopup(AchievementTable::AchievementDetail[index], index);
}

// Does not test the trigger itself; the caller does that first. No notice is raised.
void MatchAchievements::CountMatchWon() {
  sync_.UpdateAchievement(15);
  table_.SetAchievementValues(15);
}

void MatchAchievements::CheckForAchievementComplete(const BallSituation& s) {
  if (s.myTeamBats) {
    if (s.runRate >= 15.0f) Count(11);
    if (s.strikeRate1 >= 200 || s.strikeRate2 >= 200) Count(12);
    // Streaks are compared for equality, so a run of six boundaries counts feat 3 at the third and
    // feat 7 at the sixth. Rates use a lower bound because they can jump past it.
    if (s.boundaryStreak == 3) Count(3);
    if (s.sixStreak == 3) Count(4);
    if (s.boundaryStreak == 6) Count(7);
    if (s.sixStreak == 6) Count(8);
  }
  if (s.myTeamBowls) {
    if (s.wicketStreak == 3) Count(5);
    if (s.wicketStreak == 6) Count(6);
  }
}

void MatchAchievements::CheckForAchievementAlmostComplete(const BallSituation& s) {
  // The upper bound is excluded: a run rate of 14.9 is almost there, while 15.0 belongs to
  // CheckForAchievementComplete.
  auto within = [](float v, float lo, float hi) { return v >= lo && v < hi; };
  if (s.myTeamBats) {
    if (within(s.runRate, 13.0f, 15.0f)) AlmostThere(11);
    if (within(s.strikeRate1, 175, 200) || within(s.strikeRate2, 175, 200)) AlmostThere(12);
    if (s.boundaryStreak == 2) AlmostThere(3);
    if (s.sixStreak == 2) AlmostThere(4);
    if (s.boundaryStreak == 5) AlmostThere(7);
    if (s.sixStreak == 5) AlmostThere(8);
  }
  if (s.myTeamBowls) {
    // A remainder of 5 means one ball is left in the over, for example after 11 balls.
    if (s.noRunInOver && s.battingBalls % 6 == 5 && s.firstBallOfOver != "W") AlmostThere(9);
    if (s.wicketStreak == 2) AlmostThere(5);
    if (s.wicketStreak == 5) AlmostThere(6);
  }
}

// Clears popup flags below the lower bounds used for the announcements. A run rate that falls from
// 13.5 to 12.9 and climbs to 13.2 is announced again, while one moving between 13 and 15 is not.
void MatchAchievements::CheckIfAchievementMet(const BallSituation& s) {
  if (s.myTeamBats) {
    if (s.runRate < 13.0f) CanShowPopupAgain(11);
    if (s.strikeRate1 < 175 || s.strikeRate2 < 175) CanShowPopupAgain(12);
    if (s.boundaryStreak < 2) CanShowPopupAgain(3);
    if (s.sixStreak < 2) CanShowPopupAgain(4);
    if (s.boundaryStreak < 5) CanShowPopupAgain(7);
    if (s.sixStreak < 5) CanShowPopupAgain(8);
  }
  if (s.myTeamBowls) {
    if (s.wicketStreak < 2) CanShowPopupAgain(5);
    if (s.wicketStreak < 5) CanShowPopupAgain(6);
  }
}

}  // namespace crease
