// `crease version`: what build this is and where it reads and keeps its data.
#include <ostream>

#include "apps/cli.h"
#include "engine/paths.h"

namespace {

apps::Command MakeVersionCommand() {
  apps::Command c;
  c.name = "version";
  c.summary = "print the version and the data and assets folders";
  c.run = [](const apps::Args&, std::ostream& out) {
    out << "crease 0.1.0\n"
        << "data:   " << engine::paths::DataDir() << '\n'
        << "assets: " << engine::paths::AssetsDir() << '\n';
    return 0;
  };
  return c;
}

}  // namespace

CREASE_COMMAND(MakeVersionCommand());
