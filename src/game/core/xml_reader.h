#pragma once
// XMLReader: fills CONTROLLER::TeamList from the shipped team data and from the player's
// stored squad copies. The resources and the (encrypted) preference store are handed in, so
// tests run it over a folder of their own and a memory store.
//
// Bad data never leaves a half-read list: a text that cannot be read is logged and changes
// nothing, and a stored squad copy that cannot be read (or does not fit the team list) is
// logged and the shipped squads are read instead. The unreadable copy is kept as it is.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"
#include "engine/store/key_value_store.h"

namespace crease {

class XMLReader {
 public:
  // Resource names of the team data.
  static constexpr const char* kWorldCupTeams = "XML/GameMode/WorldCupSeries";
  static constexpr const char* kZenithIndiaTeams = "XML/GameMode/ZenithIndia";
  static constexpr const char* kZenithPakTeams = "XML/GameMode/ZenithPak";
  static constexpr const char* kIndiaSquads = "XML/Teams/CHE";
  static constexpr const char* kPakSquads = "XML/Teams/PAK";
  static constexpr const char* kWorldCupSquads = "WorldCupSchedule";
  static constexpr const char* kPlayerNames = "PitchlinePlayerNames";

  XMLReader(const engine::Resources& resources, engine::KeyValueStore& store)
      : resources_(resources), store_(store) {}

  // Told "XMLLoaded" after ParseXML has built a team list, when set.
  std::function<void(const std::string& message)> Loader;

  // TeamList = the teams of a squad text, each with its whole squad.
  bool ParseXML(std::string_view squadText);
  // The i-th team of the squad text becomes the squad of TeamList[i]; team attributes are
  // not read. A text with more teams than TeamList is refused.
  bool ParsePlayerDetails(std::string_view squadText);
  // TeamList from the World Cup mode team text, then the squads (stored copy or resource).
  bool ParseWorldCupTeams(std::string_view modeText);
  // The same for the league, by mode and edition.
  bool ParseZenithIndiaTeams(std::string_view modeText);
  // A league edition by index: 0 India, 1 Pakistan.
  bool LoadTeams(int editionIndex);
  static std::vector<std::string> LoadPlayerNames(std::string_view nameText);
  // The squad page's read of the player's team list for the current mode; the result is
  // stored at once as the mode's squad copy.
  bool LoadPlayerTeamList();

  // The store key of the squad copy for a mode, or nothing (league with no known edition).
  static std::optional<std::string> SquadCopyKey(int mode, const std::string& tournamentType);
  // Writes TeamList as the squad copy of the current mode; false (logged) when the mode has
  // no copy or the store refused the write.
  bool SaveSquadCopy();

 private:
  // The squads for the current TeamList: the stored copy under key when it is present and
  // readable, else the resource. byPosition: fill the existing teams; else replace the list.
  bool ReadSquads(const std::optional<std::string>& key, const char* resource, bool byPosition);
  bool ApplySquads(std::string_view text, bool byPosition, bool fromStore, const std::string& source);
  bool ReadModeTeams(std::string_view modeText);

  const engine::Resources& resources_;
  engine::KeyValueStore& store_;
};

}  // namespace crease
