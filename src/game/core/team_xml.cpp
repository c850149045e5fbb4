/*
 * Turns squad, mode team and player-name texts into records, and a team list back into text. The
 * readers share one path: XMLParser builds a tree, Required or GetNodeList walks down to the
 * elements, TextAt copies attributes out and Decimal checks the numbers. The parser itself never
 * fails, so the squad and mode readers do the validating and hand back either all teams or none
 * with a reason. WriteSquadCopy emits the attributes ReadSquadText looks for, so its output can go
 * back through that reader. No function here keeps state between calls.
 */
#include "game/core/team_xml.h"

#include <charconv>

#include "game/core/controller.h"
#include "game/core/xml_parser.h"

namespace crease {
namespace {

// The text of an attribute or a child path; missing (or a bare boolean) gives nothing.
std::optional<std::string> TextAt(const XMLNode& node, std::string_view path) {
  // GetValue returns a pointer into the tree, so the text is copied and may outlive the node.
  const std::string* value = node.GetValue(path);
  if (!value) return std::nullopt;
  return *value;
}

// A decimal number; blanks and line breaks around it are allowed.
std::optional<int> Decimal(std::string_view text) {
  const char* ws = " \t\r\n";
  size_t first = text.find_first_not_of(ws);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(ws) - first + 1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end must be reached too:
  // "12" gives 12, while "12a", "1 2" and "+5" give nothing, as does a number too big for an int.
  // A leading minus is accepted.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A required list under a node: present and not empty.
const XMLNodeList* Required(const XMLNode& node, const char* key, std::string& error,
                            const std::string& where) {
  // After a non-null result the caller may use element 0 unchecked. The pointer leads into the
  // tree under node and lasts only as long as that tree.
  const XMLNodeList* list = node.GetNodeList(key);
  if (!list || list->empty()) {
    error = "missing <" + std::string(key) + "> in " + where;
    return nullptr;
  }
  return list;
}

// Puts a value in double quotes for our own parser, which ends a value at either quote character
// and decodes no entities. Both quote characters are therefore replaced, while angle brackets and
// ampersands go out as they are, since the parser keeps them inside quotes.
std::string Quoted(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  out += '"';
  for (char c : value) {
    if (c == '"' || c == '\'') out += "\xE2\x80\x99";  // U+2019
    else out += c;
  }
  out += '"';
  return out;
}

// The leading blank ends the element name before the first attribute; without it the parser would
// read the two as one name.
void Attribute(std::string& out, const char* name, std::string_view value) {
  out += ' ';
  out += name;
  out += '=';
  out += Quoted(value);
}

}  // namespace

// Works from the index alone, so it must run once the list is complete and in order. Values
// already there are overwritten; the eleventh player (index 10) still gets 3, 1 and 0.8.
void SetInitialConfidence(std::vector<PlayerInfo>& players) {
  for (size_t j = 0; j < players.size(); ++j) {
    PlayerInfo& p = players[j];
    if (j <= 3) {
      p.ConfidenceLevel = 5, p.ConfidenceInc = 3, p.ConfidenceDec = 0.2f;
    } else if (j <= 7) {
      p.ConfidenceLevel = 4, p.ConfidenceInc = 2, p.ConfidenceDec = 0.5f;
    } else if (j <= 10) {
      p.ConfidenceLevel = 3, p.ConfidenceInc = 1, p.ConfidenceDec = 0.8f;
    } else {
      p.ConfidenceLevel = 0, p.ConfidenceInc = 0, p.ConfidenceDec = 0;
    }
  }
}

TeamDataResult<SquadTeam> ReadSquadText(std::string_view text) {
  TeamDataResult<SquadTeam> result;
  XMLNode root = XMLParser::Parse(text);
  std::string& error = result.error;
  // Only the first cricket, schedule and League elements are followed; further ones are ignored.
  // Each failing Required call leaves its reason in result.error, which error refers to.
  const XMLNodeList* cricket = Required(root, "cricket", error, "the squad text");
  if (!cricket) return result;
  const XMLNodeList* schedule = Required((*cricket)[0], "schedule", error, "<cricket>");
  if (!schedule) return result;
  const XMLNodeList* league = Required((*schedule)[0], "League", error, "<schedule>");
  if (!league) return result;
  const XMLNodeList* teams = Required((*league)[0], "team", error, "<League>");
  if (!teams) return result;

  for (size_t t = 0; t < teams->size(); ++t) {
    const XMLNode& teamNode = (*teams)[t];
    const std::string where = "team " + std::to_string(t);
    SquadTeam entry;
    TeamInfo& team = entry.team;
    team.teamName = TextAt(teamNode, "@name").value_or("");
    team.abbrevation = TextAt(teamNode, "@abbrevation").value_or("");
    team.rank = TextAt(teamNode, "@ranking").value_or("");
    const XMLNodeList* details = Required(teamNode, "PlayerDetails", error, where);
    // From here on a failure returns a fresh result, so teams already collected are dropped: a bad
    // third team also discards the first two.
    if (!details) return {{}, error};
    const XMLNodeList* players = Required((*details)[0], "player", error, where);
    if (!players) return {{}, error};
    for (size_t j = 0; j < players->size(); ++j) {
      const XMLNode& node = (*players)[j];
      PlayerInfo player;
      player.PlayerName = TextAt(node, "@name").value_or("");
      player.facebookName = player.PlayerName;
      player.BatsmanList.BattingHand = TextAt(node, "@battingHand").value_or("");
      player.BowlerList.BowlingHand = TextAt(node, "@bowlingHand").value_or("");
      player.BowlerList.Style = TextAt(node, "@bowlingStyle").value_or("");
      player.BowlerList.bowlingRank = TextAt(node, "@bowlingType").value_or("");
      // A missing or empty order keeps the record's default; a text such as "x" fails the whole
      // read.
      if (auto order = TextAt(node, "@bowlingOrder"); order && !order->empty()) {
        std::optional<int> value = Decimal(*order);
        if (!value) return {{}, where + ", player " + std::to_string(j) + ": bowlingOrder '" + *order + "' is not a number"};
        player.BowlerList.bowlingOrder = *value;
      }
      // The three ratings share one check: missing or empty keeps the default, 0 and 100 pass, and
      // 101, -1 or "x" fails the whole read. The message uses name + 1 to drop the '@'.
      for (auto [name, rating] : {std::pair{"@batting", &player.battingRating}, std::pair{"@bowling", &player.bowlingRating},
                                  std::pair{"@keeping", &player.keepingRating}}) {
        auto text = TextAt(node, name);
        if (!text || text->empty()) continue;
        std::optional<int> value = Decimal(*text);
        if (!value || *value < 0 || *value > 100)
          return {{}, where + ", player " + std::to_string(j) + ": " + (name + 1) + " '" + *text + "' is not a rating of 0 to 100"};
        *rating = *value;
      }
      // Only the exact text "1" counts as a mark. With marks on players 2 and 6 both get isKeeper,
      // but keeperIndex ends as 6 because the last one wins; the captain follows the same rule.
      if (TextAt(node, "@isKeeper") == "1") {
        player.isKeeper = true;
        entry.keeperIndex = static_cast<int>(j);
      }
      if (TextAt(node, "@isCaptain") == "1") {
        player.isCaptain = true;
        entry.captainIndex = static_cast<int>(j);
      }
      // j is also the position in PlayerList, because a player is either appended here or the read
      // has ended with an error.
      team.PlayerList.push_back(std::move(player));
    }
    SetInitialConfidence(team.PlayerList);
    // Without a mark the team keeps its default index, while the optional in entry stays empty so
    // that ApplySquads can tell the difference.
    if (entry.keeperIndex) team.KeeperIndex = *entry.keeperIndex;
    if (entry.captainIndex) team.CaptainIndex = *entry.captainIndex;
    result.teams.push_back(std::move(entry));
  }
  return result;
}

TeamDataResult<TeamInfo> ReadModeTeamText(std::string_view text) {
  TeamDataResult<TeamInfo> result;
  XMLNode root = XMLParser::Parse(text);
  const XMLNodeList* cricket = Required(root, "cricket", result.error, "the mode team text");
  if (!cricket) return result;
  const XMLNodeList* teams = Required((*cricket)[0], "team", result.error, "<cricket>");
  if (!teams) return result;
  for (size_t t = 0; t < teams->size(); ++t) {
    const XMLNode& node = (*teams)[t];
    const std::string where = "team " + std::to_string(t);
    TeamInfo team;
    if (auto name = TextAt(node, "@name")) team.teamName = CONTROLLER::FirstLetterCaps(*name);
    team.teamGroup = TextAt(node, "@group").value_or("");
    team.abbrevation = TextAt(node, "@abbr").value_or("");
    team.rank = TextAt(node, "@ranking").value_or("");
    // Unlike bowlingOrder, an id that is present but empty is an error; a missing one keeps the
    // default.
    if (auto id = TextAt(node, "@id")) {
      std::optional<int> value = Decimal(*id);
      if (!value) return {{}, where + ": id '" + *id + "' is not a number"};
      team.teamId = *value;
    }
    // A team may have no match elements at all, so Required is not used here.
    if (const XMLNodeList* matches = node.GetNodeList("match")) {
      for (const XMLNode& match : *matches) {
        // The number is the character data inside the match element; an empty element gives an
        // empty text and so an error.
        std::string body = TextAt(match, "_text").value_or("");
        std::optional<int> value = Decimal(body);
        if (!value) return {{}, where + ": match '" + body + "' is not a team number"};
        team.MatchList.push_back(MatchInfo{*value, ""});
      }
    }
    result.teams.push_back(std::move(team));
  }
  return result;
}

// Unlike the squad reader, this one visits every matching element at each level and reports no
// errors: a missing level is passed over, so a text of another shape gives an empty list. Names
// are neither trimmed nor checked for duplicates.
std::vector<std::string> ReadPlayerNameText(std::string_view text) {
  std::vector<std::string> names;
  XMLNode root = XMLParser::Parse(text);
  auto each = [](const XMLNode& node, const char* key, auto&& visit) {
    if (const XMLNodeList* list = node.GetNodeList(key))
      for (const XMLNode& child : *list) visit(child);
  };
  each(root, "PlayerNames", [&](const XMLNode& top) {
    each(top, "pitchline", [&](const XMLNode& line) {
      each(line, "team", [&](const XMLNode& team) {
        each(team, "player", [&](const XMLNode& player) {
          if (auto name = TextAt(player, "@name")) names.push_back(*name);
        });
      });
    });
  });
  return names;
}

// Writes what ReadSquadText reads and nothing more: teamId, teamGroup and MatchList are not part
// of the copy. To be readable again the list needs at least one team and each team at least one
// player, since the reader requires both.
std::string WriteSquadCopy(const std::vector<TeamInfo>& teams) {
  std::string out = "<cricket><schedule><League>";
  for (const TeamInfo& team : teams) {
    out += "<team";
    Attribute(out, "name", team.teamName);
    Attribute(out, "abbrevation", team.abbrevation);
    Attribute(out, "ranking", team.rank);
    out += "><PlayerDetails>";
    for (size_t j = 0; j < team.PlayerList.size(); ++j) {
      const PlayerInfo& p = team.PlayerList[j];
      out += "<player";
      Attribute(out, "name", p.PlayerName);
      Attribute(out, "battingHand", p.BatsmanList.BattingHand);
      Attribute(out, "bowlingHand", p.BowlerList.BowlingHand);
      Attribute(out, "bowlingStyle", p.BowlerList.Style);
      Attribute(out, "bowlingType", p.BowlerList.bowlingRank);
      Attribute(out, "bowlingOrder", std::to_string(p.BowlerList.bowlingOrder));
      // Written without a range check; the reader accepts 0 to 100 and refuses the whole copy
      // otherwise.
      Attribute(out, "batting", std::to_string(p.battingRating));
      Attribute(out, "bowling", std::to_string(p.bowlingRating));
      Attribute(out, "keeping", std::to_string(p.keepingRating));
      // The marks come from the team's indices, not from the players' own flags, so a team gets at
      // most one keeper and one captain. An index outside the list marks nobody.
      Attribute(out, "isKeeper", static_cast<int>(j) == team.KeeperIndex ? "1" : "0");
      Attribute(out, "isCaptain", static_cast<int>(j) == team.CaptainIndex ? "1" : "0");
      out += "/>";
    }
    out += "</PlayerDetails></team>";
  }
  // The parser closes the innermost open element and ignores the name, so these tags step out of
  // League, schedule and cricket in turn. A reader that matched names would refuse this order.
  out += "</cricket></schedule></League>";
  return out;
}

}  // namespace crease
