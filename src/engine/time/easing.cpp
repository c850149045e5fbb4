/*
 * Maps tween progress to a blend factor, one closed formula per curve. ApplyEase settles the ends
 * before it picks a curve, so the formulas see only t strictly between 0 and 1. The Out curves are
 * the In curves flipped, 1 - f(1 - t).
 */
#include "engine/time/easing.h"

namespace engine {
namespace {

// How far the back curves swing past their ends (about 10 %).
constexpr float kBackOvershoot = 1.70158f;

// Dips below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float InBack(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }

}  // namespace

float ApplyEase(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return 1.0f - InBack(1.0f - t);
  }
  // Reached only by a value that is none of the enumerators.
  return t;
}

std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "linear";
    case Ease::InQuad: return "inQuad";
    case Ease::OutQuad: return "outQuad";
    case Ease::InOutQuad: return "inOutQuad";
    case Ease::InCubic: return "inCubic";
    case Ease::OutCubic: return "outCubic";
    case Ease::InOutCubic: return "inOutCubic";
    case Ease::InBack: return "inBack";
    case Ease::OutBack: return "outBack";
  }
  return "linear";
}

}  // namespace engine
