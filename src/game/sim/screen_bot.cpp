#include "game/sim/screen_bot.h"

#include <vector>

#include "game/core/controller.h"

namespace crease {

using C = CONTROLLER;

namespace {
constexpr uint64_t kDrawBowlerPick = 0xb0b1ull;
constexpr uint64_t kDrawField = 0xf1e1ull;
constexpr const char* kRowsPrefix = "BowlingCard/Rows/";
}  // namespace

ScreenBot::ScreenBot(engine::Platform& platform, engine::ui::UiRoot& ui, GameModel& model, uint64_t seed,
                     bool acceptOffers)
    : platform_(platform), ui_(ui), model_(model), seed_(seed), acceptOffers_(acceptOffers) {
  system_ = platform_.Loop().AddSystem(engine::FramePhase::Late, "player at the screens",
                                       [this](const engine::GameClock&) { Frame(); });
}

ScreenBot::~ScreenBot() { platform_.Loop().RemoveSystem(system_); }

bool ScreenBot::Usable(const char* path) const {
  return ui_.Find(path) && ui_.WhyNotUsable(path, engine::ui::Kind::Button).empty();
}

void ScreenBot::Frame() {
  if (resting_ || model_.BallInPlay() || resultSeen_) return;
  const char* button = nullptr;
  if (Usable("SecondChance/Watch")) button = acceptOffers_ ? "SecondChance/Watch" : "SecondChance/Close";
  else if (Usable("BattingCard/Continue")) button = "BattingCard/Continue";
  else if (Usable("BowlingCard/Continue")) button = "BowlingCard/Continue";
  else if (Usable("Target/Continue")) button = "Target/Continue";
  else if (Usable("GameOver/Continue")) button = "GameOver/Continue";
  if (!button) {
    seen_.clear();
    return;
  }
  const double now = platform_.Clock().RealTime();
  // An offer is answered on the frame it shows: the slowed clock of the offer never runs, so
  // game time stays on whole steps and a resumed match times its balls as this one does.
  const bool offer = std::string(button).rfind("SecondChance/", 0) == 0;
  if (offer) {
    seen_.clear();
    if (acceptOffers_) ++offersAccepted;
    else ++offersDeclined;
    ui_.Click(button);
    return;
  }
  if (seen_ != button) {
    seen_ = button;
    since_ = now;
    if (seen_ == "BowlingCard/Continue" && C::BowlingTeamIndex == C::myTeamIndex) ChooseBowlerAndField();
    return;
  }
  if (now - since_ < kReadSeconds) return;
  const std::string pressed = seen_;
  seen_.clear();
  if (pressed == "GameOver/Continue") resultSeen_ = true;
  ui_.Click(pressed);
}

// The player's side bowls the next over: mostly the card's proposal, sometimes another
// bowler who may bowl it, and a field set for the stage of the innings.
void ScreenBot::ChooseBowlerAndField() {
  const TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
  const uint64_t over = static_cast<uint64_t>(bat.currentMatchBalls / 6);
  engine::Random draw = engine::Random::Stream(seed_, {kDrawBowlerPick, static_cast<uint64_t>(C::currentInnings), over});
  if (draw.Chance(0.3f)) {
    std::vector<std::string> rows;
    for (const std::string& path : ui_.Usable())
      if (path.rfind(kRowsPrefix, 0) == 0) rows.push_back(path);
    if (!rows.empty()) ui_.Click(rows[static_cast<size_t>(draw.Range(0, static_cast<int>(rows.size())))]);
  }
  engine::Random field = engine::Random::Stream(seed_, {kDrawField, static_cast<uint64_t>(C::currentInnings), over});
  C::fielderChangeIndex = C::PowerPlay ? field.RangeInclusive(1, 5) : field.RangeInclusive(6, 10);
}

}  // namespace crease
