// `crease check-assets`: loads every shipped data file (the ground scene, its settings and
// clips, the team, squad and name files, the prize file, the sound table and its files) and
// reports each problem with its file and place.
#include <cmath>
#include <exception>
#include <ostream>

#include "apps/check_sounds.h"
#include "apps/cli.h"
#include "engine/animation/clip_table.h"
#include "engine/asset_reader.h"
#include "engine/paths.h"
#include "engine/scene/scene_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/core/team_xml.h"
#include "game/economy/prize_table.h"
#include "engine/animation/clip_table.h"
#include "game/ground/delivery/ground_scene.h"
#include "game/ground/fielding/fielding_scene.h"

namespace {

// The team data: every file reads, and each mode file's teams line up with its squads.
void CheckTeamData(const std::string& dir, std::vector<std::string>& problems) {
  const engine::FolderResources resources(dir);
  struct Pair {
    const char* modeFile;
    const char* squadFile;
  };
  for (const Pair& pair : {Pair{"XML/GameMode/WorldCupSeries", "WorldCupSchedule"},
                           Pair{"XML/GameMode/ZenithIndia", "XML/Teams/CHE"},
                           Pair{"XML/GameMode/ZenithPak", "XML/Teams/PAK"}}) {
    const auto modeText = resources.LoadText(pair.modeFile);
    const auto squadText = resources.LoadText(pair.squadFile);
    if (!modeText) problems.push_back(dir + "/" + pair.modeFile + ".xml: missing");
    if (!squadText) problems.push_back(dir + "/" + pair.squadFile + ".xml: missing");
    if (!modeText || !squadText) continue;
    const auto teams = crease::ReadModeTeamText(*modeText);
    const auto squads = crease::ReadSquadText(*squadText);
    if (!teams.ok()) problems.push_back(dir + "/" + pair.modeFile + ".xml: " + teams.error);
    if (!squads.ok()) problems.push_back(dir + "/" + pair.squadFile + ".xml: " + squads.error);
    if (teams.ok() && squads.ok() && teams.teams.size() != squads.teams.size())
      problems.push_back(dir + "/" + pair.squadFile + ".xml: " + std::to_string(squads.teams.size()) +
                         " squads for the " + std::to_string(teams.teams.size()) + " teams of " +
                         pair.modeFile);
  }
  const auto names = resources.LoadText("PitchlinePlayerNames");
  if (!names || crease::ReadPlayerNameText(*names).empty())
    problems.push_back(dir + "/PitchlinePlayerNames.xml: no player names");
}

// The prize file: valid, every share given, the shares adding up to 100.
void CheckPrizeFile(const std::string& dir, std::vector<std::string>& problems) {
  const engine::FolderResources resources(dir);
  const std::string file = dir + "/" + crease::kPrizeFileName;
  const auto text = resources.LoadText(crease::kPrizeFileName);
  if (!text) {
    problems.push_back(file + ": missing");
    return;
  }
  engine::log::Capture log;
  crease::SpinWheel_Probability wheel;
  const int applied = wheel.ApplyPrizeFile(*text);
  for (const std::string& line : log.Lines()) problems.push_back(file + ": " + line);
  if (applied != crease::kPrizePercentCount) {
    problems.push_back(file + ": " + std::to_string(applied) + " of " +
                       std::to_string(crease::kPrizePercentCount) + " shares read");
  } else if (std::fabs(wheel.SumItemProbability(crease::kPrizePercentCount - 1) - 100.0f) > 0.05f) {
    problems.push_back(file + ": the shares add up to " +
                       std::to_string(wheel.SumItemProbability(crease::kPrizePercentCount - 1)) +
                       ", not 100");
  }
}

apps::Command MakeCheckAssetsCommand() {
  apps::Command c;
  c.name = "check-assets";
  c.summary = "load every shipped data file and report each problem with its place";
  c.options = {{"assets", "DIR", "the assets folder to check (default: the shipped assets)"}};
  c.run = [](const apps::Args& args, std::ostream& out) {
    const std::string dir = args.Get("assets", engine::paths::AssetsDir());
    std::vector<std::string> problems;
    try {
      auto ground = crease::GroundScene::Load(dir);
      problems = ground->Check();
    } catch (const std::exception& e) {
      // Loading stops at the first fault; it names its file and place.
      problems.push_back(e.what());
    }
    // The fielding side's scene and clips load on their own when a match starts: a fault in
    // them is found here, not first by `crease sim`.
    try {
      auto ground = crease::GroundScene::Load(dir);
      crease::MergeSceneFile(*ground->scene, dir + "/scenes/fielding.json");
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
    try {
      engine::ClipTable::LoadFile(dir + "/animation/fielding_clips.json");
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
    CheckTeamData(dir, problems);
    CheckPrizeFile(dir, problems);
    apps::CheckSounds(dir, problems);
    for (const std::string& p : problems) out << p << '\n';
    if (problems.empty()) out << "assets in " << dir << ": no problems\n";
    return problems.empty() ? 0 : 1;
  };
  return c;
}

}  // namespace

CREASE_COMMAND(MakeCheckAssetsCommand());
