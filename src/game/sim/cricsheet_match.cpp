/*
 * Turns a parsed JSON match into a TalliedMatch: it walks innings, overs and deliveries and
 * appends one SimDelivery per ball. Missing or mistyped numbers and texts read through IntAt and
 * TextAt become 0 or empty, while a missing basic structure ends the reading with a reason in
 * `error`. Catches by a keeper can be told apart only once the whole innings is read, so a second
 * pass follows the deliveries.
 */
#include "game/sim/cricsheet_match.h"

#include <algorithm>
#include <set>

namespace crease {

namespace {

int IntAt(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string TextAt(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// The game's word for a dismissal; empty for a batsman who retired (no wicket of the bowling side).
std::string WicketWordOf(const std::string& kind) {
  // The fielder is lost in this word, so the reader tests the original kind again and enters the
  // bowler.
  if (kind == "caught and bowled") return "caught";
  if (kind == "bowled" || kind == "lbw" || kind == "caught" || kind == "run out" || kind == "stumped") return kind;
  if (kind == "retired hurt" || kind == "retired not out") return "";
  // A kind not named above still counts as a wicket, under the general word.
  return kind.empty() ? "" : "out";
}

}  // namespace

std::optional<TalliedMatch> ReadCricsheetMatch(const nlohmann::json& doc, std::string& error) {
  if (!doc.is_object() || !doc.contains("info") || !doc.contains("innings") || !doc["innings"].is_array()) {
    error = "not a ball-by-ball match (no info and innings)";
    return std::nullopt;
  }
  const nlohmann::json& info = doc["info"];
  TalliedMatch m;
  m.overs = IntAt(info, "overs") > 0 ? IntAt(info, "overs") : 20;
  if (info.contains("outcome") && info["outcome"].is_object()) m.winner = TextAt(info["outcome"], "winner");
  for (const nlohmann::json& inn : doc["innings"]) {
    if (!inn.is_object() || inn.value("super_over", false)) continue;
    if (!inn.contains("overs") || !inn["overs"].is_array()) {
      error = "an innings without overs";
      return std::nullopt;
    }
    // Counts the innings kept so far, so a super over that was skipped leaves no gap in the
    // numbering.
    const int index = static_cast<int>(m.innings.size());
    m.battingTeams.push_back(TextAt(inn, "team"));
    m.innings.emplace_back();
    // Collected anew for each innings, because the fielding side changes, and applied after its
    // last ball, as a catch may come before the first stumping.
    std::set<std::string> stumpers;
    for (const nlohmann::json& over : inn["overs"]) {
      const int overNumber = IntAt(over, "over");
      int legalBalls = 0;
      if (!over.contains("deliveries") || !over["deliveries"].is_array()) continue;
      for (const nlohmann::json& ball : over["deliveries"]) {
        SimDelivery d;
        d.innings = index;
        d.over = overNumber;
        // An illegal ball shares its number with the next one: after two legal balls a wide is
        // ball 3 and so is the delivery after it. Further legal balls in a long over stay at 6.
        d.ball = std::min(legalBalls + 1, 6);
        d.batsman = TextAt(ball, "batter");
        d.bowler = TextAt(ball, "bowler");
        const nlohmann::json runs = ball.value("runs", nlohmann::json::object());
        d.runs = IntAt(runs, "batter");
        if (ball.contains("extras") && ball["extras"].is_object()) {
          const nlohmann::json& x = ball["extras"];
          d.wides = IntAt(x, "wides");
          d.noballs = IntAt(x, "noballs");
          d.byes = IntAt(x, "byes");
          d.legbyes = IntAt(x, "legbyes");
          // Has to follow the plain assignment of byes, which would overwrite it.
          d.byes += IntAt(x, "penalty");  // penalty runs: extras of no other kind
        }
        const bool nonBoundary = ball.value("non_boundary", false);
        // Four runs marked non_boundary give boundary 0 and are therefore all run, as are five.
        d.boundary = !nonBoundary && (d.runs == 4 || d.runs == 6) ? d.runs : 0;
        d.allRun = d.boundary == 0 && d.runs >= 4;
        if (ball.contains("wickets") && ball["wickets"].is_array()) {
          // A delivery holds one wicket, so if several entries count, the last sets the word and
          // the player out. Retirements are passed over and leave an earlier entry standing.
          for (const nlohmann::json& w : ball["wickets"]) {
            const std::string word = WicketWordOf(TextAt(w, "kind"));
            if (word.empty()) continue;
            d.wicket = word;
            d.playerOut = TextAt(w, "player_out");
            if (w.contains("fielders") && w["fielders"].is_array() && !w["fielders"].empty())
              d.fielder = TextAt(w["fielders"][0], "name");
            if (TextAt(w, "kind") == "caught and bowled") d.fielder = d.bowler;
            if (word == "stumped" && !d.fielder.empty()) stumpers.insert(d.fielder);
          }
        }
        legalBalls += d.Legal();
        m.innings.back().push_back(d);
      }
    }
    // A keeper is known by his stumpings: his catches are caught behind.
    for (SimDelivery& d : m.innings.back())
      if (d.wicket == "caught" && stumpers.count(d.fielder)) d.wicket = "caught behind";
  }
  // Also reached when the list held nothing but super overs.
  if (m.innings.empty()) {
    error = "no innings";
    return std::nullopt;
  }
  return m;
}

}  // namespace crease
