#pragma once
// What a person would see in a screenshot: how many colours it has, the colour of a region,
// how much of a region is near a colour, and the text in a region as OCR reads it.
#include <cstdint>
#include <string>
#include <vector>

namespace desktoptest {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom
  bool ok() const { return width > 0 && height > 0; }
  Rgb At(int x, int y) const;
};

Picture LoadPng(const std::string& path);
// Distinct colours, each channel quantised to 32 levels.
int ColourCount(const Picture& p);
// The share of the region's pixels within `tolerance` (per channel) of the colour.
double ShareNear(const Picture& p, int x, int y, int w, int h, Rgb colour, int tolerance);
// The share of the region's pixels for which the test holds.
template <class F>
double ShareWhere(const Picture& p, int x, int y, int w, int h, F test) {
  int hits = 0, all = 0;
  for (int j = y; j < y + h && j < p.height; ++j)
    for (int i = x; i < x + w && i < p.width; ++i, ++all) hits += test(p.At(i, j)) ? 1 : 0;
  return all ? static_cast<double>(hits) / all : 0;
}
// The text tesseract reads in the region (the whole picture when w or h is 0), upper-cased.
std::string ReadText(const Picture& p, int x = 0, int y = 0, int w = 0, int h = 0);
// xvfb-run and tesseract are installed: the window tests can run.
bool WindowToolsPresent();

}  // namespace desktoptest
