#include "game/match/bowler_choice.h"

#include <algorithm>

#include "game/core/controller.h"

namespace crease {

namespace {
// Overs of the innings being bowled (the one-over and chase modes set their own).
int InningsOvers() { return CONTROLLER::totalOvers; }
}  // namespace

int BowlerChoice::QuotaBalls() const { return static_cast<int>(InningsOvers() * 6 * 0.2); }

int BowlerChoice::BallsBowled(int position) const {
  const TeamInfo& team = CONTROLLER::TeamList.at(teamIndex_);
  return team.PlayerList.at(BowlersIndexArray.at(position)).BowlerList.BallsBowled;
}

void BowlerChoice::GetBowlersInTeam(int teamIndex) {
  teamIndex_ = teamIndex;
  BowlersIndexArray.clear();
  const TeamInfo& team = CONTROLLER::TeamList.at(teamIndex);
  for (size_t i = 0; i < team.PlayerList.size(); ++i) {
    // The wicketkeeper keeps wicket; he cannot bowl the same overs.
    if (static_cast<int>(i) == team.KeeperIndex) continue;
    if (!team.PlayerList[i].BowlerList.Style.empty()) BowlersIndexArray.push_back(static_cast<int>(i));
  }
  firstSpellOver = static_cast<int>(InningsOvers() * 0.2);
  currentBowler = -1;
  lastBowlerIndex = -1;
  previousOverBowler = -1;
  forcedPick = false;
}

int BowlerChoice::PositionOf(int playerIndex) const {
  auto it = std::find(BowlersIndexArray.begin(), BowlersIndexArray.end(), playerIndex);
  return it == BowlersIndexArray.end() ? -1 : static_cast<int>(it - BowlersIndexArray.begin());
}

void BowlerChoice::RestoreCurrentBowler(int playerIndex) {
  currentBowler = PositionOf(playerIndex);
  lastBowlerIndex = currentBowler;
  previousOverBowler = -1;
  EliminateBowlerKeeper();
}

bool BowlerChoice::CheckRemainingOvers(int position) const { return OversLeft(position) <= 0; }

bool BowlerChoice::CanBowlCurrentOver(int position) const {
  return position != lastBowlerIndex && !CheckRemainingOvers(position);
}

void BowlerChoice::OverCompleted(engine::Random& random) {
  forcedPick = false;
  noLegalPick = false;
  previousOverBowler = lastBowlerIndex;
  if (BowlersIndexArray.empty()) return;
  Pick(GetRandomBowler(random));
}

int BowlerChoice::OversLeft(int position) const {
  const int balls = QuotaBalls() - BallsBowled(position);
  return balls > 0 ? (balls + 5) / 6 : 0;
}

int BowlerChoice::OversAfterThis() const {
  const TeamInfo& batting = CONTROLLER::TeamList.at(CONTROLLER::BattingTeamIndex);
  return std::max(0, InningsOvers() - batting.currentMatchBalls / 6 - 1);
}

// Whether the overs after this one can still be bowled within the quota and without a bowler
// bowling two in a row, when `position` bowls this one. With R overs to go a bowler can take
// at most every other one, (R + 1) / 2 of them, or R / 2 for the one who has just bowled; the
// overs can be covered exactly when these capped shares add up to R.
bool BowlerChoice::KeepsPlanFeasible(int position) const {
  const int rest = OversAfterThis();
  int cover = 0;
  for (int i = 0; i < static_cast<int>(BowlersIndexArray.size()); ++i) {
    const int left = OversLeft(i) - (i == position ? 1 : 0);
    cover += std::min(left, i == position ? rest / 2 : (rest + 1) / 2);
  }
  return cover >= rest;
}

bool BowlerChoice::Legal(int position) const { return position != lastBowlerIndex && OversLeft(position) > 0; }

int BowlerChoice::GetRandomBowler(engine::Random& random) {
  const TeamInfo& batting = CONTROLLER::TeamList.at(CONTROLLER::BattingTeamIndex);
  const int completedOvers = batting.currentMatchBalls / 6;
  const int size = static_cast<int>(BowlersIndexArray.size());
  std::vector<int> planned, legal;
  for (int i = 0; i < size; ++i) {
    if (!Legal(i)) continue;
    legal.push_back(i);
    if (KeepsPlanFeasible(i)) planned.push_back(i);
  }
  noLegalPick = legal.empty();
  if (noLegalPick) {
    // Every other bowler is spent: the one with the most overs left who did not just bowl,
    // else the one who did (the card says the rules could not be kept).
    int pick = -1;
    for (int i = 0; i < size; ++i)
      if (i != lastBowlerIndex && (pick < 0 || OversLeft(i) > OversLeft(pick))) pick = i;
    return pick >= 0 ? pick : std::max(lastBowlerIndex, 0);
  }
  const std::vector<int>& choices = planned.empty() ? legal : planned;
  forcedPick = choices.size() == 1 && size > 1;
  auto allowed = [&](int i) { return std::find(choices.begin(), choices.end(), i) != choices.end(); };
  if (completedOvers < firstSpellOver) {
    // The two openers share the opening spell, end by end.
    const int opener = lastBowlerIndex == 0 ? 1 : lastBowlerIndex == 1 ? 0 : (completedOvers % 2 == 0 ? 0 : 1);
    if (allowed(opener)) return opener;
  }
  return choices[random.Range(0, static_cast<int>(choices.size()))];
}

void BowlerChoice::Pick(int position) {
  currentBowler = position;
  lastBowlerIndex = position;
  CONTROLLER::CurrentBowlerIndex = BowlersIndexArray.at(position);
  EliminateBowlerKeeper();
}

bool BowlerChoice::BowlerSelected(int position) {
  if (CONTROLLER::BowlingTeamIndex != CONTROLLER::myTeamIndex) return false;
  if (teamIndex_ != CONTROLLER::BowlingTeamIndex) return false;
  if (position < 0 || position >= static_cast<int>(BowlersIndexArray.size())) return false;
  if (position == currentBowler) return true;
  if (forcedPick) return false;
  if (!Choosable(position)) return false;
  Pick(position);
  return true;
}

bool BowlerChoice::Choosable(int position) const {
  if (position < 0 || position >= static_cast<int>(BowlersIndexArray.size())) return false;
  if (position == currentBowler) return true;
  // lastBowlerIndex already holds the proposal; the rule is about the over just bowled.
  if (position == previousOverBowler || CheckRemainingOvers(position)) return false;
  // A pick that would leave the later overs impossible to cover is refused.
  if (KeepsPlanFeasible(position)) return true;
  for (int i = 0; i < static_cast<int>(BowlersIndexArray.size()); ++i)
    if (i != previousOverBowler && !CheckRemainingOvers(i) && KeepsPlanFeasible(i)) return false;
  return true;
}

void BowlerChoice::EliminateBowlerKeeper() {
  const TeamInfo& team = CONTROLLER::TeamList.at(teamIndex_);
  CONTROLLER::FielderArray.assign(9, 0);
  size_t filled = 0;
  int last = std::min<int>(CONTROLLER::totalWickets, static_cast<int>(team.PlayerList.size()) - 1);
  for (int i = 0; i <= last && filled < 9; ++i) {
    if (i == CONTROLLER::CurrentBowlerIndex || i == CONTROLLER::wickerKeeperIndex) continue;
    CONTROLLER::FielderArray[filled++] = i;
  }
}

}  // namespace crease
