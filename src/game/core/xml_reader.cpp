/*
 * Fills CONTROLLER::TeamList from mode team texts and squad texts, and stores the squads back. A
 * full load has two steps: ReadModeTeams replaces the list with teams and fixtures, then
 * ReadSquads tries the stored copy and falls back to the shipped resource. Both squad sources go
 * through ApplySquads, which either hangs players on the teams already listed or replaces the
 * list. PlayModeSelected and tournamentType steer the choice of copy, so they must be set before a
 * load or save. Failures are logged and returned as false.
 */
#include "game/core/xml_reader.h"

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/core/team_xml.h"

namespace crease {
namespace {

void Fail(const std::string& source, const std::string& why) {
  engine::log::Error("team data: " + source + ": " + why);
}

}  // namespace

// Modes 0 and 1 share one copy, and mode 2 depends on the tournament type. No key means there is
// no copy to read or write. The Parse methods below spell the same names out, so a changed name
// has to change there too.
std::optional<std::string> XMLReader::SquadCopyKey(int mode, const std::string& tournamentType) {
  if (mode == 0 || mode == 1) return "teamlist";
  if (mode == 2) {
    if (tournamentType == "Zenith") return "teamlistZenith";
    if (tournamentType == "PAK") return "teamlistPak";
    return std::nullopt;
  }
  if (mode == 3) return "teamlistWC";
  if (mode >= 4) return "teamlistArcade";
  return std::nullopt;  // no mode chosen
}

bool XMLReader::ApplySquads(std::string_view text, bool byPosition, bool fromStore,
                            const std::string& source) {
  // Everything is parsed and counted before the list is touched, so a false return leaves TeamList
  // as it was and ReadSquads can try another source.
  TeamDataResult<SquadTeam> read = ReadSquadText(text);
  if (!read.ok()) {
    Fail(source, read.error);
    return false;
  }
  auto& list = CONTROLLER::TeamList;
  // Here the squad text supplies the whole team. Ids, groups and fixtures from a mode team text
  // are lost, because ReadSquadText reads none.
  if (!byPosition) {
    std::vector<TeamInfo> teams;
    teams.reserve(read.teams.size());
    for (SquadTeam& entry : read.teams) teams.push_back(std::move(entry.team));
    list = std::move(teams);
    // Called only once the new list is in place.
    if (Loader) Loader("XMLLoaded");
    return true;
  }
  // Squads are matched by position alone; names are not compared. With 10 teams, 11 squads are
  // refused, 8 shipped ones fill the first 8 teams with a warning, and 8 stored ones are refused
  // by the next check.
  if (read.teams.size() > list.size()) {
    Fail(source, std::to_string(read.teams.size()) + " squads for " + std::to_string(list.size()) + " teams");
    return false;
  }
  // A stored copy must cover every team; a shorter one would leave teams without players.
  if (fromStore && read.teams.size() != list.size()) {
    Fail(source, std::to_string(read.teams.size()) + " squads for " + std::to_string(list.size()) + " teams");
    return false;
  }
  if (read.teams.size() < list.size())
    engine::log::Warn("team data: " + source + " has squads for only " +
                      std::to_string(read.teams.size()) + " of " + std::to_string(list.size()) + " teams");
  for (size_t i = 0; i < read.teams.size(); ++i) {
    TeamInfo& team = list[i];
    // Only the players and the marked indices move over; name, abbreviation and rank stay those
    // already in the list.
    team.PlayerList = std::move(read.teams[i].team.PlayerList);
    if (read.teams[i].keeperIndex) team.KeeperIndex = *read.teams[i].keeperIndex;
    if (read.teams[i].captainIndex) team.CaptainIndex = *read.teams[i].captainIndex;
  }
  return true;
}

bool XMLReader::ParseXML(std::string_view squadText) {
  return ApplySquads(squadText, false, false, "squad text");
}

// Needs the teams in the list beforehand: with an empty list even one squad is too many and the
// call fails.
bool XMLReader::ParsePlayerDetails(std::string_view squadText) {
  return ApplySquads(squadText, true, false, "squad text");
}

bool XMLReader::ReadSquads(const std::optional<std::string>& key, const char* resource,
                           bool byPosition) {
  if (key && store_.HasKey(*key)) {
    std::optional<std::string> copy = store_.GetString(*key);
    if (copy && ApplySquads(*copy, byPosition, true, "stored squad copy '" + *key + "'")) return true;
    // An unusable copy is no failure for the caller: the shipped squads take its place and decide
    // the result.
    engine::log::Warn("team data: reading the shipped squads " + std::string(resource) +
                      " instead of the stored copy '" + *key + "'");
  }
  std::optional<std::string> text = resources_.LoadText(resource);
  if (!text) {
    Fail(resource, "resource missing, squads not read");
    return false;
  }
  return ApplySquads(*text, byPosition, false, resource);
}

bool XMLReader::ReadModeTeams(std::string_view modeText) {
  TeamDataResult<TeamInfo> read = ReadModeTeamText(modeText);
  if (!read.ok()) {
    Fail("mode team text", read.error);
    return false;
  }
  // The players are still to come, so a squad read has to follow. If that one fails, the caller
  // gets false although the old list is already gone.
  CONTROLLER::TeamList = std::move(read.teams);
  return true;
}

bool XMLReader::ParseWorldCupTeams(std::string_view modeText) {
  if (!ReadModeTeams(modeText)) return false;
  // Mode 3 keeps the teams just read and adds players by position; other modes take the whole list
  // from the squads instead.
  if (CONTROLLER::PlayModeSelected == 3) return ReadSquads("teamlistWC", kWorldCupSquads, true);
  return ReadSquads("teamlist", kWorldCupSquads, false);
}

bool XMLReader::ParseZenithIndiaTeams(std::string_view modeText) {
  if (!ReadModeTeams(modeText)) return false;
  if (CONTROLLER::PlayModeSelected == 2) {
    if (CONTROLLER::tournamentType == "Zenith") return ReadSquads("teamlistZenith", kIndiaSquads, true);
    if (CONTROLLER::tournamentType == "PAK") return ReadSquads("teamlistPak", kPakSquads, true);
    return true;  // an edition without squads of its own
  }
  return ReadSquads("teamlistArcade", kIndiaSquads, false);
}

bool XMLReader::LoadTeams(int editionIndex) {
  if (editionIndex != 0 && editionIndex != 1) {
    Fail("league edition " + std::to_string(editionIndex), "no such edition");
    return false;
  }
  const char* modeFile = editionIndex == 0 ? kZenithIndiaTeams : kZenithPakTeams;
  const char* squads = editionIndex == 0 ? kIndiaSquads : kPakSquads;
  std::optional<std::string> text = resources_.LoadText(modeFile);
  if (!text) {
    Fail(modeFile, "resource missing, teams not read");
    return false;
  }
  if (!ReadModeTeams(*text)) return false;
  // The key follows the global mode and tournament type while the shipped file follows
  // editionIndex, so the two have to agree when this is called.
  return ReadSquads(SquadCopyKey(CONTROLLER::PlayModeSelected, CONTROLLER::tournamentType), squads, true);
}

std::vector<std::string> XMLReader::LoadPlayerNames(std::string_view nameText) {
  return ReadPlayerNameText(nameText);
}

bool XMLReader::LoadPlayerTeamList() {
  const int mode = CONTROLLER::PlayModeSelected;
  const char* resource = kWorldCupSquads;
  if (mode == 2 || mode > 3) resource = CONTROLLER::tournamentType == "PAK" ? kPakSquads : kIndiaSquads;
  // The copy of the current mode is read, so edits made in one mode never overwrite another
  // mode's copy.
  std::optional<std::string> key = SquadCopyKey(mode, CONTROLLER::tournamentType);
  if (!ReadSquads(key, resource, false)) return false;
  if (!key) return true;
  // Storing right after the read gives a mode its first copy when the shipped squads were used. A
  // refused write makes the result false although the list is loaded.
  return SaveSquadCopy();
}

bool XMLReader::SaveSquadCopy() {
  std::optional<std::string> key = SquadCopyKey(CONTROLLER::PlayModeSelected, CONTROLLER::tournamentType);
  if (!key) {
    engine::log::Warn("team data: this mode keeps no squad copy; nothing stored");
    return false;
  }
  // The copy is overwritten with the list as it stands, so the list must be complete: a copy read
  // back by position needs a squad for each team.
  if (!store_.SetString(*key, WriteSquadCopy(CONTROLLER::TeamList))) {
    Fail("stored squad copy '" + *key + "'", "the store refused the write");
    return false;
  }
  return true;
}

}  // namespace crease
