// Team data: every shipped team file parsed and read into team records, as the menus do
// when the player opens the modes one after another.
#include <benchmark/benchmark.h>

#include "engine/paths.h"
#include "engine/resources.h"
#include "game/core/team_xml.h"
#include "game/core/xml_reader.h"

namespace {

// The texts are loaded before the timing loop, so an iteration covers turning them into records
// and no disk access.
void BM_ParseTeamFiles(benchmark::State& state) {
  using namespace crease;
  engine::FolderResources resources(engine::paths::AssetsDir());
  std::vector<std::string> modeFiles, squadFiles;
  // A file that cannot be loaded becomes an empty text instead of stopping the run here.
  for (const char* name : {XMLReader::kWorldCupTeams, XMLReader::kZenithIndiaTeams, XMLReader::kZenithPakTeams})
    modeFiles.push_back(resources.LoadText(name).value_or(""));
  for (const char* name : {XMLReader::kWorldCupSquads, XMLReader::kIndiaSquads, XMLReader::kPakSquads})
    squadFiles.push_back(resources.LoadText(name).value_or(""));
  std::string names = resources.LoadText(XMLReader::kPlayerNames).value_or("");
  size_t players = 0;
  for (auto _ : state) {
    // Zeroed on each pass, so the count checked after the loop is that of the last pass, not a sum
    // over the iterations.
    players = 0;
    for (const std::string& text : modeFiles) {
      TeamDataResult<TeamInfo> teams = ReadModeTeamText(text);
      benchmark::DoNotOptimize(teams.teams.data());
    }
    for (const std::string& text : squadFiles) {
      TeamDataResult<SquadTeam> squads = ReadSquadText(text);
      for (const SquadTeam& t : squads.teams) players += t.team.PlayerList.size();
    }
    std::vector<std::string> offered = ReadPlayerNameText(names);
    benchmark::DoNotOptimize(offered.data());
  }
  // 31 teams of 11 make 341 players; with any other count the run is reported as an error, not as
  // a timing.
  if (players != (16 + 10 + 5) * 11) state.SkipWithError("shipped squads were not all read");
  state.counters["players"] = static_cast<double>(players);
}
BENCHMARK(BM_ParseTeamFiles)->Unit(benchmark::kMillisecond);

}  // namespace
