// The UI tree itself: paths, kinds, names, rows, layout, fill and alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/ui_root.h"

using namespace engine::ui;

namespace {

// A batting card with three rows, as a screen would build it.
void BuildCard(UiRoot& ui) {
  Panel& card = ui.Add<Panel>("BattingCard");
  card.Add<Label>("Title").SetText("BATTING");
  // Rows are numbered from 0, so this makes Row0 to Row2 with the Runs texts "0", "10" and "20".
  SyncRows(card, "Row", 3, [](Panel& row, size_t i) {
    row.Add<Label>("Name").SetText("P" + std::to_string(i));
    row.Add<Label>("Runs").SetText(std::to_string(10 * i));
  });
  card.Add<Button>("Switch").SetText("OTHER SIDE");
}

}  // namespace

// An element found by a path must give back exactly that string from Path().
TEST(UiTree, PathsFindTheirElementAndRoundTrip) {
  UiRoot ui;
  BuildCard(ui);
  struct Case {
    const char* path;
    bool found;
    Kind kind;
  };
  // With three rows, Row3 is the first one missing. An empty part between two slashes is not
  // skipped, so the doubled slash finds nothing. The kind is not read for paths that must not be
  // found.
  const Case cases[] = {
      {"BattingCard", true, Kind::Panel},
      {"BattingCard/Title", true, Kind::Label},
      {"BattingCard/Row2/Runs", true, Kind::Label},
      {"BattingCard/Switch", true, Kind::Button},
      {"BattingCard/Row3/Runs", false, Kind::Panel},
      {"BattingCard/Row1/Runs/Deeper", false, Kind::Panel},
      {"Scoreboard", false, Kind::Panel},
      {"BattingCard//Title", false, Kind::Panel},
  };
  for (const Case& c : cases) {
    Element* e = ui.Find(c.path);
    ASSERT_EQ(e != nullptr, c.found) << c.path;
    if (!e) continue;
    EXPECT_EQ(e->kind(), c.kind) << c.path;
    EXPECT_EQ(e->Path(), c.path);
  }
  EXPECT_EQ(ui.Get<Label>("BattingCard/Row2/Runs").text(), "20");
  // A lookup relative to a row.
  Element& row = ui.Get("BattingCard/Row1");
  // Find starts at the element it is called on, so the path leaves out the row's own name.
  EXPECT_EQ(row.Find("Name"), ui.Find("BattingCard/Row1/Name"));
}

// The message names the last element that was reached and the first part missing below it. For
// Row7/Runs that is Row7, not Runs. At the top level the parent is printed as "(root)".
TEST(UiTree, GetNamesWhatIsMissingOrOfTheWrongKind) {
  UiRoot ui;
  BuildCard(ui);
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"BattingCard/Row7/Runs", "\"BattingCard\" has no child \"Row7\""},
      {"Scorebard/Score", "\"(root)\" has no child \"Scorebard\""},
      {"BattingCard/Row0/Runs/X", "\"BattingCard/Row0/Runs\" has no child \"X\""},
  };
  for (const Case& c : cases) {
    try {
      ui.Get(c.path);
      ADD_FAILURE() << c.path << " was found";
    } catch (const UiError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  try {
    ui.Get<Button>("BattingCard/Title");
    ADD_FAILURE() << "a label was taken for a button";
  } catch (const UiError& e) {
    EXPECT_STREQ(e.what(), "\"BattingCard/Title\" is a label, not a button");
  }
  // FindAs answers a wrong kind with null where the typed Get throws.
  EXPECT_EQ(ui.root().FindAs<Button>("BattingCard/Title"), nullptr);
  EXPECT_NE(ui.root().FindAs<Label>("BattingCard/Title"), nullptr);
}

TEST(UiTree, BadOrDuplicateNamesAreRefused) {
  UiRoot ui;
  Panel& card = ui.Add<Panel>("Card");
  card.Add<Label>("Runs");
  // An empty name, one holding the path separator, and one that a sibling already has.
  for (const char* bad : {"", "Row/1", "Runs"})
    EXPECT_THROW(card.Add<Label>(bad), UiError) << "\"" << bad << "\"";
  // A refused name must leave no half-added child behind.
  EXPECT_EQ(card.ChildCount(), 1u);
  // The same name under another parent is fine.
  EXPECT_NO_THROW(ui.Add<Label>("Runs"));
}

TEST(UiTree, SyncRowsGrowsAndShrinksKeepingExistingRows) {
  UiRoot ui;
  Panel& list = ui.Add<Panel>("Cells");
  list.Add<Label>("Header");
  // Counts rows built, not calls to SyncRows: 3 at first, 2 more when the list grows to 5, none
  // when it shrinks.
  int built = 0;
  auto build = [&](Panel& row, size_t i) {
    ++built;
    row.Add<Label>("Ball").SetText(std::to_string(i));
  };
  SyncRows(list, "Cell", 3, build);
  EXPECT_EQ(built, 3);
  // The builder would write "1" here, so a rebuilt row would lose the "W" and be noticed.
  ui.Get<Label>("Cells/Cell1/Ball").SetText("W");
  SyncRows(list, "Cell", 5, build);
  EXPECT_EQ(built, 5);
  EXPECT_EQ(ui.Get<Label>("Cells/Cell1/Ball").text(), "W");  // not rebuilt
  EXPECT_EQ(ui.Get<Label>("Cells/Cell4/Ball").text(), "4");
  SyncRows(list, "Cell", 2, build);
  EXPECT_EQ(built, 5);
  EXPECT_NE(ui.Find("Cells/Cell1"), nullptr);
  for (const char* gone : {"Cells/Cell2", "Cells/Cell3", "Cells/Cell4"})
    EXPECT_EQ(ui.Find(gone), nullptr) << gone;
  EXPECT_NE(ui.Find("Cells/Header"), nullptr);
  // Header, Cell0 and Cell1. Shrinking drops the highest numbers and does not take Header for a
  // row.
  EXPECT_EQ(list.ChildCount(), 3u);
}

TEST(UiTree, VisibilityIsOwnAndEffective) {
  UiRoot ui;
  BuildCard(ui);
  Element& card = ui.Get("BattingCard");
  Element& runs = ui.Get("BattingCard/Row1/Runs");
  card.SetVisible(false);
  // Hiding the card leaves the flag of its descendants alone, so showing the card again brings
  // back what was shown before.
  EXPECT_TRUE(runs.visible());
  EXPECT_FALSE(runs.EffectivelyVisible());
  EXPECT_FALSE(runs.IsShown());
  card.SetVisible(true);
  EXPECT_TRUE(runs.IsShown());
}

TEST(UiLook, FillIsClampedHoweverItIsWritten) {
  UiRoot ui;
  Image& bar = ui.Add<Image>("Bar");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float written;
    float read;
  };
  // NaN needs its own case: it compares false with both limits, so a plain range check would let
  // it through. It must read as 0.
  const Case cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f},
                        {1.0f, 1.0f},  {7.0f, 1.0f}, {nan, 0.0f}};
  for (const Case& c : cases) {
    bar.SetFill(c.written);
    EXPECT_EQ(bar.fill(), c.read) << c.written;
    // A tween writes the raw float; the read still clamps.
    *bar.FillTarget() = c.written;
    EXPECT_EQ(bar.fill(), c.read) << c.written;
  }
}

TEST(UiLook, AlphaClampsAndMultipliesDownTheTree) {
  UiRoot ui;
  Panel& popup = ui.Add<Panel>("Popup");
  Label& text = popup.Add<Label>("Text");
  *popup.AlphaTarget() = 1.7f;  // an overshooting ease
  EXPECT_EQ(popup.alpha(), 1.0f);
  popup.SetAlpha(0.5f);
  text.SetAlpha(0.5f);
  // The product down the tree: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(text.EffectiveAlpha(), 0.25f);
  EXPECT_TRUE(text.IsShown());
  *popup.AlphaTarget() = -0.2f;
  // The parent's -0.2 is clamped to 0 before multiplying. Otherwise the product would be -0.1.
  EXPECT_EQ(text.EffectiveAlpha(), 0.0f);
  EXPECT_FALSE(text.IsShown());
  EXPECT_TRUE(text.EffectivelyVisible());  // faded, not hidden
}

TEST(UiLayout, AnchorsPlaceElementsOnTheCanvas) {
  UiRoot ui;
  struct Case {
    Anchor anchor;
    float x, y;
  };
  // A 100x50 element offset by (10, 20) on the 1280x720 canvas.
  const Case cases[] = {
      {Anchor::TopLeft, 10, 20},  {Anchor::Top, 600, 20},      {Anchor::TopRight, 1190, 20},
      {Anchor::Center, 600, 355}, {Anchor::Right, 1190, 355},  {Anchor::BottomLeft, 10, 690},
      {Anchor::Bottom, 600, 690}, {Anchor::BottomRight, 1190, 690},
  };
  Panel& p = ui.Add<Panel>("P");
  for (const Case& c : cases) {
    // On a centred axis the place is (1280 - 100) / 2 + 10 = 600 or (720 - 50) / 2 + 20 = 355, and
    // on a far edge 1280 - 100 + 10 = 1190 or 720 - 50 + 20 = 690. The offset is added, not
    // mirrored, so moving inwards from the right or bottom takes a negative one.
    p.SetLayout({c.anchor, 10, 20, 100, 50});
    Rect r = p.ScreenRect();
    EXPECT_FLOAT_EQ(r.x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.y, c.y) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 50);
  }
  // Children are placed in their parent's rect.
  p.SetLayout({Anchor::Center, 0, 0, 400, 200});
  Label& corner = p.Add<Label>("Corner");
  corner.SetLayout({Anchor::BottomRight, -5, -5, 10, 10});
  Rect r = corner.ScreenRect();
  // The parent's corner is at ((1280 - 400) / 2, (720 - 200) / 2) = (440, 260), so the label lands
  // at (835, 445).
  EXPECT_FLOAT_EQ(r.x, 440 + 400 - 10 - 5);
  EXPECT_FLOAT_EQ(r.y, 260 + 200 - 10 - 5);
}
