/*
 * Compares the sound table with the WAV files it names. CheckSounds loads the table through the
 * engine, then for each entry checks the path, has WavSeconds walk the file's blocks for its
 * length, and compares that with the table's. Findings are appended to the caller's list and one
 * bad entry does not stop the next; a table that fails to load ends the check at once.
 */
#include "apps/check_sounds.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "game/sound/sound_table.h"

namespace apps {
namespace {
// WAV numbers are little-endian. The top byte is widened before its shift, since 0x80 << 24 does
// not fit a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Two table lengths this close are the same (the table keeps four decimals).
constexpr double kLengthTolerance = 0.001;
}  // namespace

std::optional<double> WavSeconds(const std::string& path, std::string* why) {
  auto fail = [&](const std::string& reason) -> std::optional<double> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("missing");
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
    return fail("not a WAV file");
  uint32_t rate = 0, bytesPerFrame = 0;
  bool format = false;
  // Walks the blocks in file order, skipping unknown ones, until "data" gives the length or the
  // next 8-byte header cannot be read.
  for (;;) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8)) return fail("no sound data");
    const uint32_t size = U32(head + 4);
    if (!std::memcmp(head, "fmt ", 4)) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return fail("a short format block");
      if (U16(fmt) != 1 || U16(fmt + 14) != 16) return fail("not 16-bit PCM");
      const uint16_t channels = U16(fmt + 2);
      rate = U32(fmt + 4);
      if (channels == 0 || rate == 0) return fail("no channels or no rate");
      bytesPerFrame = 2u * channels;
      format = true;
      // Only 16 bytes of the block were read. The rest is skipped with the pad byte that follows
      // an odd size: a size of 18 skips 2 more.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (!std::memcmp(head, "data", 4)) {
      // The frame size is still 0 before a format block, and the length is divided by it.
      if (!format) return fail("sound data before its format");
      // The data block must be all there.
      const auto here = in.tellg();
      in.seekg(0, std::ios::end);
      if (in.tellg() - here < static_cast<std::streamoff>(size)) return fail("cut short");
      // Whole frames only: 176402 bytes of 44100 Hz stereo are 44100 frames of 4 bytes, so 1.0 s;
      // the 2 bytes left over are dropped.
      return static_cast<double>(size / bytesPerFrame) / rate;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
}

void CheckSounds(const std::string& dir, std::vector<std::string>& problems) {
  engine::Audio audio;
  std::string error;
  engine::log::Capture quiet;  // the reason comes back in `error`
  if (!crease::LoadGameSounds(audio, dir, &error)) {
    problems.push_back(error);
    return;
  }
  const std::string table = dir + "/" + crease::kSoundTableFile;
  if (audio.Sounds().empty()) problems.push_back(table + ": no sounds");
  for (const auto& [name, info] : audio.Sounds()) {
    const std::string where = table + ": \"" + name + "\"";
    const std::filesystem::path file(info.file);
    // The path is compared part by part, so "a/../b.wav" is refused while "a..b.wav" passes.
    if (info.file.empty() || file.is_absolute() ||
        std::any_of(file.begin(), file.end(), [](const auto& part) { return part == ".."; })) {
      problems.push_back(where + ": no file inside the assets");
      continue;
    }
    std::string why;
    const auto seconds = WavSeconds(dir + "/" + info.file, &why);
    if (!seconds) {
      problems.push_back(dir + "/" + info.file + ": " + why);
    } else if (std::fabs(*seconds - info.length_seconds) > kLengthTolerance) {
      problems.push_back(where + ": the table says " + std::to_string(info.length_seconds) + " s, the file lasts " +
                         std::to_string(*seconds) + " s");
    }
  }
}

}  // namespace apps
