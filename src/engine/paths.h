#pragma once
// Where the shipped data (assets) and the player's own data live.
#include <string>

namespace engine::paths {

// The assets folder: a setting (SetAssetsDir / CREASE_ASSETS), else the installed assets
// beside the running executable (<prefix>/bin/crease reads <prefix>/share/crease), else the
// source tree's assets (a game run from its build tree).
std::string AssetsDir();
// The installed assets folder for an executable at that path; empty when there is none
// (the folder must hold kAssetsMarker).
std::string InstalledAssetsDir(const std::string& executable);
inline constexpr const char* kAssetsMarker = "scenes/ground.json";
void SetAssetsDir(const std::string& dir);

// The player's data folder: a setting (SetDataDir / --data-dir / CREASE_DATA_DIR), else
// $XDG_DATA_HOME/crease, else ~/.local/share/crease. Not created here.
std::string DataDir();
void SetDataDir(const std::string& dir);

// Creates the folder and its parents (mode 0700 for new ones); false with a logged error.
bool EnsureDir(const std::string& dir);

}  // namespace engine::paths
