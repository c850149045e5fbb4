/*
 * Converts between CONTROLLER fields and single-line texts with '|' or '&' between the fields. The
 * appliers split a text with SplitText and read each number with a parser that writes its target
 * only on full success, so a bad field leaves its global alone. Position carries the meaning, so
 * SettingsText and ApplySettingsText must keep the same order.
 */
#include "game/persistence/progress_texts.h"

#include <charconv>
#include <cmath>

#include "engine/log.h"
#include "game/core/controller.h"

namespace crease {
namespace {

// Returns a view into the caller's text, valid only as long as that text; blanks alone give an
// empty view.
std::string_view Trim(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

// Empty parts are kept so that later fields hold their positions: a||b gives a, an empty part and
// b, and a closing separator adds an empty last part.
std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool ParseIntField(std::string_view text, int& out) {
  text = Trim(text);
  // from_chars does not accept a leading plus, so it is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: 12 passes, while 1.5 stops at the point and fails. A number
  // too large for int fails too.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ParseFloatField(std::string_view text, float& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads inf and nan, so finiteness needs its own test.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return false;
  out = value;
  return true;
}

std::string FormatFloat(float value) {
  char buf[32];
  // to_chars ignores the locale, so the decimal sign stays a point, as ParseFloatField needs.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string SettingsText() {
  return std::to_string(CONTROLLER::bgMusicVal) + "|" + std::to_string(CONTROLLER::ambientVal) +
         "|" + FormatFloat(CONTROLLER::menuBgVolume) + "|" + FormatFloat(CONTROLLER::sfxVolume) +
         "|" + std::to_string(CONTROLLER::tutorialToggle);
}

void ApplySettingsText(const std::string& text) {
  auto fields = SplitText(text, '|');
  struct Field {
    const char* name;
    int* int_field;
    float* float_field;
  } const order[] = {
      {"bgMusicVal", &CONTROLLER::bgMusicVal, nullptr},
      {"ambientVal", &CONTROLLER::ambientVal, nullptr},
      {"menuBgVolume", nullptr, &CONTROLLER::menuBgVolume},
      {"sfxVolume", nullptr, &CONTROLLER::sfxVolume},
      {"tutorialToggle", &CONTROLLER::tutorialToggle, nullptr},
  };
  size_t count = std::size(order);
  if (fields.size() < count)
    engine::log::Error("stored settings '" + text + "' have " + std::to_string(fields.size()) +
                       " of 5 fields; the missing ones keep their values");
  // The pointer that is set in a row picks the parser. With 0|x|0.5, bgMusicVal becomes 0,
  // ambientVal is kept, menuBgVolume becomes 0.5 and the last two stay untouched. Fields past the
  // fifth are ignored.
  for (size_t i = 0; i < count && i < fields.size(); ++i) {
    bool ok = order[i].int_field ? ParseIntField(fields[i], *order[i].int_field)
                                 : ParseFloatField(fields[i], *order[i].float_field);
    if (!ok)
      engine::log::Error(std::string("stored settings: ") + order[i].name + " '" + fields[i] +
                         "' is not a number; it keeps its value");
  }
}

void ApplyTournamentText(const std::string& text) {
  auto fields = SplitText(text, '&');
  int* const numbers[] = {&CONTROLLER::TournamentStage, &CONTROLLER::myTeamIndex,
                          &CONTROLLER::oversSelectedIndex, &CONTROLLER::matchIndex};
  for (size_t i = 0; i < 4 && i < fields.size(); ++i) {
    if (!ParseIntField(fields[i], *numbers[i]))
      engine::log::Error("stored tournament: field " + std::to_string(i + 1) + " '" + fields[i] +
                         "' is not a number; it keeps its value");
  }
  if (fields.size() >= 6) CONTROLLER::quaterFinalList = fields[5];
  if (fields.size() >= 7) CONTROLLER::semiFinalList = fields[6];
  if (fields.size() >= 8) {
    CONTROLLER::finalList = fields[7];
    // Built from the globals and not the raw fields, so a number that failed to parse appears as
    // the value kept. The fifth field goes nowhere else here: 1&2&3&4&A&B&C&D gives 1&2&3&4&A.
    CONTROLLER::tournamentStr = std::to_string(CONTROLLER::TournamentStage) + "&" +
                                std::to_string(CONTROLLER::myTeamIndex) + "&" +
                                std::to_string(CONTROLLER::oversSelectedIndex) + "&" +
                                std::to_string(CONTROLLER::matchIndex) + "&" + fields[4];
  } else {
    engine::log::Error("stored tournament has " + std::to_string(fields.size()) +
                       " of 8 fields; read as far as it goes");
  }
}

}  // namespace crease
