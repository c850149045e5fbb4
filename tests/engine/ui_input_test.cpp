// Input as a player gives it: what can be pressed, what cannot and why, and handlers that
// change the screen while they run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/log.h"
#include "engine/ui/ui_root.h"

using namespace engine::ui;

namespace {

bool Lists(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// A toss screen with a hidden popup over it.
struct TossScreen {
  UiRoot ui;
  // Raised by the handlers, so a test can tell a click that ran its handler from one that only
  // reported success.
  int heads = 0, yes = 0;
  TossScreen() {
    Panel& toss = ui.Add<Panel>("Toss");
    toss.Add<Label>("Title").SetText("TOSS");
    Panel& buttons = toss.Add<Panel>("Buttons");
    Button& h = buttons.Add<Button>("Heads");
    h.SetText("HEADS");
    // The handler captures this, so a TossScreen must stay where it was built and not be copied or
    // moved.
    h.SetHandler([this] { ++heads; });
    buttons.Add<Button>("Silent").SetText("NO HANDLER");
    Panel& popup = ui.Add<Panel>("Popup");
    popup.SetModal(true);
    // Hidden at first, so the modal popup does not block Toss until a test shows it.
    popup.SetVisible(false);
    Button& y = popup.Add<Button>("Yes");
    y.SetText("YES");
    y.SetHandler([this] { ++yes; });
  }
};

}  // namespace

// Each case gets a new TossScreen, arranges it and checks that three things agree: whether Usable
// lists the path, whether Click succeeds, and whether the handler ran.
TEST(UiClick, OnlyWhatAPlayerCouldPressRuns) {
  struct Case {
    const char* name;
    std::function<void(UiRoot&)> arrange;
    const char* path;
    const char* refusal;  // empty: the click goes through
  };
  const Case cases[] = {
      {"shown button", [](UiRoot&) {}, "Toss/Buttons/Heads", ""},
      {"own flag hidden", [](UiRoot& ui) { ui.Get("Toss/Buttons/Heads").SetVisible(false); },
       "Toss/Buttons/Heads", "\"Toss/Buttons/Heads\" is hidden"},
      {"parent hidden", [](UiRoot& ui) { ui.Get("Toss/Buttons").SetVisible(false); },
       "Toss/Buttons/Heads", "\"Toss/Buttons/Heads\" is inside hidden \"Toss/Buttons\""},
      {"screen hidden", [](UiRoot& ui) { ui.Get("Toss").SetVisible(false); },
       "Toss/Buttons/Heads", "is inside hidden \"Toss\""},
      {"disabled", [](UiRoot& ui) { ui.Get<Button>("Toss/Buttons/Heads").SetInteractable(false); },
       "Toss/Buttons/Heads", "\"Toss/Buttons/Heads\" is disabled"},
      {"faded out parent", [](UiRoot& ui) { ui.Get("Toss").SetAlpha(0); }, "Toss/Buttons/Heads",
       "is faded out"},
      {"half faded", [](UiRoot& ui) { ui.Get("Toss").SetAlpha(0.3f); }, "Toss/Buttons/Heads", ""},
      {"missing", [](UiRoot&) {}, "Toss/Buttons/Tails", "\"Toss/Buttons\" has no child \"Tails\""},
      {"not a button", [](UiRoot&) {}, "Toss/Title", "\"Toss/Title\" is a label, not a button"},
      {"no handler", [](UiRoot&) {}, "Toss/Buttons/Silent", "has no handler"},
      {"behind a popup", [](UiRoot& ui) { ui.Get("Popup").SetVisible(true); },
       "Toss/Buttons/Heads", "\"Toss/Buttons/Heads\" is behind popup \"Popup\""},
      {"hidden popup", [](UiRoot&) {}, "Popup/Yes", "\"Popup/Yes\" is inside hidden \"Popup\""},
  };
  for (const Case& c : cases) {
    TossScreen s;
    c.arrange(s.ui);
    // Takes in the log lines written while it is in scope, so the refusal text can be looked up
    // below.
    engine::log::Capture log;
    // Read before the click, because a handler may change what is usable.
    bool listed = Lists(s.ui.Usable(), c.path);
    Outcome out = s.ui.Click(c.path);
    bool should_pass = std::string(c.refusal).empty();
    EXPECT_EQ(out.ok, should_pass) << c.name << ": " << out.reason;
    EXPECT_EQ(listed, should_pass) << c.name;
    // A refused click must leave the count at 0, so a handler that ran before the refusal would be
    // caught here.
    EXPECT_EQ(s.heads, should_pass && std::string(c.path) == "Toss/Buttons/Heads" ? 1 : 0)
        << c.name;
    if (!should_pass) {
      EXPECT_NE(out.reason.find(c.refusal), std::string::npos) << c.name << ": " << out.reason;
      EXPECT_TRUE(log.Contains(c.refusal)) << c.name;  // refusals are loud
    }
  }
}

TEST(UiClick, APopupTakesAllInputWhileShown) {
  TossScreen s;
  s.ui.Get("Popup").SetVisible(true);
  // Toss itself is unchanged, yet Heads drops out of the list because a modal popup is shown over
  // it.
  EXPECT_EQ(s.ui.Usable(), std::vector<std::string>{"Popup/Yes"});
  EXPECT_TRUE(s.ui.Click("Popup/Yes"));
  EXPECT_EQ(s.yes, 1);
  s.ui.Get("Popup").SetVisible(false);
  // Hiding the popup is enough to give input back. Silent is not listed, since a button without a
  // handler cannot be pressed.
  EXPECT_EQ(s.ui.Usable(), std::vector<std::string>{"Toss/Buttons/Heads"});
}

TEST(UiClick, ClickOrThrowCarriesTheReason) {
  TossScreen s;
  engine::log::Capture quiet;
  s.ui.Get("Toss").SetVisible(false);
  try {
    s.ui.ClickOrThrow("Toss/Buttons/Heads");
    // Reached only if nothing was thrown. Without it the test would pass when the click went
    // through.
    ADD_FAILURE() << "a hidden button was pressed";
  } catch (const UiError& e) {
    EXPECT_NE(std::string(e.what()).find("inside hidden \"Toss\""), std::string::npos);
  }
  EXPECT_EQ(s.heads, 0);
}

TEST(UiClick, AHandlerCanHideItsScreenAndOpenAnother) {
  UiRoot ui;
  Panel& toss = ui.Add<Panel>("Toss");
  Panel& result = ui.Add<Panel>("Result");
  result.SetVisible(false);
  result.Add<Button>("Continue").SetHandler([] {});
  toss.Add<Button>("Heads").SetHandler([&] {
    toss.SetVisible(false);
    result.SetVisible(true);
  });
  engine::log::Capture quiet;
  // The click succeeds although the button is hidden by the time its handler returns: the outcome
  // tells whether the press was accepted, not what the screen looks like afterwards.
  ASSERT_TRUE(ui.Click("Toss/Heads"));
  EXPECT_EQ(ui.Usable(), std::vector<std::string>{"Result/Continue"});
  EXPECT_FALSE(ui.Click("Toss/Heads"));  // a second press of the gone button
}

// Removing Notice destroys the button whose handler is still running. The witness shows how long
// the captures live: past the Remove call, but not past the click.
TEST(UiClick, AHandlerCanDestroyItsOwnButton) {
  UiRoot ui;
  Button& close = ui.Add<Panel>("Notice").Add<Button>("Close");
  bool destroyed = false;
  bool captures_alive_after_remove = false;
  // Sets a flag on destruction, which marks the moment the last owner of the captures goes.
  struct Witness {
    bool* destroyed;
    ~Witness() { *destroyed = true; }
  };
  auto witness = std::make_shared<Witness>();
  // Set before anything can release the witness, since its destructor writes through this pointer.
  witness->destroyed = &destroyed;
  // The witness is captured by value, so the closure shares its ownership. The flags are captured
  // by reference because the test reads them after the closure is gone.
  close.SetHandler([&ui, &destroyed, &captures_alive_after_remove, witness] {
    ui.root().Remove("Notice");
    // The handler's captures must still be there after its button is gone.
    captures_alive_after_remove = !destroyed && witness->destroyed == &destroyed;
  });
  witness.reset();  // only the handler holds it now
  ASSERT_TRUE(ui.Click("Notice/Close"));
  EXPECT_TRUE(captures_alive_after_remove);
  EXPECT_TRUE(destroyed);  // and nothing keeps it after the click
  EXPECT_EQ(ui.Find("Notice"), nullptr);
}

// The handler destroys the whole root while Click is still on the stack, so Click must not touch
// the root or the button after the handler returns, not even to clear a busy mark.
TEST(UiClick, AHandlerCanEndTheSceneThatOwnsTheUi) {
  auto ui = std::make_unique<UiRoot>();
  bool left = false;
  ui->Add<Panel>("Pause").Add<Button>("Quit").SetHandler([&] {
    ui.reset();  // the scene and its UI go away
    left = true;
  });
  // The handler empties the unique_ptr during the call, so the call is made through a separate raw
  // pointer.
  UiRoot* raw = ui.get();
  EXPECT_TRUE(raw->Click("Pause/Quit"));
  EXPECT_TRUE(left);
  EXPECT_EQ(ui, nullptr);
}

// Clicking A runs its handler, which clicks B, whose handler clicks A again. That third click is
// refused because A is still running, so both counts end at 1. B itself is accepted: being busy
// belongs to one control, not to the whole UI.
TEST(UiClick, NestedInputToABusyControlIsRefusedNotRepeated) {
  UiRoot ui;
  Panel& p = ui.Add<Panel>("P");
  int a = 0, b = 0;
  // Kept outside the handlers so the result of the innermost click can be read once they have all
  // returned.
  Outcome inner;
  p.Add<Button>("A").SetHandler([&] {
    ++a;
    ui.Click("P/B");
  });
  p.Add<Button>("B").SetHandler([&] {
    ++b;
    inner = ui.Click("P/A");  // would recurse for ever
  });
  engine::log::Capture quiet;
  ASSERT_TRUE(ui.Click("P/A"));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(inner.ok);
  EXPECT_NE(inner.reason.find("already handling an input"), std::string::npos);
  // Once the handlers have returned both can be pressed again.
  EXPECT_EQ(ui.Usable(), (std::vector<std::string>{"P/A", "P/B"}));
}

// The busy mark has to be cleared when the handler leaves by an exception too. Otherwise the
// second click would be refused as already handling an input.
TEST(UiClick, AHandlerThatThrowsDoesNotLeaveItsButtonBusy) {
  UiRoot ui;
  int runs = 0;
  ui.Add<Button>("Risky").SetHandler([&] {
    if (++runs == 1) throw std::runtime_error("first press fails");
  });
  // The handler's exception passes through Click to the caller with its type kept. It is not
  // turned into a failed Outcome.
  EXPECT_THROW(ui.Click("Risky"), std::runtime_error);
  EXPECT_TRUE(ui.Click("Risky"));
  EXPECT_EQ(runs, 2);
}

// The handler adds 50 siblings beside the running button and uses menu all the while, so elements
// must keep their addresses when a child list grows.
TEST(UiClick, AHandlerCanBuildManyElementsAndOpenAPopup) {
  UiRoot ui;
  Panel& menu = ui.Add<Panel>("Menu");
  menu.Add<Button>("Open").SetHandler([&] {
    for (int i = 0; i < 50; ++i) menu.Add<Label>("Line" + std::to_string(i));
    Panel& popup = ui.Add<Panel>("Popup");
    popup.SetModal(true);
    popup.Add<Button>("Ok").SetHandler([&ui] { ui.root().Remove("Popup"); });
  });
  ASSERT_TRUE(ui.Click("Menu/Open"));
  // The Open button and the 50 labels. Popup hangs from the root and is not counted here.
  EXPECT_EQ(menu.ChildCount(), 51u);
  EXPECT_EQ(ui.Usable(), std::vector<std::string>{"Popup/Ok"});
  ASSERT_TRUE(ui.Click("Popup/Ok"));
  // Removing a modal popup frees the input behind it, just as hiding it does.
  EXPECT_EQ(ui.Usable(), std::vector<std::string>{"Menu/Open"});
}

// SetOn changes the state without calling the handler. SetToggle acts as the player: with the
// current value it succeeds and calls nothing, with a new value it calls the handler once and
// passes the new state.
TEST(UiToggle, HandlerRunsOnlyOnAChangeByThePlayer) {
  UiRoot ui;
  Toggle& sound = ui.Add<Panel>("Settings").Add<Toggle>("Sound");
  std::vector<bool> seen;
  sound.SetHandler([&](bool on) { seen.push_back(on); });
  sound.SetOn(true);  // from code: no handler
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(ui.SetToggle("Settings/Sound", true));  // no change
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(ui.SetToggle("Settings/Sound", false));
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_FALSE(sound.on());
  engine::log::Capture quiet;
  ui.Get("Settings").SetVisible(false);
  // A refused change must leave both the state and the record of handler calls as they were.
  EXPECT_FALSE(ui.SetToggle("Settings/Sound", true));
  EXPECT_FALSE(sound.on());
  EXPECT_EQ(seen.size(), 1u);
}

// The limit counts characters rather than bytes, and 0 means no limit.
TEST(UiTextInput, TypingStopsAtTheMaximumLengthInCharacters) {
  struct Case {
    size_t max;
    std::vector<std::string> typed;
    std::string text;
  };
  // With a limit of 4, "ab" leaves room for two more, so "cdef" adds only "cd". The third case
  // fills its limit of 3 with two-byte UTF-8 characters, 6 bytes in all, so "x" is dropped. The
  // last cuts three three-byte characters to two, and the cut must fall between characters.
  const Case cases[] = {
      {0, {"abc", "def"}, "abcdef"},
      {4, {"ab", "cdef"}, "abcd"},
      {3, {"\xC3\xA9", "\xC3\xBC", "\xC3\xB1", "x"}, "\xC3\xA9\xC3\xBC\xC3\xB1"},
      {2, {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"}, "\xE6\x97\xA5\xE6\x9C\xAC"},
  };
  for (const Case& c : cases) {
    UiRoot ui;
    TextInput& name = ui.Add<TextInput>("Name");
    name.SetMaxLength(c.max);
    // Text over the limit is cut, not refused, so TypeText reports success even when nothing of it
    // fits.
    for (const std::string& t : c.typed) ASSERT_TRUE(ui.TypeText("Name", t));
    EXPECT_EQ(name.text(), c.text) << c.max;
  }
}

TEST(UiTextInput, SubmitHandsTheTextOverEvenIfTheHandlerClearsTheField) {
  UiRoot ui;
  TextInput& name = ui.Add<TextInput>("Name");
  engine::log::Capture quiet;
  ASSERT_TRUE(ui.TypeText("Name", "Kestrel"));
  EXPECT_FALSE(ui.Submit("Name"));  // nobody listens yet
  std::string got;
  name.SetSubmitHandler([&](const std::string& text) {
    // The field is cleared before the argument is read. As text is a const reference, got would
    // come out empty if it referred to the field's own string.
    name.SetText("");
    got = text;
  });
  ASSERT_TRUE(ui.Submit("Name"));
  EXPECT_EQ(got, "Kestrel");
  EXPECT_EQ(name.text(), "");
  // A disabled field refuses typing and keeps its text.
  name.SetInteractable(false);
  EXPECT_FALSE(ui.TypeText("Name", "x"));
  EXPECT_EQ(name.text(), "");
}

TEST(UiPointer, TheTopmostShownControlTakesTheClick) {
  UiRoot ui;
  int under = 0, over = 0;
  Panel& menu = ui.Add<Panel>("Menu");
  menu.SetLayout({Anchor::TopLeft, 0, 0, 1280, 720});
  Button& a = menu.Add<Button>("Under");
  a.SetLayout({Anchor::TopLeft, 100, 100, 200, 100});
  a.SetHandler([&] { ++under; });
  Button& b = menu.Add<Button>("Over");
  // Under covers x 100 to 300 and y 100 to 200, Over covers x 150 to 350 and y 150 to 250. So
  // (160, 160) lies in both and (110, 110) only in Under.
  b.SetLayout({Anchor::TopLeft, 150, 150, 200, 100});
  b.SetHandler([&] { ++over; });
  // A caption drawn on top does not stop the pointer.
  menu.Add<Label>("Caption").SetLayout({Anchor::TopLeft, 0, 0, 1280, 720});

  EXPECT_EQ(ui.ElementAt(160, 160), &b);  // where they overlap, the later one is on top
  EXPECT_EQ(ui.ElementAt(110, 110), &a);
  EXPECT_EQ(ui.ElementAt(900, 600), nullptr);  // nothing: the continue gesture may use it
  // A hidden control no longer takes the pointer, so the one beneath it gets the same point.
  b.SetVisible(false);
  EXPECT_EQ(ui.ElementAt(160, 160), &a);
  ASSERT_TRUE(ui.ClickAt(160, 160));
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 0);

  Panel& popup = ui.Add<Panel>("Popup");
  popup.SetModal(true);
  popup.SetLayout({Anchor::Center, 0, 0, 400, 200});
  Button& ok = popup.Add<Button>("Ok");
  // The popup covers x 440 to 840 and y 260 to 460, and Ok is centred in it at x 590 to 690 and y
  // 340 to 380. So (640, 360) hits Ok, while (110, 110) is outside the popup's own rect.
  ok.SetLayout({Anchor::Center, 0, 0, 100, 40});
  ok.SetHandler([&] { popup.SetVisible(false); });
  engine::log::Capture quiet;
  EXPECT_EQ(ui.ElementAt(110, 110), &popup);  // the popup swallows taps around it
  // The tap ends at the popup, which is not a button, so it is refused instead of reaching Under.
  EXPECT_FALSE(ui.ClickAt(110, 110));
  EXPECT_EQ(under, 1);
  EXPECT_EQ(ui.ElementAt(640, 360), &ok);
  ASSERT_TRUE(ui.ClickAt(640, 360));
  // Ok's handler hid the popup, so the same point reaches Under again.
  EXPECT_EQ(ui.ElementAt(110, 110), &a);
}
