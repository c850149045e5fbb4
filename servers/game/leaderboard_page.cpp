/*
 * Builds the leaderboard page as one string, a table for each section in the order given. Titles
 * and player names pass through the escaping function on their way in, while the other values are
 * numbers and need none.
 */
#include "leaderboard_page.h"

namespace crease_server {

// Goes through the input once, so the ampersand of an inserted entity is not escaped again: a&b
// becomes a&amp;b. Bytes above ASCII pass unchanged, which suits the page's utf-8 charset.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string LeaderboardPage(int64_t week, const std::vector<BoardSection>& sections) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>Crease leaderboards</title><style>"
      "body{font-family:sans-serif;background:#0d3b1e;color:#f4f1e6;margin:2em}"
      "h1{margin:0 0 .2em}p{margin:0 0 1.5em;color:#cfe3c8}"
      "section{display:inline-block;vertical-align:top;margin:0 2em 2em 0;min-width:18em}"
      "table{border-collapse:collapse;width:100%}th,td{padding:.3em .8em;text-align:left}"
      "th{background:#1f6b3a}tr:nth-child(even) td{background:#164d2a}td.n{text-align:right}"
      "</style></head><body><h1>Crease leaderboards</h1><p>Week " +
      std::to_string(week) + "</p>\n";
  for (const auto& s : sections) {
    html += "<section><h2>" + HtmlEscape(s.title) +
            "</h2><table><thead><tr><th>Rank</th><th>Player</th><th>XP</th></tr></thead><tbody>\n";
    // An empty board still gets a row, with three cells to match the three headings.
    if (s.rows.empty()) html += "<tr><td>-</td><td>No scores yet</td><td class=\"n\">-</td></tr>\n";
    // Rows keep the order and the rank they came with; nothing is sorted here.
    for (const auto& r : s.rows)
      html += "<tr><td>" + std::to_string(r.rank) + "</td><td>" + HtmlEscape(r.name) +
              "</td><td class=\"n\">" + std::to_string(r.xp) + "</td></tr>\n";
    html += "</tbody></table></section>\n";
  }
  html += "</body></html>\n";
  return html;
}

}  // namespace crease_server
