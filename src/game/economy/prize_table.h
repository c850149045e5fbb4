#pragma once
// The spin wheel's prize percentages and the draw of a prize.
//
// The percentages come from the prize file "Prize_Json.json": {"data": [{"Item_Precentage":
// "12.5"}, ...]}, element i giving prize i. The copy shipped in assets/ is read before any
// download. A file that is not JSON, or whose elements stop making sense, is read as far as
// it goes: the prizes before the first bad element take the new values, the rest keep theirs.
#include <array>
#include <string>

#include "engine/random.h"

namespace crease {

inline constexpr int kPrizePercentCount = 14;
inline constexpr int kWheelPrizeCount = 12;
inline constexpr const char* kPrizeFileName = "Prize_Json.json";

class SpinWheel_Probability {
 public:
  SpinWheel_Probability();

  // Applies a prize file's text; returns how many percentages it set. Problems are logged.
  int ApplyPrizeFile(const std::string& text);
  // Reads assets/Prize_Json.json (the shipped default).
  bool LoadShippedPrizeFile();

  // S(n): the sum of the percentages of prizes 0 … n.
  float SumItemProbability(int n) const;
  // Draws r from [0, 100.01) and picks the prize whose interval holds it; a draw that falls
  // in a 0.01 gap or beyond the last sum keeps the previous prize.
  int RetriveItemValue(engine::Random& random);
  // The pick for a given r.
  void CalculateProbality(float r);

  static inline int prizeItemNumber = 0;
  std::array<float, kPrizePercentCount> jsonItemPercent{};
  float randomGenerator = 0;
  bool fileDownloadCompleted = false;
};

}  // namespace crease
