// `crease check-assets`: loads every asset file the ground reads and reports each problem
// with its file and JSON path.
#include <exception>
#include <ostream>

#include "apps/cli.h"
#include "engine/animation/clip_table.h"
#include "engine/asset_reader.h"
#include "engine/paths.h"
#include "engine/scene/scene_object.h"
#include "game/ground/delivery/ground_scene.h"

namespace {

apps::Command MakeCheckAssetsCommand() {
  apps::Command c;
  c.name = "check-assets";
  c.summary = "load the ground scene, its settings and clips and report every problem";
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
    for (const std::string& p : problems) out << p << '\n';
    if (problems.empty()) out << "assets in " << dir << ": no problems\n";
    return problems.empty() ? 0 : 1;
  };
  return c;
}

}  // namespace

CREASE_COMMAND(MakeCheckAssetsCommand());
