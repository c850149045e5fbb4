#pragma once
// The sound table's check for `crease check-assets`: the table reads, and every sound it
// names has a readable 16-bit PCM WAV file inside the assets that lasts as long as the table
// says (the engine ends a sound that does not loop after the table's length).
#include <optional>
#include <string>
#include <vector>

namespace apps {

// The length in seconds of a 16-bit PCM WAV file, or nothing (with the reason) when it is not one.
std::optional<double> WavSeconds(const std::string& path, std::string* why = nullptr);

void CheckSounds(const std::string& assetsDir, std::vector<std::string>& problems);

}  // namespace apps
