/*
 * Loads whole text files from below a root folder, checking the name before touching the disk.
 * Refused names, absent files and failed reads all give nothing, with a log entry.
 */
#include "engine/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {

FolderResources::FolderResources(std::string root) : root_(std::move(root)) {}

std::optional<std::string> FolderResources::LoadText(const std::string& name) const {
  namespace fs = std::filesystem;
  const fs::path relative(name);
  bool safe = !name.empty() && relative.is_relative();
  // Compares whole path components, so "a/../b" is refused but "a..b" is allowed.
  for (const auto& part : relative)
    if (part == "..") safe = false;
  if (!safe) {
    log::Error("refused resource name '" + name + "'");
    return std::nullopt;
  }
  // The first regular file wins: the exact name comes before "name.xml", and that before
  // "name.json".
  for (const char* ext : {"", ".xml", ".json", ".txt"}) {
    fs::path file = fs::path(root_) / (name + ext);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) break;
    return text.str();
  }
  log::Warn("no resource '" + name + "' under " + root_);
  return std::nullopt;
}

}  // namespace engine
