// The one-call builders give the same elements as the separate setters.
#include <gtest/gtest.h>

#include "engine/ui/builders.h"
#include "engine/ui/ui_root.h"

using namespace engine::ui;

TEST(UiBuilders, BuildPlacedControlsThatWorkThroughTheRoot) {
  UiRoot ui;
  Panel& page = AddPanel(ui.root(), "Page", {Anchor::Center, 0, 0, 600, 400});
  int presses = 0;
  Button& go = AddButton(page, "Go", "GO", {Anchor::BottomRight, -20, -10, 200, 56},
                         [&presses] { ++presses; });
  AddButton(page, "Idle", "IDLE");
  Label& title = AddLabel(page, "Title", {Anchor::Top, 0, 10, 500, 44}, "HELLO");
  AddLabel(page, "Blank");
  Panel& popup = AddPopup(ui.root(), "Popup", {Anchor::Center, 0, 0, 300, 200});
  AddButton(popup, "Close", "OK", {Anchor::Bottom, 0, -20, 100, 40},
            [&popup] { popup.SetVisible(false); });

  EXPECT_EQ(&ui.Get<Button>("Page/Go"), &go);
  EXPECT_EQ(go.text(), "GO");
  const Rect at = go.ScreenRect();
  EXPECT_FLOAT_EQ(at.x, 340 + 600 - 20 - 200);
  EXPECT_FLOAT_EQ(at.y, 160 + 400 - 10 - 56);
  EXPECT_FLOAT_EQ(at.width, 200);
  EXPECT_EQ(title.text(), "HELLO");
  EXPECT_FLOAT_EQ(title.ScreenRect().width, 500);
  EXPECT_EQ(ui.Get<Label>("Page/Blank").text(), "");
  EXPECT_FALSE(page.modal());
  EXPECT_TRUE(popup.modal());
  EXPECT_TRUE(popup.visible());

  // The popup takes the input while it shows; once closed the page's button works.
  EXPECT_FALSE(ui.Click("Page/Go"));
  ASSERT_TRUE(ui.Click("Popup/Close"));
  ASSERT_TRUE(ui.Click("Page/Go"));
  EXPECT_EQ(presses, 1);
  // A button built without a handler is refused, as one whose handler was never set.
  const Outcome idle = ui.Click("Page/Idle");
  EXPECT_FALSE(idle);
  EXPECT_NE(idle.reason.find("no handler"), std::string::npos) << idle.reason;
}
