#pragma once
// Where the shipped data (assets) and the player's own data live.
#include <string>

namespace engine::paths {

// The assets folder: a setting (SetAssetsDir / CREASE_ASSETS), else the source tree's assets.
std::string AssetsDir();
void SetAssetsDir(const std::string& dir);

// The player's data folder: a setting (SetDataDir / --data-dir / CREASE_DATA_DIR), else
// $XDG_DATA_HOME/crease, else ~/.local/share/crease. Not created here.
std::string DataDir();
void SetDataDir(const std::string& dir);

// Creates the folder and its parents (mode 0700 for new ones); false with a logged error.
bool EnsureDir(const std::string& dir);

}  // namespace engine::paths
