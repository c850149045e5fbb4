// The text dump of a screen, as tests and command-line tools see it without a window.
#include <gtest/gtest.h>

#include "engine/ui/ui_root.h"

using namespace engine::ui;

namespace {

// Builds two top-level panels. PowerPlay and Target start hidden, so the first test expects no
// line for either of them, nor for Target's child Value, whose own flag is still set.
void BuildScoreboard(UiRoot& ui) {
  Panel& board = ui.Add<Panel>("Scoreboard");
  board.Add<Label>("Score").SetText("IND 45/2");
  board.Add<Label>("Batsmen").SetText("R Kale* 23(17)\t\tJo 0(0)");
  Label& power = board.Add<Label>("PowerPlay");
  power.SetText("POWER PLAY");
  power.SetVisible(false);
  Button& pause = board.Add<Button>("Pause");
  pause.SetText("||");
  pause.SetInteractable(false);
  Panel& target = board.Add<Panel>("Target");
  target.Add<Label>("Value").SetText("146");
  target.SetVisible(false);
  Image& flag = board.Add<Image>("Flag");
  flag.SetPicture("flag_ind");
  Label& strip = board.Add<Label>("Strip");
  strip.SetText("Say \"hi\"");
  strip.SetColour("red");
  // Printed with two decimals, as alpha 0.50. Elements left at full alpha get no alpha entry.
  strip.SetAlpha(0.5f);

  Panel& popup = ui.Add<Panel>("Offer");
  popup.SetModal(true);
  Image& bar = popup.Add<Image>("Bar");
  bar.SetPicture("fill_bar");
  bar.SetFill(0.4f);
  popup.Add<Toggle>("Remember").SetText("DON'T ASK");
  TextInput& name = popup.Add<TextInput>("Name");
  name.SetMaxLength(12);
  name.SetText("Quay");
}

}  // namespace

TEST(UiDescribe, ListsWhatIsShownInDrawingOrder) {
  UiRoot ui;
  BuildScoreboard(ui);
  // The whole string is compared, so order, quoting and line ends all count. The two tab
  // characters in Batsmen and the quotes in Strip come out escaped, which keeps each element on
  // one line.
  EXPECT_EQ(ui.Describe(),
            "Scoreboard: panel\n"
            "Scoreboard/Score: \"IND 45/2\"\n"
            "Scoreboard/Batsmen: \"R Kale* 23(17)\\t\\tJo 0(0)\"\n"
            "Scoreboard/Pause: button \"||\" disabled\n"
            "Scoreboard/Flag: image \"flag_ind\"\n"
            "Scoreboard/Strip: \"Say \\\"hi\\\"\" colour red alpha 0.50\n"
            "Offer: panel modal\n"
            "Offer/Bar: image \"fill_bar\" fill 0.40\n"
            "Offer/Remember: toggle \"DON'T ASK\" off\n"
            "Offer/Name: input \"Quay\" max 12\n");
}

TEST(UiDescribe, HiddenAndFadedOutElementsAndTheirChildrenAreLeftOut) {
  UiRoot ui;
  BuildScoreboard(ui);
  ui.Get("Scoreboard/Target").SetVisible(true);
  ui.Get("Scoreboard/PowerPlay").SetVisible(true);
  // Zero alpha drops Offer and its children although their visible flags stay set.
  ui.Get("Offer").SetAlpha(0.0f);
  std::string all = ui.Describe();
  EXPECT_NE(all.find("Scoreboard/Target/Value: \"146\"\n"), std::string::npos) << all;
  EXPECT_NE(all.find("Scoreboard/PowerPlay: \"POWER PLAY\"\n"), std::string::npos) << all;
  EXPECT_EQ(all.find("Offer"), std::string::npos) << all;

  // The roles swap: the flag now hides Scoreboard, while Offer comes back at 0.25 through its raw
  // alpha pointer.
  ui.Get("Scoreboard").SetVisible(false);
  *ui.Get("Offer").AlphaTarget() = 0.25f;
  // A hidden element gives an empty string, whereas an unknown path throws, as the last check
  // shows.
  EXPECT_EQ(ui.Describe("Scoreboard"), "");
  // The line has no alpha entry although the parent is at 0.25: the dump prints an element's own
  // alpha, not the product down the tree.
  EXPECT_EQ(ui.Describe("Offer/Remember"),
            "Offer/Remember: toggle \"DON'T ASK\" off\n");
  all = ui.Describe();
  EXPECT_EQ(all.find("Scoreboard"), std::string::npos) << all;
  // Searching backwards from position 0 can match only at the start, so Offer must be the first
  // line.
  EXPECT_EQ(all.rfind("Offer: panel modal alpha 0.25\n", 0), 0u) << all;
  EXPECT_THROW(ui.Describe("Scorebard"), UiError);
}
