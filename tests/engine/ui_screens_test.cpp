// Screens are one object per type in a scene, reached by type through the scene's UI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_root.h"

using namespace engine::ui;

namespace {

// Two small screens written the way the game's screens are: they build their panel once,
// keep references to the elements they update, and reach each other by type.
class TallyCard {
 public:
  TallyCard(UiRoot& ui, std::vector<std::string>& goodbyes)
      : panel_(ui.Add<Panel>("TallyCard")), total_(panel_.Add<Label>("Total")),
        goodbyes_(goodbyes) {
    Show(0);
  }
  ~TallyCard() { goodbyes_.push_back("card " + total_.text()); }  // its label is still there
  void Show(int runs) { total_.SetText("TOTAL " + std::to_string(runs)); }

 private:
  Panel& panel_;
  Label& total_;
  std::vector<std::string>& goodbyes_;
};

class RunsButton {
 public:
  RunsButton(UiRoot& ui, std::vector<std::string>& goodbyes) : goodbyes_(goodbyes) {
    Button& four = ui.Add<Panel>("Strip").Add<Button>("Four");
    four.SetText("+4");
    four.SetHandler([this, &ui] { ui.Screen<TallyCard>().Show(runs_ += 4); });
  }
  ~RunsButton() { goodbyes_.push_back("strip"); }

 private:
  int runs_ = 0;
  std::vector<std::string>& goodbyes_;
};

}  // namespace

TEST(UiScreens, AScreenIsReachedByItsTypeAndLivesWithTheScene) {
  std::vector<std::string> goodbyes;
  {
    UiRoot ui;
    EXPECT_EQ(ui.FindScreen<TallyCard>(), nullptr);
    TallyCard& card = ui.AddScreen<TallyCard>(ui, goodbyes);
    ui.AddScreen<RunsButton>(ui, goodbyes);
    EXPECT_EQ(&ui.Screen<TallyCard>(), &card);
    EXPECT_EQ(ui.screens().size(), 2u);

    ASSERT_TRUE(ui.Click("Strip/Four"));
    ASSERT_TRUE(ui.Click("Strip/Four"));
    EXPECT_EQ(ui.Get<Label>("TallyCard/Total").text(), "TOTAL 8");

    // One per type: a second one is a mistake, not a silent replacement.
    try {
      ui.AddScreen<TallyCard>(ui, goodbyes);
      ADD_FAILURE() << "a second card was made";
    } catch (const UiError& e) {
      EXPECT_NE(std::string(e.what()).find("scene already has"), std::string::npos) << e.what();
    }
    EXPECT_EQ(&ui.Screen<TallyCard>(), &card);
  }
  // Newest first, and while their elements still exist.
  EXPECT_EQ(goodbyes, (std::vector<std::string>{"strip", "card TOTAL 8"}));
}

TEST(UiScreens, AMissingScreenIsAnErrorNamingItsType) {
  UiRoot ui;
  try {
    ui.Screen<TallyCard>();
    ADD_FAILURE() << "a missing screen was found";
  } catch (const UiError& e) {
    EXPECT_NE(std::string(e.what()).find("TallyCard"), std::string::npos) << e.what();
  }
  // Each scene has its own screens.
  std::vector<std::string> goodbyes;
  UiRoot other;
  other.AddScreen<TallyCard>(other, goodbyes);
  EXPECT_EQ(ui.FindScreen<TallyCard>(), nullptr);
  EXPECT_NE(other.FindScreen<TallyCard>(), nullptr);
}
