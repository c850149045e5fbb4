#pragma once
// AchievementManager: the achievements screen. Fifteen achievement cards (level, progress,
// coins waiting, claim), five kit cards (claimable at 50) and the XP-milestone row.
#include <array>

#include "engine/random.h"
#include "engine/ui/ui_root.h"
#include "game/economy/achievements.h"
#include "game/economy/economy_services.h"

namespace crease {

class AchievementManager {
 public:
  // Cards "Achievements/Ach<i>" ("Title", "Text", "Level", "Progress", "Cap", "Fill", "Coins",
  // "Claim"), "Achievements/Kit<i>" ("Title", "Progress", "Fill", "ClaimPanel/Claim"), the
  // row "Achievements/XPMilestone" ("Amount", "Coins", "Tokens", "Claim"), and the labels
  // "XP", "Coins" and "Reward".
  AchievementManager(engine::ui::UiRoot& ui, EconomyServices& services,
                     AchievementsSyncronizer& sync);
  void ShowMe();
  void Close();
  void ValidateAchievements();
  void ValidateKits();
  void ValidateXPMilestones();
  void ResetDetails();
  void ResetKit(int index);
  static void SetXPMilestoneIndex();

  // The claim buttons.
  void ClaimAchievement(int index);
  void ClaimKit(int index);
  void ClaimXPMilestone();

  // Sends the records after a claim; empty when offline tools run the screen.
  std::function<void()> SendAchievementsAndKits;

 private:
  EconomyServices& services_;
  AchievementsSyncronizer& sync_;
  AchievementTable table_;
  engine::ui::Panel& panel_;
};

}  // namespace crease
