/*
 * Turns a PNG into a flat RGB array and measures what it shows: the variety of colours, the share
 * of a region near a colour, and the text tesseract reads. LoadPng fills the Picture that the
 * other functions sample through At, which checks no bounds, so coordinates must lie inside the
 * picture. A failed load gives an empty Picture, whose ok() is false.
 */
#include "desktop/screenshot_checks.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "support/process.h"

namespace desktoptest {

Rgb Picture::At(int x, int y) const {
  // Three bytes a pixel, row after row: in a picture 100 wide, (2, 1) starts at byte 306.
  const size_t i = (static_cast<size_t>(y) * width + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Picture LoadPng(const std::string& path) {
  Picture p;
  int channels = 0;
  // The last argument makes stb convert grey or alpha images to RGB, so the three-byte stride in
  // At holds whatever the file stores.
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) return {};
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  return p;
}

int ColourCount(const Picture& p) {
  std::set<int> seen;
  // Samples every second pixel of every second row, so a colour found only on odd rows or columns
  // is not counted.
  for (int y = 0; y < p.height; y += 2)
    for (int x = 0; x < p.width; x += 2) {
      const Rgb c = p.At(x, y);
      // Five bits a channel in one int: (255, 128, 0) gives 31 << 10 | 16 << 5 | 0 = 32256.
      seen.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
    }
  return static_cast<int>(seen.size());
}

double ShareNear(const Picture& p, int x, int y, int w, int h, Rgb colour, int tolerance) {
  return ShareWhere(p, x, y, w, h, [&](Rgb c) {
    return std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
           std::abs(c.b - colour.b) <= tolerance;
  });
}

std::string ReadText(const Picture& p, int x, int y, int w, int h) {
  const bool whole = w <= 0 || h <= 0;
  if (whole) {
    x = y = 0;
    w = p.width;
    h = p.height;
  }
  w = std::min(w, p.width - x);
  h = std::min(h, p.height - y);
  // The game writes its texts in white or gold on darker cards and buttons: those pixels
  // become black on white (the sky and the ground around the cards drop out), larger than the
  // screen draws them, which is how tesseract reads best.
  const int k = whole ? 2 : 3;
  std::vector<uint8_t> crop(static_cast<size_t>(w) * h * k * k);
  for (int j = 0; j < k * h; ++j)
    for (int i = 0; i < k * w; ++i) {
      // Integer division repeats each source pixel as a k by k block: with k = 3, i of 0 to 2 all
      // read column x.
      const Rgb c = p.At(x + i / k, y + j / k);
      const bool white = std::min({c.r, c.g, c.b}) > 200;
      const bool gold = c.r > 200 && c.g > 150 && c.b < 120;
      crop[static_cast<size_t>(j) * k * w + i] = white || gold ? 0 : 255;
    }
  const std::string path = std::filesystem::temp_directory_path() /
                           ("crease-ocr-" + std::to_string(getpid()) + "-" + std::to_string(x) + "-" +
                            std::to_string(y) + ".png");
  stbi_write_png(path.c_str(), k * w, k * h, 1, crop.data(), k * w);
  // Page mode 11 looks for scattered text, which suits a whole screen; 6 expects one uniform
  // block, which suits a cropped region.
  auto r = testsupport::RunProcess("/usr/bin/tesseract", {path, "stdout", "--psm", whole ? "11" : "6"});
  std::filesystem::remove(path);
  std::string text = r.out;
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool WindowToolsPresent() {
  return std::filesystem::exists("/usr/bin/xvfb-run") && std::filesystem::exists("/usr/bin/tesseract");
}

}  // namespace desktoptest
