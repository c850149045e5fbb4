/*
 * Joins the real screens to a scripted match: run-ups raise the scoreboard strip, and only a press
 * that succeeds pumps the match onward.
 */
#include "game/match/ui_scripted_match.h"

namespace crease {

UiScriptedMatch::UiScriptedMatch(engine::KeyValueStore& store, engine::AdService* ads)
    : screens_(ui_, tweener_), match_(store, ads, screens_) {
  screens_.Attach(match_.Model(), match_.Clock());
  match_.Ground().onRunUp = [this] { screens_.RunUpStarted(); };
}

engine::ui::Outcome UiScriptedMatch::Press(std::string_view path) {
  engine::ui::Outcome outcome = ui_.Click(path);
  if (outcome) match_.Pump();
  return outcome;
}

}  // namespace crease
