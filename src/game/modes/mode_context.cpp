#include "game/modes/mode_context.h"

#include <algorithm>

#include "game/core/controller.h"

namespace crease {

void ChangeTickets(ModeContext& context, int amount, int spent, int earned) {
  engine::KeyValueStore& s = context.secure;
  if (auto v = s.GetInt(CONTROLLER::TicketsKey)) CONTROLLER::tickets = static_cast<int>(*v);
  if (auto v = s.GetInt("userSpendTickets")) CONTROLLER::spendTickets = static_cast<int>(*v);
  if (auto v = s.GetInt("userEarnedTickets")) CONTROLLER::earnedTickets = static_cast<int>(*v);
  CONTROLLER::tickets = std::max(0, CONTROLLER::tickets + amount);
  CONTROLLER::spendTickets += spent;
  CONTROLLER::earnedTickets += earned;
  s.SetInt(CONTROLLER::TicketsKey, CONTROLLER::tickets);
  s.SetInt("userSpendTickets", CONTROLLER::spendTickets);
  s.SetInt("userEarnedTickets", CONTROLLER::earnedTickets);
}

}  // namespace crease
