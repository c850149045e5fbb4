#pragma once
// The two cards of the batsman views after a wicket: the dismissed batsman's innings while he
// walks off, and the incoming batsman while he walks in. Both read the batting side's records.
#include <string>

#include "engine/ui/ui_root.h"
#include "game/core/records.h"

namespace crease {

struct BatsmanInfoText {
  std::string name;        // display name
  std::string status;      // upper case: "B A BOWLER", "RUN OUT", "NOT OUT"
  std::string score;       // "23 (17)"
  std::string boundaries;  // "4s 2  6s 1"
  std::string strikeRate;  // "SR 135"
};
BatsmanInfoText MakeBatsmanInfoText(const TeamInfo& team, int player);

struct BatsmanRecordText {
  std::string name;
  std::string hand;   // "RIGHT HAND BAT", "LEFT HAND BAT"; empty when unknown
  std::string style;  // the batting style as the squad data writes it
};
BatsmanRecordText MakeBatsmanRecordText(const TeamInfo& team, int player);

class BatsmanCards {
 public:
  static constexpr const char* kInfoPanel = "BatsmanInfo";
  static constexpr const char* kRecordPanel = "BatsmanRecord";
  explicit BatsmanCards(engine::ui::UiRoot& ui);
  ~BatsmanCards();

  // A player of the batting side; an index outside the squad shows nothing.
  void ShowInfo(int player);
  void ShowRecord(int player);
  void Hide();

 private:
  engine::ui::UiRoot& ui_;
  engine::ui::Panel* info_ = nullptr;
  engine::ui::Panel* record_ = nullptr;
};

}  // namespace crease
