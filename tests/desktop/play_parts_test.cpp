// The window's parts that run without a window: its options, the fixed-step pacer, the frame
// times' summary, SDL events as the engine's input, and presses on the UI model.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/cli.h"
#include "desktop/canvas_view.h"
#include "desktop/frame_pacer.h"
#include "desktop/frame_stats.h"
#include "desktop/play_options.h"
#include "desktop/sdl_input.h"
#include "desktop/ui_pointer.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui_root.h"

namespace {

using desktop::FramePacer;

TEST(PlayOptions, SizesAndScreenshotsParseOrAreRefused) {
  EXPECT_EQ(desktop::ParseSize("1280x720"), (std::pair<int, int>{1280, 720}));
  EXPECT_EQ(desktop::ParseSize("320x200"), (std::pair<int, int>{320, 200}));
  for (const char* bad : {"", "1280", "x720", "1280x", "1280x720x3", "-1280x720", "100x100", "99999x720", "12a0x720"})
    EXPECT_FALSE(desktop::ParseSize(bad)) << bad;

  auto shot = desktop::ParseScreenshot("120:/tmp/a:b.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->frame, 120);
  EXPECT_EQ(shot->path, "/tmp/a:b.png");  // only the first colon ends the frame
  for (const char* bad : {"", "120", "120:", ":a.png", "-1:a.png", "x:a.png"})
    EXPECT_FALSE(desktop::ParseScreenshot(bad)) << bad;
}

TEST(PlayOptions, ARepeatableOptionKeepsEveryValueAndOthersKeepTheLast) {
  apps::Args seen;
  apps::Command c;
  c.name = "repeat-probe";
  c.options = {{"shot", "X", "", true}, {"once", "X", ""}};
  c.run = [&seen](const apps::Args& a, std::ostream&) {
    seen = a;
    return 0;
  };
  apps::RegisterCommand(c);
  std::ostringstream out, err;
  const char* argv[] = {"crease", "repeat-probe", "--shot", "1:a.png", "--once", "x", "--shot=2:b.png", "--once", "y"};
  ASSERT_EQ(apps::RunCli(9, argv, out, err), 0) << err.str();
  EXPECT_EQ(seen.GetAll("shot"), (std::vector<std::string>{"1:a.png", "2:b.png"}));
  EXPECT_EQ(seen.Get("once"), "y");
  EXPECT_TRUE(seen.GetAll("missing").empty());
}

TEST(FramePacer, CarriesTheRemainderAndBoundsTheCatchUp) {
  FramePacer pacer;
  const double step = FramePacer::kStepSeconds;
  // A 144 Hz display: most frames take no step, and every 1/60 s of real time gives one.
  int steps = 0;
  for (int i = 0; i < 144; ++i) steps += pacer.StepsFor(1.0 / 144);
  EXPECT_NEAR(steps, 60, 1);
  // A 30 Hz display: two steps a frame.
  FramePacer slow;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(slow.StepsFor(2 * step + 1e-9), 2) << i;
  // A stall of a second catches up a few steps only, and drops the rest of the time.
  FramePacer stalled;
  EXPECT_EQ(stalled.StepsFor(1.0), FramePacer::kMaxCatchUpSteps);
  EXPECT_NEAR(stalled.DroppedSeconds(), 1.0 - FramePacer::kMaxCatchUpSteps * step, 1e-9);
  EXPECT_EQ(stalled.StepsFor(step / 2), 0);
  // A clock that jumps back or gives nonsense takes no step.
  EXPECT_EQ(stalled.StepsFor(-5), 0);
  EXPECT_EQ(stalled.StepsFor(std::nan("")), 0);
  // Fixed steps ignore the clock.
  FramePacer fixed(4);
  EXPECT_EQ(fixed.StepsFor(0), 4);
  EXPECT_EQ(fixed.StepsFor(10), 4);
}

TEST(FrameStats, MedianAndNinetyNinthPercentileByNearestRank) {
  std::vector<double> v;
  for (int i = 1; i <= 100; ++i) v.push_back(i);
  EXPECT_EQ(desktop::Percentile(v, 50), 50);
  EXPECT_EQ(desktop::Percentile(v, 99), 99);
  EXPECT_EQ(desktop::Percentile(v, 100), 100);
  EXPECT_EQ(desktop::Percentile({7}, 99), 7);
  EXPECT_EQ(desktop::Percentile({}, 50), 0);
  const desktop::FrameSummary s = desktop::Summarise({{10, 1, 1}, {20, 3, 2}, {30, 2, 1}});
  EXPECT_EQ(s.frames, 3u);
  EXPECT_EQ(s.medianMs, 20);
  EXPECT_EQ(s.maxMs, 30);
  EXPECT_DOUBLE_EQ(s.logicMeanShare, 6.0 / 60.0);
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(SdlInput, TheGamesKeysMapAndOthersAreDropped) {
  struct Case {
    SDL_Keycode sym;
    engine::Key key;
  };
  for (Case c : {Case{SDLK_LEFT, engine::Key::Left}, Case{SDLK_RIGHT, engine::Key::Right}, Case{SDLK_UP, engine::Key::Up},
                 Case{SDLK_DOWN, engine::Key::Down}, Case{SDLK_a, engine::Key::A}, Case{SDLK_s, engine::Key::S},
                 Case{SDLK_c, engine::Key::C}, Case{SDLK_d, engine::Key::D}, Case{SDLK_SPACE, engine::Key::Space},
                 Case{SDLK_RETURN, engine::Key::Enter}, Case{SDLK_KP_ENTER, engine::Key::Enter},
                 Case{SDLK_ESCAPE, engine::Key::Escape}, Case{SDLK_7, engine::Key::Digit7}}) {
    auto down = desktop::TranslateEvent(Key(SDL_KEYDOWN, c.sym), 1280, 720);
    ASSERT_TRUE(down) << c.sym;
    EXPECT_EQ(*down, engine::InputEvent::KeyDown(c.key));
    EXPECT_EQ(*desktop::TranslateEvent(Key(SDL_KEYUP, c.sym), 1280, 720), engine::InputEvent::KeyUp(c.key));
  }
  EXPECT_FALSE(desktop::TranslateEvent(Key(SDL_KEYDOWN, SDLK_F11), 1280, 720));
  // A held key's repeats are not new presses.
  EXPECT_FALSE(desktop::TranslateEvent(Key(SDL_KEYDOWN, SDLK_s, true), 1280, 720));
}

TEST(SdlInput, PositionsTurnYUpAndTouchesScaleToTheWindow) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 20;
  EXPECT_EQ(*desktop::TranslateEvent(e, 1280, 720), engine::InputEvent::ButtonDown(engine::MouseButton::Left, {100, 700}));
  e.button.which = SDL_TOUCH_MOUSEID;  // the mouse SDL makes up from a touch: the touch counts
  EXPECT_FALSE(desktop::TranslateEvent(e, 1280, 720));

  SDL_Event f{};
  f.type = SDL_FINGERMOTION;
  f.tfinger.fingerId = 3;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  EXPECT_EQ(*desktop::TranslateEvent(f, 800, 600), engine::InputEvent::TouchMove(3, {400, 450}));
}

TEST(CanvasView, TheCanvasFitsWholeAndCentred) {
  const auto wide = desktop::CanvasView::Fit(2560, 1080);  // wider than 16:9: bars left and right
  EXPECT_FLOAT_EQ(wide.scale, 1.5f);
  EXPECT_FLOAT_EQ(wide.offsetX, (2560 - 1920) / 2.0f);
  EXPECT_FLOAT_EQ(wide.offsetY, 0);
  EXPECT_FLOAT_EQ(wide.CanvasX(wide.PixelX(640)), 640);
  const auto tall = desktop::CanvasView::Fit(640, 720);
  EXPECT_FLOAT_EQ(tall.scale, 0.5f);
  EXPECT_FLOAT_EQ(tall.offsetY, (720 - 360) / 2.0f);
}

struct PointerWorld {
  PointerWorld() {
    engine::ui::AddButton(ui.root(), "Go", "GO", {engine::ui::Anchor::TopLeft, 100, 100, 200, 60}, [this] { ++presses; });
    auto& popup = engine::ui::AddPopup(ui.root(), "Popup", {engine::ui::Anchor::Center, 0, 0, 300, 200});
    popup.SetVisible(false);
    engine::ui::AddButton(popup, "Ok", "OK", {engine::ui::Anchor::Center, 0, 0, 100, 50}, [this] { ++okPresses; });
  }
  engine::ui::UiRoot ui;
  int presses = 0, okPresses = 0;
};

TEST(DesktopUiPointer, AControlIsPressedWhenThePointerComesUpOverIt) {
  PointerWorld w;
  desktop::UiPointer pointer;
  EXPECT_TRUE(pointer.Down(w.ui, 150, 120));
  EXPECT_TRUE(pointer.Up(w.ui, 190, 140));
  EXPECT_EQ(w.presses, 1);
  // Dragged off before letting go: nothing is pressed, and the press still was the UI's.
  EXPECT_TRUE(pointer.Down(w.ui, 150, 120));
  EXPECT_TRUE(pointer.Up(w.ui, 600, 500));
  EXPECT_EQ(w.presses, 1);
  // Off the UI: the ground's press (a meter lock, a swipe).
  EXPECT_FALSE(pointer.Down(w.ui, 900, 600));
  EXPECT_FALSE(pointer.Up(w.ui, 900, 600));
}

TEST(DesktopUiPointer, APopupTakesEveryPressAndOnlyItsControlsWork) {
  PointerWorld w;
  w.ui.Get("Popup").SetVisible(true);
  desktop::UiPointer pointer;
  EXPECT_TRUE(pointer.Down(w.ui, 150, 120));  // the button behind the popup
  EXPECT_TRUE(pointer.Up(w.ui, 150, 120));
  EXPECT_EQ(w.presses, 0);
  EXPECT_TRUE(pointer.Down(w.ui, 640, 360));
  EXPECT_TRUE(pointer.Up(w.ui, 640, 360));
  EXPECT_EQ(w.okPresses, 1);
}

}  // namespace
