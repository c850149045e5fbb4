#pragma once
// The weekly leaderboards as one plain HTML page: XP and arcade XP, this week and last,
// no script, names escaped.
#include <string>
#include <vector>

#include "game_actions.h"

namespace crease_server {

struct BoardSection {
  std::string title;
  std::vector<LeaderboardRow> rows;
};

std::string LeaderboardPage(int64_t week, const std::vector<BoardSection>& sections);
std::string HtmlEscape(const std::string& text);

}  // namespace crease_server
