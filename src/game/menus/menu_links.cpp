#include "game/menus/menu_links.h"

#include "engine/log.h"

namespace crease {

void MenuLinks::Run(const Action& link, const char* what) {
  if (link) link();
  else engine::log::Info(std::string("menu link not wired: ") + what);
}

std::optional<int> FeeTableEntry(int mode, int oversIndex) {
  struct Fee { int mode, overs, tickets; };
  static constexpr Fee kFees[] = {{0, 0, 1}, {0, 1, 2},  {0, 2, 5},  {1, 2, 50}, {1, 3, 100},
                                  {2, 2, 25}, {2, 3, 50}, {3, 3, 50}, {3, 4, 75}, {3, 5, 125}};
  for (const Fee& fee : kFees)
    if (fee.mode == mode && fee.overs == oversIndex) return fee.tickets;
  return std::nullopt;
}

std::optional<int> EntryFeeOf(const MenuLinks& links, int mode, int oversIndex) {
  return links.entryFee ? links.entryFee(mode, oversIndex) : FeeTableEntry(mode, oversIndex);
}

}  // namespace crease
