/*
 * Holds the percentage share of each prize and picks one by walking their running sums. The
 * constructor sets usable defaults, ApplyPrizeFile overwrites them from JSON text, and
 * LoadShippedPrizeFile feeds it the packaged copy. RetriveItemValue draws a number and lets
 * CalculateProbality map it to a prize. The picked number is static, so all objects of the class
 * share the last pick.
 */
#include "game/economy/prize_table.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/paths.h"

namespace crease {

SpinWheel_Probability::SpinWheel_Probability() {
  // Until a prize file is read: every prize but the last two has an equal share.
  jsonItemPercent.fill(0.0f);
  // Twelve shares of about 8.33 add up to about 100, which matches the range of the draw.
  for (int i = 0; i < 12; ++i) jsonItemPercent[i] = 100.0f / 12.0f;
}

namespace {
// A percentage as the file writes it: a text holding a decimal number (a bare number is
// accepted too).
bool ReadPercent(const nlohmann::json& element, float& out) {
  if (!element.is_object()) return false;
  auto it = element.find("Item_Precentage");
  if (it == element.end()) return false;
  if (it->is_number()) {
    out = it->get<float>();
  } else if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12.5" passes, while "12.5%" and " 12.5" are refused, since
    // from_chars skips no leading space.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = value;
  } else {
    return false;
  }
  // from_chars also accepts "inf" and "nan", and a negative share would make the running sums
  // fall, so both are refused here.
  return std::isfinite(out) && out >= 0;
}
}  // namespace

int SpinWheel_Probability::ApplyPrizeFile(const std::string& text) {
  // With exceptions off, bad JSON comes back as a discarded value instead of being thrown.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    engine::log::Warn("prize file: not valid JSON; the wheel keeps its percentages");
    return 0;
  }
  // The object test must come first, because indexing another JSON type by name throws.
  if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
    engine::log::Warn("prize file: no \"data\" list; the wheel keeps its percentages");
    return 0;
  }
  const nlohmann::json& data = doc["data"];
  int applied = 0;
  for (size_t i = 0; i < data.size() && i < jsonItemPercent.size(); ++i) {
    // Read into a local, as ReadPercent may write its output even when it then returns false.
    float value = 0;
    if (!ReadPercent(data[i], value)) {
      engine::log::Warn("prize file: element " + std::to_string(i) +
                        " has no usable \"Item_Precentage\"; later prizes keep their values");
      // If the third element is bad, the first two stay applied and the result is 2.
      break;
    }
    jsonItemPercent[i] = value;
    ++applied;
  }
  // The early returns above leave this flag as it was.
  fileDownloadCompleted = applied > 0;
  return applied;
}

bool SpinWheel_Probability::LoadShippedPrizeFile() {
  std::string path = engine::paths::AssetsDir() + "/" + kPrizeFileName;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::log::Warn("prize file: cannot open " + path);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ApplyPrizeFile(text.str()) > 0;
}

float SpinWheel_Probability::SumItemProbability(int n) const {
  float sum = 0;
  // The second bound makes any n past the last prize give the full total.
  for (int i = 0; i <= n && i < kPrizePercentCount; ++i) sum += jsonItemPercent[i];
  return sum;
}

void SpinWheel_Probability::CalculateProbality(float r) {
  randomGenerator = r;
  if (r >= 0 && r <= SumItemProbability(0)) {
    prizeItemNumber = 0;
    return;
  }
  for (int i = 0; i <= 12; ++i) {
    // Prize i + 1 owns the stretch from just above S(i) up to S(i + 1). With the default shares, r
    // = 10 lies between 8.34 and 16.67 and picks prize 1. A later prize with a share of 0 has an
    // empty stretch and is never picked.
    if (SumItemProbability(i) + 0.01f <= r && r <= SumItemProbability(i + 1)) {
      // The wheel has twelve slots; a share given to a 13th or 14th prize wins nothing new.
      if (i + 1 < kWheelPrizeCount) prizeItemNumber = i + 1;
      else engine::log::Warn("prize draw: prize " + std::to_string(i + 1) + " is not on the wheel");
      return;
    }
  }
}

int SpinWheel_Probability::RetriveItemValue(engine::Random& random) {
  CalculateProbality(random.Range(0.0f, 100.01f));
  return prizeItemNumber;
}

}  // namespace crease
