#pragma once
// Text resources by name, as the game asks for them ("XML/Teams/CHE"): a file under the
// assets folder whose path without extension is the name (".xml", ".json", ".txt" or none).
#include <optional>
#include <string>

namespace engine {

class Resources {
 public:
  virtual ~Resources() = default;
  // The text of the named resource, or nothing when it does not exist (logged).
  virtual std::optional<std::string> LoadText(const std::string& name) const = 0;
};

// Reads resources from a folder. Names that try to leave it ("..", absolute) are refused.
class FolderResources : public Resources {
 public:
  explicit FolderResources(std::string root);
  std::optional<std::string> LoadText(const std::string& name) const override;
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

}  // namespace engine
