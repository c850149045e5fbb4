// Feeds arbitrary text to the XML parser and to every reader of team data behind it, the way
// a damaged stored squad copy or resource would reach them. Any crash, leak or undefined
// behaviour is a failure; the readers' results must also be self-consistent.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/core/team_xml.h"
#include "game/core/xml_parser.h"
#include "game/core/xml_reader.h"

namespace {

// Resources that return the fuzz input for every name.
class InputResources : public engine::Resources {
 public:
  std::string text;
  std::optional<std::string> LoadText(const std::string&) const override { return text; }
};

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::log::SetSink([](engine::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  // Team texts are a few kilobytes; longer inputs only slow the search down.
  if (size > 8192) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace crease;

  XMLNode root = XMLParser::Parse(text);
  root.GetObject("cricket>0>schedule>0>League>0>team>0>@name");
  root.GetObject(text.substr(0, 64));

  // One reader per input (chosen by its length), so each run stays short.
  switch (size % 3) {
    case 0: {
      TeamDataResult<SquadTeam> squads = ReadSquadText(text);
      if (squads.ok()) {
        // A squad that was read writes out and reads back to the same shape.
        std::vector<TeamInfo> teams;
        for (auto& entry : squads.teams) teams.push_back(entry.team);
        TeamDataResult<SquadTeam> again = ReadSquadText(WriteSquadCopy(teams));
        Check(again.ok() && again.teams.size() == teams.size());
        for (size_t t = 0; t < teams.size(); ++t)
          Check(again.teams[t].team.PlayerList.size() == teams[t].PlayerList.size());
      }
      break;
    }
    case 1: {
      ReadPlayerNameText(text);
      // The World Cup read with the input as the mode text, the stored copy and the squads.
      CONTROLLER::ResetToDefaults();
      InputResources resources;
      resources.text = std::string(text);
      engine::MemoryStore store;
      store.SetString("teamlistWC", resources.text);
      XMLReader reader(resources, store);
      CONTROLLER::PlayModeSelected = 3;
      if (reader.ParseWorldCupTeams(text)) Check(CONTROLLER::TeamList.size() == ReadModeTeamText(text).teams.size());
      break;
    }
    default: {
      CONTROLLER::ResetToDefaults();
      InputResources resources;
      resources.text = std::string(text);
      engine::MemoryStore store;
      XMLReader reader(resources, store);
      CONTROLLER::PlayModeSelected = 2;
      CONTROLLER::tournamentType = "PAK";
      reader.LoadTeams(1);
      CONTROLLER::PlayModeSelected = 0;
      if (reader.LoadPlayerTeamList()) Check(store.HasKey("teamlist"));
      break;
    }
  }
  return 0;
}
