/*
 * Settles a finished match and shows the result. ShowMe works out performance rewards, result,
 * base earnings and XP in that order, and pays them while alreadySavedXP is false; a later show
 * recomputes the texts but pays nothing more. The mode, stage, overs and team scores come from
 * CONTROLLER, so they must still describe the finished match. GetMatchResultCoin is a separate
 * path for tournament rewards and does not look at that flag.
 */
#include "game/economy/game_over_display.h"

#include <algorithm>

#include "engine/ui/builders.h"
#include "game/core/controller.h"
#include "game/economy/reward_tables.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

using namespace engine::ui;
using C = CONTROLLER;

GameOverDisplay::GameOverDisplay(UiRoot& ui, EconomyServices& services,
                                 MatchAchievements& achievements, KitTable& kits)
    : services_(services), achievements_(achievements), kits_(kits),
      panel_(ui.Add<Panel>("Earnings")) {
  panel_.SetVisible(false);
  for (const char* name : {"Result", "Status", "Text", "Bonus", "XPGained", "XPTarget"})
    panel_.Add<Label>(name);
  panel_.Add<Image>("XPBar");
  panel_.Add<Image>("DoubleBadge");
  panel_.Add<Image>("Cup").SetVisible(false);
  // The callbacks are tested at the press, so the scene may assign them after construction.
  AddButton(panel_, "Replay", "REPLAY", {}, [this] { if (onReplay) onReplay(); });
  AddButton(panel_, "Continue", "CONTINUE", {}, [this] { if (onContinue) onContinue(); });
  // ShowMe relies on these tables, so they are filled before the first show.
  XPTable::InitXpValues();
  CoinsTable::InitCoinValues();
  CoinSystem::GetBaseEarnings();
}

int GameOverDisplay::StageOfMode(int mode) {
  switch (mode) {
    case 1: return C::TournamentStage;
    case 2: return C::ZenithIndiaTournamentStage;
    case 3: return C::WCTournamentStage;
    default: return 0;
  }
}

void GameOverDisplay::ShowMe() {
  SavePlayerPrefs::SaveSixCount();
  // Read before SaveUserXPs below, so that the bar starts from the total held before this match.
  int startXP = C::XPs;
  int mode = C::PlayModeSelected;
  int stage = StageOfMode(mode);
  int reward = RewardMultiplier(mode, C::QPDoubleRewards);
  panel_.Get<Image>("DoubleBadge").SetVisible(reward == 2);

  // Performance rewards, coins paid at once.
  PerformanceRewards perf =
      ComputePerformance(ReadMatchCounters(ProgressStores::Secure(), mode), C::difficultyMode, reward);
  // The flag is set further down, after the base earnings, so both payments of the first show pass
  // this test.
  if (!alreadySavedXP) SavePlayerPrefs::SaveUserCoins(perf.coins, 0, perf.coins);

  // The result from the two teams' scores.
  MatchResult result = MatchResult::Tie;
  const TeamInfo* my = TeamAt(C::myTeamIndex);
  const TeamInfo* opp = TeamAt(C::opponentTeamIndex);
  if (my && opp) result = ResultOf(my->currentMatchScores, opp->currentMatchScores);

  if (!alreadySavedXP) {
    if (result == MatchResult::Win) kits_.SetKitValues(5);
    panel_.Get<Image>("Cup").SetVisible(stage == 3 && result == MatchResult::Win);
    if (achievements_.CheckIfAlreadyAchieved(15) && result == MatchResult::Win && !C::isAutoPlayed)
      achievements_.CountMatchWon();
  }

  // Texts.
  const GameOverWords words = GameOverWordsOf(mode, stage, C::ZenithIndiaLeagueMatchIndex, result);
  panel_.Get<Label>("Result").SetText(words.headline);
  panel_.Get<Label>("Status").SetText(words.status);
  panel_.Get<Label>("Text").SetText(words.text);

  // The entry is used up.
  static const char* kPaid[] = {"QPPaid", "T20Paid", "ZenithPaid", "WCPaid"};
  // The range test keeps the index inside the four names; mode 1, for example, clears "T20Paid".
  if (mode >= 0 && mode <= 3) WriteInt(ProgressStores::Secure(), kPaid[mode], 0);

  // Base earnings and XP.
  multipliers.Update(C::difficultyMode, mode, C::oversSelectedIndex);
  // An index outside the list gives 0 overs instead of reading past its end.
  int overs = C::oversSelectedIndex >= 0 && C::oversSelectedIndex < static_cast<int>(C::Overs.size())
                  ? C::Overs[C::oversSelectedIndex]
                  : 0;
  float resultXP = ResultXP(result, multipliers.difficulty, overs);
  int base = BaseEarnings(BaseEarningsKey(mode, stage, C::ZenithIndiaLeagueMatchIndex, result),
                          multipliers, reward);
  if (!alreadySavedXP) {
    SavePlayerPrefs::SaveUserCoins(base, 0, base);
    coinAmount = base + perf.coins;
    // The cast drops the fraction before the performance XP is added: 120.75 and 30 give 150. On a
    // repeated show this block is skipped, and the labels below reuse the stored amounts.
    xpGained = static_cast<int>(resultXP) + perf.xp;
    SavePlayerPrefs::SaveUserXPs(xpGained, xpGained);
    WriteInt(ProgressStores::Secure(), "weeklyXP",
             ReadInt(ProgressStores::Secure(), "weeklyXP", 0) + xpGained);
    SavePlayerPrefs::SaveWeeklyXps();
    services_.server.Sync();
    // Set last, once coins, XP and the weekly total have been saved.
    alreadySavedXP = true;
  }
  panel_.Get<Label>("Bonus").SetText(std::to_string(coinAmount));
  panel_.Get<Label>("XPGained").SetText(std::to_string(xpGained));

  // The XP bar towards the next milestone to reach (the stored milestone index is the next
  // reward to claim, which may lie behind it).
  int index = std::max(0, SavePlayerPrefs::MilestoneIndexFor(C::XPs));
  if (index >= 0 && index < static_cast<int>(SavePlayerPrefs::xpAmount.size())) {
    float target = static_cast<float>(SavePlayerPrefs::xpAmount[index]);
    // The target is a float, so the division keeps its fraction: 300 XP with 150 gained towards
    // 1000 gives 0.3 and 0.45. Only barTo is applied to the image here.
    barFrom = startXP / target;
    barTo = (startXP + xpGained) / target;
    panel_.Get<Image>("XPBar").SetFill(barTo);
    panel_.Get<Label>("XPTarget").SetText("/ " + std::to_string(SavePlayerPrefs::xpAmount[index]));
  }
  panel_.Get<Button>("Replay").SetVisible(mode == 0);
  panel_.SetVisible(true);
}

void GameOverDisplay::HideMe() { panel_.SetVisible(false); }

// Pays on each call, so a caller must call it once per result. The label is optional.
int GetMatchResultCoin(int stage, const std::string& prefix, bool won, Label* coinLabel) {
  // The tables are built in code when the game-over screen is made; a caller without one
  // must not be paid from an empty table.
  if (CoinsTable::CoinsEarned.empty()) CoinsTable::InitCoinValues();
  int overs = C::oversSelectedIndex >= 0 && C::oversSelectedIndex < static_cast<int>(C::Overs.size())
                  ? C::Overs[C::oversSelectedIndex]
                  : 0;
  int coins = TournamentResultCoins(prefix, stage, won, C::difficultyMode, overs,
                                    RewardMultiplier(C::PlayModeSelected, C::QPDoubleRewards));
  if (coinLabel) coinLabel->SetText(std::to_string(coins));
  SavePlayerPrefs::SaveUserCoins(coins, 0, coins);
  // Read after the payment, with C::Coins as the fallback when the store has no balance.
  return ReadInt(ProgressStores::Secure(), C::CoinsKey, C::Coins);
}

}  // namespace crease
