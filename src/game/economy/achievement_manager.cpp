/*
 * Draws the achievement, kit and XP-milestone rows from the secure store and pays their rewards in
 * coins. The store is the shared state: the Validate methods read it into labels and buttons, and
 * a claim pays, changes the stored progress and validates again so that the panel follows.
 * Achievement and milestone claims read their amount back from the Coins labels, so those must be
 * filled before a claim. Claim marks and kit resets also pass through the synchronizer, which
 * updates the server records.
 */
#include "game/economy/achievement_manager.h"

#include <algorithm>
#include <cctype>

#include "game/core/controller.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using namespace engine::ui;
using C = CONTROLLER;

namespace {
std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}
engine::KeyValueStore& Secure() { return ProgressStores::Secure(); }
int Stored(const std::string& key, int fallback) { return ReadInt(Secure(), key, fallback); }
}  // namespace

AchievementManager::AchievementManager(UiRoot& ui, EconomyServices& services,
                                       AchievementsSyncronizer& sync)
    : services_(services),
      sync_(sync),
      table_(ProgressStores::Secure(), services.random, sync),
      panel_(ui.Add<Panel>("Achievements")) {
  if (AchievementTable::AchievementName.empty()) AchievementTable::InitAchievementValues();
  if (KitTable::KitName.empty()) KitTable::InitKitValues();
  panel_.SetVisible(false);
  panel_.Add<Label>("XP");
  panel_.Add<Label>("Coins");
  panel_.Add<Label>("Reward");
  // The button handlers hold this, so the manager must stay at its address for as long as its
  // buttons can be pressed.
  panel_.Add<Button>("Close").SetHandler([this] { Close(); });
  for (int index = 1; index <= kAchievementCount; ++index) {
    Panel& card = panel_.Add<Panel>("Ach" + std::to_string(index));
    for (const char* name : {"Title", "Text", "Level", "Progress", "Cap", "Coins"})
      card.Add<Label>(name);
    card.Add<Image>("Fill");
    card.Add<Button>("Claim").SetHandler([this, index] { ClaimAchievement(index); });
  }
  for (int index = 1; index <= kKitCount; ++index) {
    Panel& card = panel_.Add<Panel>("Kit" + std::to_string(index));
    card.Add<Label>("Title");
    card.Add<Label>("Progress");
    card.Add<Image>("Fill");
    card.Add<Panel>("ClaimPanel").Add<Button>("Claim").SetHandler([this, index] {
      ClaimKit(index);
    });
  }
  Panel& row = panel_.Add<Panel>("XPMilestone");
  for (const char* name : {"Amount", "Coins", "Tokens"}) row.Add<Label>(name);
  row.Add<Button>("Claim").SetHandler([this] { ClaimXPMilestone(); });
}

// The milestone index is settled before ValidateXPMilestones picks the row from it, and the panel
// is shown last, once its labels hold current values.
void AchievementManager::ShowMe() {
  C::pageName = "achievements";
  ValidateAchievements();
  ValidateKits();
  SetXPMilestoneIndex();
  ValidateXPMilestones();
  ResetDetails();
  panel_.SetVisible(true);
}

void AchievementManager::Close() {
  panel_.SetVisible(false);
  C::pageName = "landingPage";
}

void AchievementManager::ValidateAchievements() {
  for (int index = 1; index <= kAchievementCount; ++index) {
    AchievementKeys k = AchievementKeys::For(index);
    int level = Stored(k.level, 1);
    // The cap doubles with each level, as the limit does in GoNextLevel: level 1 shifts by 0 and
    // level 3 by 2, giving four times the first limit. The clamp keeps the shift between 0 and 20
    // whatever level is stored.
    int total = kFirstLevelLimit << std::clamp(level - 1, 0, 20);
    int progress = Stored(k.count, 0);
    int diff = progress - Stored(k.claimedAt, 0);
    int coins = Stored(k.coins, 0);
    // A stored amount is kept, so reopening the screen does not draw a new reward. Only at zero is
    // one drawn: progress 7 claimed at 4 leaves 3 counts, worth 120 to 180 coins. The synced
    // records carry no coins, so progress taken from them may get its amount here.
    if (coins == 0) {
      coins = std::max(diff, 0) * services_.random.RangeInclusive(40, 60);
      WriteInt(Secure(), k.coins, coins);
    }
    Panel& card = panel_.Get<Panel>("Ach" + std::to_string(index));
    card.Get<Label>("Title").SetText(Upper(AchievementTable::AchievementName[index]));
    card.Get<Label>("Text").SetText(Upper(AchievementTable::AchievementGoal[index]));
    card.Get<Label>("Level").SetText("0" + std::to_string(level));
    card.Get<Label>("Progress").SetText(std::to_string(progress));
    card.Get<Label>("Cap").SetText(std::to_string(total));
    card.Get<Image>("Fill").SetFill(static_cast<float>(progress) / static_cast<float>(total));
    card.Get<Label>("Coins").SetText(std::to_string(coins));
    Button& claim = card.Get<Button>("Claim");
    claim.SetInteractable(diff > 0);
    card.SetColour(diff > 0 ? "enabled" : "disabled");
  }
}

void AchievementManager::ValidateKits() {
  for (int index = 1; index <= kKitCount; ++index) {
    int progress = Stored(KitTable::KitName[index], 0);
    Panel& card = panel_.Get<Panel>("Kit" + std::to_string(index));
    card.Get<Label>("Title").SetText(Upper(KitTable::KitName[index]));
    card.Get<Label>("Progress").SetText(std::to_string(progress));
    card.Get<Image>("Fill").SetFill(static_cast<float>(progress) / kKitClaimCount);
    bool claimable = progress >= kKitClaimCount;
    card.Get<Panel>("ClaimPanel").SetVisible(claimable);
    card.Get<Button>("ClaimPanel/Claim").SetInteractable(claimable);
  }
}

void AchievementManager::SetXPMilestoneIndex() {
  // Below the first milestone the index starts at 0; a stored one is never moved back, or a
  // reward claimed before a sign-out could be claimed again.
  if (C::XPs < SavePlayerPrefs::xpAmount[0]) {
    if (!Secure().HasKey("XPMilestoneIndex")) WriteInt(Secure(), "XPMilestoneIndex", 0);
    return;
  }
  SavePlayerPrefs::SetXPMilestoneIndex();
}

void AchievementManager::ValidateXPMilestones() {
  auto stored = ReadInt(Secure(), "XPMilestoneIndex");
  int index = stored.value_or(0);
  if (!stored) WriteInt(Secure(), "XPMilestoneIndex", 0);
  Panel& row = panel_.Get<Panel>("XPMilestone");
  Button& claim = row.Get<Button>("Claim");
  if (index < 0 || index >= static_cast<int>(SavePlayerPrefs::xpAmount.size())) {
    row.SetVisible(false);  // beyond the table: nothing shown or claimable
    claim.SetInteractable(false);
    return;
  }
  int amount = SavePlayerPrefs::xpAmount[index];
  row.SetVisible(true);
  row.Get<Label>("Amount").SetText(std::to_string(amount));
  row.Get<Label>("Coins").SetText(std::to_string(amount / 100));
  row.Get<Label>("Tokens").SetText(std::to_string(amount / 500));
  // The test is strict: XP equal to the amount does not unlock the claim. ClaimXPMilestone repeats
  // the same test.
  claim.SetInteractable(Stored(C::XPKey, 0) > amount);
}

void AchievementManager::ResetDetails() {
  panel_.Get<Label>("XP").SetText(std::to_string(Stored(C::XPKey, 0)));
  panel_.Get<Label>("Coins").SetText(std::to_string(Stored(C::CoinsKey, 0)));
}

// Pays the amount on the card; text that stoi cannot read pays 0. A level marked reachedMax moves
// on with GoNextLevel, while a partial claim only marks the counts so far as paid. Both zero the
// coins and set the claim mark to the count, so the validation that follows disables the button.
void AchievementManager::ClaimAchievement(int index) {
  Panel& card = panel_.Get<Panel>("Ach" + std::to_string(index));
  int amount = 0;
  try {
    amount = std::stoi(card.Get<Label>("Coins").text());
  } catch (...) {
  }
  SavePlayerPrefs::SaveUserCoins(amount, 0, amount);
  panel_.Get<Label>("Reward").SetText(std::to_string(amount) + " COINS");
  if (Secure().HasKey(AchievementKeys::For(index).reachedMax)) table_.GoNextLevel(index);
  else table_.ResetAmount(index);
  ValidateAchievements();
  ResetDetails();
  if (SendAchievementsAndKits) SendAchievementsAndKits();
}

// Unlike an achievement's coins, a kit's reward is drawn at the moment of the claim. The whole
// count is then cleared, so counts above kKitClaimCount do not carry over.
void AchievementManager::ClaimKit(int index) {
  int reward = services_.random.RangeInclusive(100, 300);
  SavePlayerPrefs::SaveUserCoins(reward, 0, reward);
  panel_.Get<Label>("Reward").SetText(std::to_string(reward) + " COINS");
  panel_.Get<Panel>("Kit" + std::to_string(index) + "/ClaimPanel").SetVisible(false);
  ResetKit(index);
  ResetDetails();
}

// The stored count is cleared before ValidateKits reads it, which hides the claim panel; the
// synchronizer then records the zero as an absolute count for the server.
void AchievementManager::ResetKit(int index) {
  WriteInt(Secure(), KitTable::KitName[index], 0);
  ValidateKits();
  sync_.ResetKit(index);
}

void AchievementManager::ClaimXPMilestone() {
  Panel& row = panel_.Get<Panel>("XPMilestone");
  const int index = ReadInt(Secure(), "XPMilestoneIndex", 0);
  const bool claimable = index >= 0 && index < static_cast<int>(SavePlayerPrefs::xpAmount.size()) &&
                         Stored(C::XPKey, 0) > SavePlayerPrefs::xpAmount[index];
  if (!claimable) return ValidateXPMilestones();  // a stale button pays nothing
  int amount = 0;
  try {
    amount = std::stoi(row.Get<Label>("Coins").text());
  } catch (...) {
  }
  row.SetVisible(false);
  {
    // The reward and the move to the next milestone are kept together: a torn write could
    // pay a milestone twice or move on without paying it.
    engine::KeyValueStore::Transaction group(Secure());
    SavePlayerPrefs::SaveUserCoins(amount, 0, amount);
    WriteInt(Secure(), "XPMilestoneIndex", index + 1);
    group.Commit();
  }
  // Runs after the commit, so it reads the advanced index and shows the next milestone, or keeps
  // the row hidden past the end of the table.
  ValidateXPMilestones();
  ResetDetails();
}

}  // namespace crease
