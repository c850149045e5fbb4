#pragma once
// Easing curves for tweens: progress t in [0, 1] mapped to a blend factor that is 0 at the
// start and 1 at the end (OutBack overshoots past 1 on the way).
#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
};

inline constexpr Ease kAllEases[] = {Ease::Linear,    Ease::InQuad,  Ease::OutQuad,
                                     Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                                     Ease::InOutCubic, Ease::InBack, Ease::OutBack};

// t outside [0, 1] is clamped; the ends map exactly to 0 and 1.
float ApplyEase(Ease ease, float t);

std::string_view EaseName(Ease ease);  // "linear", "outBack", ...

}  // namespace engine
