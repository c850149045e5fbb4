#include "game/core/controller.h"

#include "engine/log.h"

namespace crease {

void CONTROLLER::ResetToDefaults() {
#define CREASE_RESET_FIELD(type, name, value) name = value;
  CREASE_CONTROLLER_FIELDS(CREASE_RESET_FIELD)
#undef CREASE_RESET_FIELD
}

namespace {
// Letters outside ASCII are left as they are: names in the game data are ASCII, and a byte of
// a multi-byte UTF-8 character must never be changed on its own.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string CONTROLLER::FirstLetterCaps(const std::string& text) {
  std::string result;
  size_t start = 0;
  while (true) {
    size_t blank = text.find(' ', start);
    bool last = blank == std::string::npos;
    size_t end = last ? text.size() : blank;
    if (end > start) {
      result += Upper(text[start]);
      for (size_t i = start + 1; i < end; ++i) result += Lower(text[i]);
      if (!last) result += ' ';
    }
    if (last) break;
    start = blank + 1;
  }
  return result;
}

void CONTROLLER::GetRandomScoreForOppTeam(int StartRange, int EndRange, engine::Random& random) {
  TargetToChase = random.Range(StartRange, EndRange);
}

void CONTROLLER::QuitApp() {
  engine::log::Info("quit requested");
  if (quitHandler) quitHandler();
}

TeamInfo* TeamAt(int index) {
  if (index < 0 || index >= static_cast<int>(CONTROLLER::TeamList.size())) return nullptr;
  return &CONTROLLER::TeamList[index];
}

}  // namespace crease
