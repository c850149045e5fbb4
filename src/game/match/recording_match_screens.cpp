/*
 * Searches the recorded lines for one exact match, arguments included.
 */
#include "game/match/recording_match_screens.h"

#include <algorithm>

namespace crease {

bool RecordingMatchScreens::Saw(const std::string& call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

}  // namespace crease
