/*
 * Prices a match in tickets and takes the payment. GenerateAmount joins the selected mode and its
 * stored overs index into a table key, and TakeEntryFee stores the charge and a refund marker in
 * one transaction. PayQuickPlayReplay runs the two in turn and adds a paid flag. The selected mode
 * and the ticket balance come from CONTROLLER's globals.
 */
#include "game/modes/entry_fees.h"

#include <algorithm>

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/persistence/save_player_prefs.h"

namespace crease {

const std::map<std::string, int>& PaymentAmount() {
  static const std::map<std::string, int> table = {
      {"00", 1},  {"01", 2},   {"02", 5},  {"12", 50}, {"13", 100},
      {"22", 25}, {"23", 50},  {"33", 50}, {"34", 75}, {"35", 125}};
  return table;
}

std::optional<int> FeeFor(int mode, int oversIndex) {
  // Mode and index are joined as text: mode 1 with index 2 looks up "12" and costs 50, while "11"
  // is absent and gives nullopt.
  auto it = PaymentAmount().find(std::to_string(mode) + std::to_string(oversIndex));
  if (it == PaymentAmount().end()) return std::nullopt;
  return it->second;
}

std::string TicketsText(int tickets) {
  return std::to_string(tickets) + (tickets == 1 ? " TICKET" : " TICKETS");
}

std::string EntryFeeLine(int fee) { return "ENTRY FEES: " + TicketsText(fee); }

std::string OversKeyOf(int mode, const std::string& tournamentType) {
  switch (mode) {
    case 0: return "QPOvers";
    case 1: return "T20Overs";
    case 2:
      if (tournamentType == "Zenith") return "ZenithOvers";
      if (tournamentType == "PAK") return "PakOvers";
      return "";
    case 3: return "WCOvers";
    default: return "";
  }
}

int GenerateAmount(ModeContext& context) {
  const int mode = CONTROLLER::PlayModeSelected;
  const std::string key = OversKeyOf(mode, CONTROLLER::tournamentType);
  if (!key.empty()) {
    if (auto overs = context.secure.GetInt(key)) {
      if (auto fee = FeeFor(mode, static_cast<int>(*overs))) return *fee;
    }
  }
  const std::string prefix = std::to_string(mode);
  // The map sorts its keys as text and fees rise with the index within a mode, so the first match
  // is the cheapest: mode 1 stops at "12" and charges 50. New rows must keep that order.
  for (const auto& [k, fee] : PaymentAmount()) {
    if (k.size() == prefix.size() + 1 && k.compare(0, prefix.size(), prefix) == 0) {
      engine::log::Warn("no usable overs choice for mode " + prefix + "; charging its lowest fee");
      return fee;
    }
  }
  return 1;
}

std::string RefundKey(int mode) { return std::to_string(mode) + "Refund"; }

void TakeEntryFee(ModeContext& context, int mode, int fee) {
  engine::KeyValueStore::Transaction group(context.secure);
  context.secure.SetInt(RefundKey(mode), fee);
  SavePlayerPrefs::SaveUserTickets(-fee, fee, 0);
  if (!group.Commit())
    engine::log::Error("entry fee of mode " + std::to_string(mode) +
                       " not stored; the stored tickets are unchanged");
}

void TakeChallengeFee(ModeContext& context, int mode) { TakeEntryFee(context, mode, 1); }

int AutoplayFee(int fee) { return std::max(1, fee / 2); }

bool PayQuickPlayReplay(ModeContext& context) {
  // GenerateAmount prices the mode held in this global, so it must be set first; it stays 0 even
  // when the replay is refused.
  CONTROLLER::PlayModeSelected = 0;
  const int fee = GenerateAmount(context);
  if (CONTROLLER::tickets < fee) return false;
  // The paid flag joins the fee and its refund marker: all three are kept or none.
  engine::KeyValueStore::Transaction group(context.secure);
  TakeEntryFee(context, 0, fee);
  context.secure.SetInt("QPPaid", 1);
  return group.Commit();
}

}  // namespace crease
