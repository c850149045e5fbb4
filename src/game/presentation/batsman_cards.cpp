/*
 * Turns a player's batting records into short texts and shows them on one of two cards. The
 * constructor builds both cards hidden at the same spot, so each show method hides the other card
 * before raising its own. A request first finds the batting side through CONTROLLER and checks the
 * index, then makes the text, then fills the labels. The destructor removes both panels by name.
 */
#include "game/presentation/batsman_cards.h"

#include "game/core/controller.h"
#include "game/presentation/card_text.h"
#include "game/presentation/screen_kit.h"
#include "game/presentation/text_utils.h"

namespace crease {

namespace {

const TeamInfo* BattingSide() { return TeamAt(CONTROLLER::BattingTeamIndex); }

// The text makers read PlayerList with at(), which throws on a bad index, so the show methods test
// it here first.
bool InSquad(const TeamInfo& team, int player) {
  return player >= 0 && player < static_cast<int>(team.PlayerList.size());
}

// Rows start at 10 and step by 40. Five labels of height 36 therefore end at 206, inside the
// card's 220.
Panel& BuildCard(engine::ui::UiRoot& ui, const char* name,
                 std::initializer_list<const char*> labels) {
  Panel& panel = AddPanel(ui.root(), name, {Anchor::BottomLeft, 40, -40, 420, 220});
  float y = 10;
  for (const char* label : labels) {
    AddLabel(panel, label, {Anchor::TopLeft, 16, y, 390, 36});
    y += 40;
  }
  panel.SetVisible(false);
  return panel;
}

}  // namespace

// For 23 runs off 17 balls the score is "23 (17)" and the rate "SR 135".
BatsmanInfoText MakeBatsmanInfoText(const TeamInfo& team, int player) {
  const PlayerInfo& p = team.PlayerList.at(player);
  const BatsmenInfo& b = p.BatsmanList;
  return {p.PlayerName, UpperCase(b.Status),
          std::to_string(b.RunsScored) + " (" + std::to_string(b.BallsPlayed) + ")",
          "4s " + std::to_string(b.Fours) + "  6s " + std::to_string(b.Sixes),
          "SR " + GetStrikeRate(b.RunsScored, b.BallsPlayed)};
}

BatsmanRecordText MakeBatsmanRecordText(const TeamInfo& team, int player) {
  const PlayerInfo& p = team.PlayerList.at(player);
  const std::string& hand = p.BatsmanList.BattingHand;
  return {p.PlayerName,
          hand == "L" ? "LEFT HAND BAT" : hand == "R" ? "RIGHT HAND BAT" : "",
          p.BatsmanList.Style};
}

BatsmanCards::BatsmanCards(engine::ui::UiRoot& ui) : ui_(ui) {
  info_ = &BuildCard(ui_, kInfoPanel, {"Name", "Status", "Score", "Boundaries", "StrikeRate"});
  record_ = &BuildCard(ui_, kRecordPanel, {"Name", "Hand", "Style"});
}

BatsmanCards::~BatsmanCards() {
  ui_.root().Remove(kInfoPanel);
  ui_.root().Remove(kRecordPanel);
}

// With no batting side or a bad index it returns before touching either panel, so a card already
// up stays.
void BatsmanCards::ShowInfo(int player) {
  const TeamInfo* team = BattingSide();
  if (!team || !InSquad(*team, player)) return;
  const BatsmanInfoText text = MakeBatsmanInfoText(*team, player);
  info_->Get<Label>("Name").SetText(text.name);
  info_->Get<Label>("Status").SetText(text.status);
  info_->Get<Label>("Score").SetText(text.score);
  info_->Get<Label>("Boundaries").SetText(text.boundaries);
  info_->Get<Label>("StrikeRate").SetText(text.strikeRate);
  record_->SetVisible(false);
  info_->SetVisible(true);
}

void BatsmanCards::ShowRecord(int player) {
  const TeamInfo* team = BattingSide();
  if (!team || !InSquad(*team, player)) return;
  const BatsmanRecordText text = MakeBatsmanRecordText(*team, player);
  record_->Get<Label>("Name").SetText(text.name);
  record_->Get<Label>("Hand").SetText(text.hand);
  record_->Get<Label>("Style").SetText(text.style);
  info_->SetVisible(false);
  record_->SetVisible(true);
}

void BatsmanCards::Hide() {
  info_->SetVisible(false);
  record_->SetVisible(false);
}

}  // namespace crease
