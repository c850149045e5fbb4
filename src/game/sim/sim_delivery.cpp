/*
 * Turns the ground's ball report into a scorer's record, and that record into commentary and a
 * storable line. CaptureNames takes a snapshot of the team lists, RecordDelivery joins it with the
 * report and the live match state in CONTROLLER, and CommentaryFor and DeliveryLine then work from
 * the record alone. DeliveryFromLine reads a stored line back, so it and DeliveryLine must agree
 * on the number and order of fields.
 */
#include "game/sim/sim_delivery.h"

#include <algorithm>

#include "game/core/controller.h"

namespace crease {

using C = CONTROLLER;

namespace {

// Prefers the captured name and falls back to the current team list when that name is empty or out
// of range. A player index outside the list gives an empty string, but the team index must be
// valid, since at() throws.
std::string NameOf(const FullNames& names, int team, int player) {
  if (team >= 0 && team < static_cast<int>(names.size()) && player >= 0 &&
      player < static_cast<int>(names[team].size()) && !names[team][player].empty())
    return names[team][player];
  const TeamInfo& t = C::TeamList.at(team);
  return player >= 0 && player < static_cast<int>(t.PlayerList.size()) ? t.PlayerList[player].PlayerName : "";
}

std::string RunsText(int runs) {
  if (runs == 0) return "no run";
  return std::to_string(runs) + (runs == 1 ? " run" : " runs");
}

// The commentary's name of a dismissal.
std::string SpokenWicket(const std::string& word) { return word == "lbw" ? "leg before wicket" : word; }

}  // namespace

FullNames CaptureNames() {
  FullNames names;
  for (const TeamInfo& t : C::TeamList) {
    names.emplace_back();
    for (const PlayerInfo& p : t.PlayerList) {
      const std::string& n = p.PlayerName;
      // Outer spaces are trimmed, so " A Khan " is kept as "A Khan". A name with no other
      // character gives npos and is kept unchanged.
      const size_t first = n.find_first_not_of(' '), last = n.find_last_not_of(' ');
      names.back().push_back(first == std::string::npos ? n : n.substr(first, last - first + 1));
    }
  }
  return names;
}

// An unlisted type still gets a word, because an empty wicket text means that nobody was out.
std::string WicketWord(int wicketType) {
  switch (wicketType) {
    case 1: return "bowled";
    case 2: return "lbw";
    case 3: return "caught";
    case 4: return "run out";
    case 5: return "caught behind";
    case 6: return "stumped";
    default: return "out";
  }
}

SimDelivery RecordDelivery(const FullNames& names, const BallReport& r, bool overstep, bool wide, bool freeHit,
                           bool offThePads) {
  const TeamInfo& bat = C::TeamList.at(C::BattingTeamIndex);
  const TeamInfo& field = C::TeamList.at(C::BowlingTeamIndex);
  SimDelivery d;
  d.innings = C::currentInnings;
  // Counts from the balls already bowled: after 20 of them this is over 3, ball 3. An extra that
  // leaves the count alone repeats the number.
  d.over = bat.currentMatchBalls / 6;
  d.ball = bat.currentMatchBalls % 6 + 1;
  d.bowler = NameOf(names, C::BowlingTeamIndex, r.bowlerID);
  d.batsman = NameOf(names, C::BattingTeamIndex, r.batsmanID);
  d.freeHit = freeHit;
  // A ball both over-stepped and wide is a no-ball: a no-ball cannot also be a wide.
  const bool noBall = overstep && r.validBall == 0;
  const bool isWide = !noBall && wide && r.validBall == 0;
  int ran = r.extraRun;  // extras the batsmen ran (or that reached the rope)
  if (noBall) {
    // One run of the extras is the no-ball itself and the rest were run: an extraRun of 3 gives 1
    // no-ball and 2 byes or leg byes.
    d.noballs = std::min(r.extraRun, 1);
    ran -= d.noballs;
  } else if (isWide) {
    // Everything on a wide counts as wides, so nothing is left over for byes.
    d.wides = r.extraRun;
    ran = 0;
  }
  (offThePads ? d.legbyes : d.byes) = ran;
  d.runs = r.runsScored;
  // Needs runs off the bat as well as the rope: four byes that reach it have runsScored 0 and
  // leave this 0.
  d.boundary = r.isBoundary && (r.runsScored == 4 || r.runsScored == 6) ? r.runsScored : 0;
  d.allRun = !r.isBoundary && r.runsScored >= 4;
  if (r.isWicket) {
    d.wicket = WicketWord(r.wicketType);
    d.playerOut = NameOf(names, C::BattingTeamIndex, r.batsmanOut);
    switch (r.wicketType) {
      case 3:
        // For a catch catcherID is a position in FieldersArray, which holds the player's index.
        // Out of range, the fielder stays empty.
        if (r.catcherID >= 0 && r.catcherID < static_cast<int>(C::FieldersArray.size()))
          d.fielder = NameOf(names, C::BowlingTeamIndex, C::FieldersArray[r.catcherID]);
        break;
      case 5:
      case 6: d.fielder = NameOf(names, C::BowlingTeamIndex, field.KeeperIndex); break;
      case 4:
        // The wicket broken at the bowler's end (the report's catcher 1) or at the keeper's.
        d.fielder = NameOf(names, C::BowlingTeamIndex, r.catcherID == 1 ? r.bowlerID : field.KeeperIndex);
        break;
      default: break;
    }
  }
  return d;
}

std::string DeliveryLine(const SimDelivery& d) {
  std::string line;
  auto add = [&line](const std::string& field) {
    // Tabs separate the fields and newlines separate the stored deliveries, so either one inside a
    // name becomes a space.
    for (char c : field) line += (c == '\t' || c == '\n') ? ' ' : c;
    line += '\t';
  };
  for (int v : {d.innings, d.over, d.ball, d.runs, d.wides, d.noballs, d.byes, d.legbyes, d.boundary,
                d.freeHit ? 1 : 0, d.allRun ? 1 : 0})
    add(std::to_string(v));
  for (const std::string* s : {&d.bowler, &d.batsman, &d.wicket, &d.fielder, &d.playerOut}) add(*s);
  return line;
}

std::optional<SimDelivery> DeliveryFromLine(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  // Every field ends with a tab, the last included, so a whole line has 16 fields (11 numbers, 5
  // texts) and nothing after the final tab. A line cut short fails here.
  if (fields.size() != 16 || start != line.size()) return std::nullopt;
  int numbers[11];
  for (int i = 0; i < 11; ++i) {
    const std::string& f = fields[i];
    // Digits only and at most four of them, so stoi can neither throw nor overflow; a minus sign
    // is refused too.
    if (f.empty() || f.size() > 4 || f.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    numbers[i] = std::stoi(f);
  }
  SimDelivery d;
  d.innings = numbers[0];
  d.over = numbers[1];
  d.ball = numbers[2];
  d.runs = numbers[3];
  d.wides = numbers[4];
  d.noballs = numbers[5];
  d.byes = numbers[6];
  d.legbyes = numbers[7];
  d.boundary = numbers[8];
  d.freeHit = numbers[9] != 0;
  d.allRun = numbers[10] != 0;
  if (d.innings > 1 || d.ball < 1 || d.ball > 6 || (d.boundary != 0 && d.boundary != 4 && d.boundary != 6))
    return std::nullopt;
  d.bowler = fields[11];
  d.batsman = fields[12];
  d.wicket = fields[13];
  d.fielder = fields[14];
  d.playerOut = fields[15];
  return d;
}

std::string CommentaryFor(const SimDelivery& d) {
  std::string line = std::to_string(d.over) + "." + std::to_string(d.ball) + " " + d.bowler + " to " + d.batsman + ": ";
  const int ranExtras = d.byes + d.legbyes;
  std::string what;
  // This prefix brings its own comma because runs, byes or a wicket always follow, as in "no-ball,
  // 2 byes". The wide has none, so the wicket branch adds it: "wide, OUT, stumped".
  if (d.noballs > 0) what = "no-ball, ";
  else if (d.wides > 0) what = d.wides > 1 ? std::to_string(d.wides) + " wides" : "wide";
  if (!d.wicket.empty()) {
    if (d.wides > 0) what += ", ";
    what += "OUT, " + SpokenWicket(d.wicket);
    // The batsman is already named at the start of the line, so the player out is added only when
    // it is someone else, such as a non-striker run out.
    if (d.playerOut != d.batsman) what += " (" + d.playerOut + ")";
  } else if (d.boundary > 0) {
    what += d.boundary == 6 ? "SIX" : "FOUR";
  } else if (d.wides > 0) {
  } else if (d.runs == 0 && ranExtras > 0) {
    const char* kind = d.legbyes > 0 ? " leg bye" : " bye";
    what += std::to_string(ranExtras) + kind + (ranExtras == 1 ? "" : "s");
  } else {
    what += RunsText(d.runs);
    if (ranExtras > 0) what += " + " + std::to_string(ranExtras) + (d.legbyes > 0 ? " leg byes" : " byes");
  }
  if (d.freeHit) what += " (free hit)";
  return line + what;
}

}  // namespace crease
