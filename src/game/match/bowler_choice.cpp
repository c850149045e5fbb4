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

bool BowlerChoice::CheckRemainingOvers(int position) const { return BallsBowled(position) >= QuotaBalls(); }

bool BowlerChoice::CanBowlCurrentOver(int position) const {
  return position != lastBowlerIndex && !CheckRemainingOvers(position);
}

void BowlerChoice::OverCompleted(engine::Random& random) {
  forcedPick = false;
  previousOverBowler = lastBowlerIndex;
  if (BowlersIndexArray.empty()) return;
  Pick(GetRandomBowler(random));
}

int BowlerChoice::GetRandomBowler(engine::Random& random) {
  const TeamInfo& batting = CONTROLLER::TeamList.at(CONTROLLER::BattingTeamIndex);
  int completedOvers = batting.currentMatchBalls / 6;
  int overNumber = completedOvers + 1;
  int size = static_cast<int>(BowlersIndexArray.size());
  int pick = 0;
  if (completedOvers < firstSpellOver) {
    if (lastBowlerIndex == 0) pick = 1;
    else if (lastBowlerIndex == 1) pick = 0;
    else pick = (overNumber % 2 == 1) ? 0 : 1;
    if (pick >= size) pick = 0;
  } else {
    pick = random.Range(0, size);
    if (!CanBowlCurrentOver(pick)) {
      std::vector<int> fresh;
      for (int i = 0; i < size; ++i) {
        if (i != lastBowlerIndex && QuotaBalls() - BallsBowled(i) > 0) fresh.push_back(i);
      }
      if (!fresh.empty()) pick = fresh[random.Range(0, static_cast<int>(fresh.size()))];
    }
  }
  if (size < 6) {
    int balanced = checkBowlerSpell(pick);
    forcedPick = balanced != pick;
    pick = balanced;
  }
  return pick;
}

// Forces the bowler with the most overs left when the others together cannot fill the overs
// between his, so that he is not left with overs he could only bowl back to back.
int BowlerChoice::checkBowlerSpell(int pick) const {
  int q = QuotaBalls();
  int size = static_cast<int>(BowlersIndexArray.size());
  std::vector<int> left(size);
  int most = 0;
  for (int i = 0; i < size; ++i) {
    left[i] = std::max(0, (q - BallsBowled(i)) / 6);
    most = std::max(most, left[i]);
  }
  int first = -1, count = 0, others = 0;
  for (int i = 0; i < size; ++i) {
    if (left[i] == most) {
      ++count;
      if (first < 0) first = i;
    }
  }
  for (int i = 0; i < size; ++i) {
    if (i != first) others += left[i];
  }
  // He must not have bowled the over just finished: forcing him would break the other rule.
  if (most > 0 && others < most && count == 1 && first != lastBowlerIndex) return first;
  return pick;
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
  return position != previousOverBowler && !CheckRemainingOvers(position);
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
