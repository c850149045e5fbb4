/*
 * Runs the game in a window: it opens the session, the window and the renderers, then loops until
 * the person quits, the session is over or the frame limit is reached. A turn of the loop polls
 * the window, runs the game steps that are due, draws the ground with the HUD and UI over it, and
 * presents the picture. Input from the window and from a script meets in Handle, which offers
 * presses to the UI before the match. Once the loop ends, the timings and a summary are written.
 */
#include "desktop/play_window.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "desktop/frame_pacer.h"
#include "desktop/frame_stats.h"
#include "desktop/ground/ground_view.h"
#include "desktop/hud.h"
#include "desktop/play_session.h"
#include "desktop/screenshot.h"
#include "desktop/sdl_input.h"
#include "desktop/sdl_window.h"
#include "desktop/ui_painter.h"
#include "desktop/ui_pointer.h"
#include "engine/input/input_script.h"
#include "engine/log.h"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFullscreenKey = "DesktopFullscreen";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Zero-padded to 16 digits, so hashes line up and compare as text; with the terminator that takes
// 17 of the 24 bytes.
std::string Hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

class PlayWindow {
 public:
  PlayWindow(const PlayOptions& o, std::ostream& out, std::ostream& err)
      : o_(o), out_(out), err_(err), session_(o), pacer_(o.stepsPerFrame) {}
  // The sound closes while SDL still runs (the window stops it).
  ~PlayWindow() { session_.CloseSound(); }

  int Run();

 private:
  bool LoadScript();
  void PollWindow();
  void Handle(const engine::InputEvent& e);
  void Draw();
  // Window coordinates (y up, as the engine counts) to the canvas.
  void ToCanvas(engine::ScreenPoint p, float& x, float& y) const;

  const PlayOptions& o_;
  std::ostream& out_;
  std::ostream& err_;
  // Members are destroyed in reverse order: the painter and the ground view go while the window
  // still stands, and the session goes last. Keep this order when adding members.
  PlaySession session_;
  SdlWindow window_;
  GroundView ground_;
  UiPainter painter_;
  UiPointer pointer_;
  FramePacer pacer_;
  std::vector<engine::StampedEvent> script_;
  size_t scriptAt_ = 0;
  // Counts game steps, not drawn frames; script events are timed against it.
  int64_t steps_ = 0;
  bool quit_ = false;
  // The drawable size is in pixels, the window size in window coordinates, and the two can differ
  // on a high-density display. The window size starts at 1 because it is a divisor.
  int drawW_ = 0, drawH_ = 0, winW_ = 1, winH_ = 1;
  float mouseX_ = -1, mouseY_ = -1;  // pixels, y down, for hover looks
};

bool PlayWindow::LoadScript() {
  if (o_.scriptPath.empty()) return true;
  std::ifstream in(o_.scriptPath);
  if (!in) {
    err_ << "crease play: cannot read the script " << o_.scriptPath << "\n";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  engine::InputScriptResult parsed = engine::ParseInputScript(text.str());
  if (!parsed.ok()) {
    err_ << "crease play: " << o_.scriptPath << ": " << parsed.error << "\n";
    return false;
  }
  script_ = std::move(parsed.events);
  // Handing out events walks the script once from front to back, so it must be in frame order. The
  // stable sort keeps events of the same frame in the order they were written.
  std::stable_sort(script_.begin(), script_.end(),
                   [](const engine::StampedEvent& a, const engine::StampedEvent& b) { return a.frame < b.frame; });
  return true;
}

// Scales to pixels and flips y before fitting to the canvas. In a 1280 x 720 window with a 2560 x
// 1440 drawable, the point (100, 700) becomes pixel (200, 40).
void PlayWindow::ToCanvas(engine::ScreenPoint p, float& x, float& y) const {
  const float px = p.x * static_cast<float>(drawW_) / static_cast<float>(winW_);
  const float py = (static_cast<float>(winH_) - p.y) * static_cast<float>(drawH_) / static_cast<float>(winH_);
  const CanvasView view = CanvasView::Fit(drawW_, drawH_);
  x = view.CanvasX(px);
  y = view.CanvasY(py);
}

// An event the UI takes stops here; the rest go on to the session, which passes them to the
// player's side on the ground and drops them when there is none.
void PlayWindow::Handle(const engine::InputEvent& e) {
  using T = engine::InputEventType;
  float x = 0, y = 0;
  switch (e.type) {
    case T::KeyDown:
      // Escape leaves the attract mode and goes back a screen in the menus; in a match the
      // game reads it (the pause).
      if (e.key == engine::Key::Escape || e.key == engine::Key::Back) {
        if (session_.Demo()) quit_ = true;
        if (session_.InMenus()) {
          session_.Back();
          return;
        }
      }
      break;
    case T::ButtonDown:
    case T::TouchBegin:
      if (e.type == T::TouchBegin || e.button == engine::MouseButton::Left) {
        ToCanvas(e.position, x, y);
        if (pointer_.Down(session_.Ui(), x, y)) return;
      }
      break;
    case T::ButtonUp:
    case T::TouchEnd:
      if (e.type == T::TouchEnd || e.button == engine::MouseButton::Left) {
        ToCanvas(e.position, x, y);
        if (pointer_.Up(session_.Ui(), x, y)) return;
      }
      break;
    default:
      break;
  }
  session_.PlayerInput(e);
}

void PlayWindow::PollWindow() {
  // The sizes are read before the events, since the pointer conversions below and in ToCanvas
  // depend on them.
  window_.DrawableSize(drawW_, drawH_);
  window_.WindowSize(winW_, winH_);
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) {
      quit_ = true;
      continue;
    }
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) {
      // F11 is handled here and never reaches the game. The state is read back from the window, so
      // what is stored is the mode it reports after the switch. The attract mode has no settings
      // store, so nothing is kept there.
      window_.SetFullscreen(!window_.Fullscreen());
      if (engine::KeyValueStore* settings = session_.Settings())
        settings->SetInt(kFullscreenKey, window_.Fullscreen() ? 1 : 0);
      continue;
    }
    if (ev.type == SDL_MOUSEMOTION) {
      mouseX_ = static_cast<float>(ev.motion.x) * static_cast<float>(drawW_) / static_cast<float>(winW_);
      mouseY_ = static_cast<float>(ev.motion.y) * static_cast<float>(drawH_) / static_cast<float>(winH_);
    }
    if (auto e = TranslateEvent(ev, winW_, winH_)) Handle(*e);
  }
}

void PlayWindow::Draw() {
  glViewport(0, 0, drawW_, drawH_);
  // The sky behind everything; the ground is drawn over it.
  glClearColor(0.47f, 0.66f, 0.86f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  crease::SimMatch* match = session_.Match();
  if (match) {
    GroundFrame frame;
    frame.platform = &match->Platform();
    frame.ground = &match->Ground();
    frame.width = drawW_;
    frame.height = drawH_;
    ground_.Draw(frame);
    // The full viewport is set again so that the UI does not depend on what the ground pass left
    // behind.
    glViewport(0, 0, drawW_, drawH_);
  }
  painter_.BeginFrame(drawW_, drawH_, mouseX_, mouseY_);
  // The HUD is drawn first, so the UI's own screens are painted after it.
  if (match) DrawHud(painter_, *match);
  painter_.Paint(session_.Ui(), match != nullptr);
  painter_.EndFrame();
}

// Returns 2 for a script that cannot be read or parsed, 1 when the start fails or the session ends
// with an error, and 0 otherwise.
int PlayWindow::Run() {
  if (!LoadScript()) return 2;
  std::string error;
  if (!session_.Start(&error)) {
    err_ << "crease play: " << error << "\n";
    return 1;
  }
  bool fullscreen = false;
  // A choice given in the options wins over the stored setting and is not written back.
  if (o_.fullscreen) fullscreen = *o_.fullscreen;
  else if (engine::KeyValueStore* settings = session_.Settings()) fullscreen = settings->GetInt(kFullscreenKey, 0) != 0;
  // The order matters: the window is opened first, as the ground view and the painter set up their
  // drawing for it. The first failure stops the chain and its message is printed.
  if (!window_.Open("Crease", o_.width, o_.height, fullscreen, &error) || !ground_.Init(&error) ||
      !painter_.Init(kFont, kBoldFont, &error)) {
    err_ << "crease play: " << error << "\n";
    return 1;
  }
  session_.OpenSound();  // without a device it logs why and the game is silent
  std::vector<FrameTime> times;
  std::vector<Screenshot> shots = o_.screenshots;
  int64_t frame = 0;
  Clock::time_point last = Clock::now();
  while (!quit_ && !session_.Over() && (o_.frames < 0 || frame < o_.frames)) {
    const Clock::time_point start = Clock::now();
    PollWindow();
    // The pacer gets the seconds between the starts of two frames and answers how many game steps
    // to run now.
    const int steps = pacer_.StepsFor(std::chrono::duration<double>(start - last).count());
    // A frame's full time is known when the next one starts, so it is filled in here; the last
    // frame gets its time after the loop.
    if (!times.empty()) times.back().ms = Ms(start - last);
    last = start;
    // Asked for again in each frame, because a step can replace the match or leave it.
    if (crease::SimMatch* match = session_.Match())
      match->SetScreenSize(static_cast<float>(winW_), static_cast<float>(winH_));
    const Clock::time_point logicStart = Clock::now();
    for (int i = 0; i < steps && !session_.Over(); ++i) {
      while (scriptAt_ < script_.size() && script_[scriptAt_].frame <= steps_) Handle(script_[scriptAt_++].event);
      session_.Step();
      ++steps_;
    }
    const double logicMs = Ms(Clock::now() - logicStart);
    Draw();
    // Taken before Present, because the back buffer's contents are undefined after a swap. A
    // failed save is reported and the game plays on.
    for (const Screenshot& s : shots) {
      if (s.frame != frame) continue;
      if (!SaveScreenshot(drawW_, drawH_, s.path, &error)) err_ << "crease play: " << error << "\n";
    }
    window_.Present();
    times.push_back({0, logicMs, steps});
    ++frame;
  }
  if (!times.empty()) times.back().ms = Ms(Clock::now() - last);
  if (!o_.frameStatsPath.empty()) {
    std::ofstream stats(o_.frameStatsPath);
    stats << FrameStatsJson(times) << "\n";
    if (!stats) err_ << "crease play: cannot write " << o_.frameStatsPath << "\n";
  }
  // The session gives balls for the attract mode alone, so other starts print no hashes.
  if (o_.hash)
    for (const crease::SimBall& b : session_.Balls()) out_ << "ball " << b.number << " hash " << Hex(b.hash) << "\n";
  // There is no match while the menus are up, and this line is then left out.
  if (crease::SimMatch* match = session_.Match()) {
    const bool finished = match->Done() && match->Outcome().finished;
    out_ << (finished ? "match finished after " : "match on, ") << match->Balls().size() << " balls\n";
  }
  out_ << "frames " << frame << ", game steps " << steps_ << "\n";
  const SdlAudioBackend& sound = session_.Sound();
  if (sound.IsOpen())
    out_ << "sound: " << sound.voicesMixed() << " of " << sound.voicesAsked() << " sounds played\n";
  else
    out_ << "sound off: " << sound.error() << "\n";
  // Checked last, so a match that broke off still leaves its timings and summary.
  if (!session_.Error().empty()) {
    err_ << "crease play: " << session_.Error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// The window lives for this call, and the options are held by reference until it returns.
int RunPlayWindow(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  PlayWindow window(options, out, err);
  return window.Run();
}

}  // namespace desktop
