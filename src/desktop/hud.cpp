/*
 * Works out which hints the match calls for at this moment and paints them over the ground on a
 * canvas scaled to the window. StateOf reads the ground, its controller and the bowling meters
 * into a set of flags; HudItems turns the flags into names and DrawHud into shapes, so the names
 * and the picture follow the same conditions. Nothing is kept between calls: both functions read
 * the flags afresh.
 */
#include "desktop/hud.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "desktop/ui_painter.h"
#include "desktop/ui_palette.h"
#include "game/ground/delivery/ground_controller.h"
#include "game/sim/match_ground.h"
#include "game/sim/sim_match.h"

namespace desktop {

namespace {

struct HudState {
  bool meters = false, speed = false, spin = false, swing = false;
  bool batKeys = false, runCalls = false, replay = false;
};

// A running replay clears the meters, the stroke keys and the run calls, so its caption stands
// alone. Of speed, swing and spin at most one is set: meter action 0 means speed, action 1 means
// spin or swing, as meters.spin() tells.
HudState StateOf(crease::SimMatch& match) {
  HudState s;
  crease::MatchGround& ground = match.Ground();
  crease::GroundController& g = ground.Controller();
  s.replay = ground.Replay().replayMode();
  crease::BowlingControls& meters = g.bowlingControls();
  if (!s.replay && g.action == -1 && meters.playerBowls() && !meters.Done()) {
    s.meters = true;
    s.speed = meters.action == 0;
    s.spin = meters.action == 1 && meters.spin();
    s.swing = meters.action == 1 && !s.spin;
  }
  const bool bats = g.setup().playerBats;
  // The stroke keys show for controller actions 0 to 3 and go once the shot is made.
  s.batKeys = !s.replay && bats && g.action >= 0 && g.action <= 3 && !g.batsmanMadeShot;
  s.runCalls = !s.replay && bats && ground.Fielding().ballInPlay();
  return s;
}

}  // namespace

std::vector<std::string> HudItems(crease::SimMatch& match) {
  const HudState s = StateOf(match);
  std::vector<std::string> items;
  if (s.speed) items.push_back("meter-speed");
  if (s.swing) items.push_back("meter-swing");
  if (s.spin) items.push_back("meter-spin");
  if (s.batKeys) items.push_back("bat-keys");
  if (s.runCalls) items.push_back("run-calls");
  if (s.replay) items.push_back("replay");
  return items;
}

void DrawHud(UiPainter& p, crease::SimMatch& match) {
  const HudState s = StateOf(match);
  const CanvasView& v = p.View();
  ImDrawList* dl = p.DrawList();
  // Both helpers take canvas units and turn them into pixels, so the layout numbers below hold at
  // other window sizes.
  auto box = [&](float x, float y, float w, float h, uint32_t fill) {
    dl->AddRectFilled(ImVec2(v.PixelX(x), v.PixelY(y)), ImVec2(v.PixelX(x + w), v.PixelY(y + h)), fill, 8 * v.scale);
  };
  auto text = [&](float x, float y, float w, float h, const std::string& t, uint32_t colour) {
    p.Text(v.PixelX(x), v.PixelY(y), w * v.scale, h * v.scale, t, colour);
  };
  crease::GroundController& g = match.Ground().Controller();
  if (s.meters) {
    // The meter card sits at the bottom right, clear of the strip and the cards.
    const float x = 900, y = 520, w = 340, h = 170;
    box(x, y, w, h, kCard);
    crease::BowlingControls& m = g.bowlingControls();
    const double now = g.Now();
    text(x, y + 6, w, 30, "SPEED", m.action == 0 ? kGold : kTextDim);
    // The speed bar: slow to fast, the arrow where it runs (or where it stopped).
    const float bx = x + 20, by = y + 42, bw = w - 40, bh = 22;
    for (int i = 0; i < 10; ++i) {
      const float t = static_cast<float>(i) / 9.0f;
      // Ten segments with a gap of 2 between neighbours. As t goes from 0 to 1 the fill runs from
      // green (60, 200, 60) to red (240, 80, 60).
      box(bx + bw * i / 10.0f + 1, by, bw / 10.0f - 2, bh,
          Rgb(static_cast<uint8_t>(60 + 180 * t), static_cast<uint8_t>(200 - 120 * t), 60));
    }
    const float arrow = m.ArrowShown(now);
    const float half = crease::BowlingControls::kArrowHalfTravel;
    // Maps -half..half onto the bar's width: with bx 920 and bw 300, an arrow at 0 lands on 1070
    // and one at half on 1220.
    const float ax = bx + bw * (arrow + half) / (2 * half);
    dl->AddTriangleFilled(ImVec2(v.PixelX(ax), v.PixelY(by - 2)), ImVec2(v.PixelX(ax - 8), v.PixelY(by - 14)),
                          ImVec2(v.PixelX(ax + 8), v.PixelY(by - 14)), kText);
    dl->AddLine(ImVec2(v.PixelX(ax), v.PixelY(by)), ImVec2(v.PixelX(ax), v.PixelY(by + bh)), kText, 3 * v.scale);
    if (!m.spin()) {
      // The swing steps, in to out; A moves the step on.
      text(x, y + 72, w, 28, "SWING  (A steps it)", s.swing ? kGold : kTextDim);
      const int step = m.SwingStepShown(now);
      for (int i = 0; i < 5; ++i)
        box(bx + bw * i / 5.0f + 4, y + 104, bw / 5.0f - 8, 22, i == step ? (s.swing ? kGold : kTextDim) : kTrack);
    } else {
      text(x, y + 72, w, 28, "SPIN", s.spin ? kGold : kTextDim);
      const float angle = m.SpinIndicatorShown(now);
      const float cx = x + w / 2, cy = y + 116, r = 24;
      // An angle of 0 points straight up and 90 points right: 0 gives 90 degrees here, so cos is 0
      // and sin is 1. The sine is subtracted below because canvas y grows downwards.
      const float rad = (90.0f - angle) * 3.14159265f / 180.0f;
      dl->AddCircleFilled(ImVec2(v.PixelX(cx), v.PixelY(cy)), r * v.scale, kTrack);
      dl->AddLine(ImVec2(v.PixelX(cx), v.PixelY(cy)),
                  ImVec2(v.PixelX(cx + r * std::cos(rad)), v.PixelY(cy - r * std::sin(rad))), kGold, 4 * v.scale);
    }
    text(x, y + h - 34, w, 26, "S or click: stop the meter   \xE2\x86\x90 \xE2\x86\x92 side", kTextDim);
  }
  if (s.batKeys) {
    box(340, 650, 600, 44, kCard);
    text(340, 650, 600, 44, "S play   \xE2\x86\x90 \xE2\x86\x92 off / leg   \xE2\x86\x91 \xE2\x86\x93 front / back   A loft",
         kText);
  }
  if (s.runCalls) {
    box(440, 600, 400, 44, kCard);
    text(440, 600, 400, 44, "C  RUN        D  CANCEL", kGold);
  }
  if (s.replay) {
    box(1080, 140, 170, 52, Rgb(190, 30, 30, 230));
    text(1080, 140, 170, 52, "REPLAY", kText);
  }
}

}  // namespace desktop
