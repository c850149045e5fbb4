/*
 * Resolves the assets and data folders afresh on each call, from process-wide settings,
 * environment variables and fallbacks in that order. The first non-empty choice wins, so a setter
 * affects later calls only, and setting an empty string restores the automatic choice.
 */
#include "engine/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace engine::paths {
namespace {
std::string& AssetsSetting() {
  static std::string dir;
  return dir;
}
std::string& DataSetting() {
  static std::string dir;
  return dir;
}
// Unset and empty variables both come back as an empty string, which callers treat as no choice.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

std::string InstalledAssetsDir(const std::string& executable) {
  namespace fs = std::filesystem;
  if (executable.empty()) return {};
  // Two parent steps remove the file name and its folder: "/opt/x/bin/crease" leaves "/opt/x", to
  // which the configured subfolder is added.
  const fs::path dir = fs::path(executable).parent_path().parent_path() / CREASE_INSTALLED_ASSETS_DIR;
  std::error_code ec;
  if (!fs::is_regular_file(dir / kAssetsMarker, ec)) return {};
  return dir.lexically_normal().string();
}

std::string AssetsDir() {
  if (!AssetsSetting().empty()) return AssetsSetting();
  if (auto env = Env("CREASE_ASSETS"); !env.empty()) return env;
  std::error_code ec;
  // On Linux this link names the running executable. Where it can't be read, the empty path makes
  // the installed lookup fail and the built-in default is used.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (auto installed = InstalledAssetsDir(ec ? std::string() : self); !installed.empty()) return installed;
  return CREASE_DEFAULT_ASSETS_DIR;
}

void SetAssetsDir(const std::string& dir) { AssetsSetting() = dir; }

std::string DataDir() {
  if (!DataSetting().empty()) return DataSetting();
  if (auto env = Env("CREASE_DATA_DIR"); !env.empty()) return env;
  if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/crease";
  if (auto home = Env("HOME"); !home.empty()) return home + "/.local/share/crease";
  return ".crease";
}

void SetDataDir(const std::string& dir) { DataSetting() = dir; }

bool EnsureDir(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An existing folder is accepted as it is, with its permissions untouched.
  if (fs::is_directory(dir, ec)) return true;
  fs::create_directories(dir, ec);
  if (ec) {
    log::Error("cannot create folder " + dir + ": " + ec.message());
    return false;
  }
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  return true;
}

}  // namespace engine::paths
