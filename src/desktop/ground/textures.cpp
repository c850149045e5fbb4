/*
 * Paints two small RGBA images in memory from seeded random draws and uploads such images as
 * OpenGL textures. Both painters start from a plain background and stamp rectangles on it with one
 * shared helper. Painting needs no OpenGL; uploading needs a current context.
 */
#include "desktop/ground/textures.h"

#include "engine/random.h"

namespace desktop {

namespace {

// Clips only at the right and top edges, so `x0` and `y0` must not be negative.
void Fill(Image& im, int x0, int y0, int w, int h, const uint8_t (&c)[4]) {
  for (int y = y0; y < y0 + h && y < im.height; ++y)
    for (int x = x0; x < x0 + w && x < im.width; ++x)
      for (int k = 0; k < 4; ++k) im.rgba[(static_cast<size_t>(y) * im.width + x) * 4 + k] = c[k];
}

}  // namespace

Image CrowdImage() {
  // Seats of 8 x 8 texels: a head above a shirt, rows from the bottom of the tiers up.
  Image im{512, 64, std::vector<uint8_t>(512 * 64 * 4)};
  const uint8_t seat[4] = {62, 66, 82, 255};
  Fill(im, 0, 0, im.width, im.height, seat);
  static const uint8_t shirts[][4] = {{200, 60, 60, 255},  {50, 80, 170, 255},  {215, 195, 70, 255},
                                      {225, 225, 225, 255}, {60, 150, 80, 255},  {220, 130, 40, 255},
                                      {120, 60, 140, 255},  {40, 40, 45, 255}};
  static const uint8_t skins[][4] = {{205, 160, 125, 255}, {150, 105, 75, 255}, {95, 65, 45, 255}};
  // Every seat draws from this one sequence, so an added or reordered draw changes the seats after
  // it.
  engine::Random random(20240611);
  for (int row = 0; row < im.height / 8; ++row)
    for (int col = 0; col < im.width / 8; ++col) {
      if (random.Range(0.0f, 1.0f) < 0.12f) continue;  // an empty seat
      const int x = col * 8, y = row * 8;
      const auto& shirt = shirts[random.RangeInclusive(0, 7)];
      const auto& skin = skins[random.RangeInclusive(0, 2)];
      // The head is 3 texels wide and starts at 2 or 3, so it stays within the shirt's 1 to 6.
      const int shift = random.RangeInclusive(0, 1);
      Fill(im, x + 1, y, 6, 4, shirt);
      Fill(im, x + 2 + shift, y + 4, 3, 3, skin);
    }
  return im;
}

Image BoardLettersImage() {
  // Blocks of white "lettering" in the middle of each panel, clear at the ends.
  Image im{256, 32, std::vector<uint8_t>(256 * 32 * 4, 0)};
  const uint8_t letter[4] = {255, 255, 255, 255};
  engine::Random random(777);
  int x = 40;
  // The last block starts at 215 at most and is up to 16 wide, so it ends before 231 of 256.
  while (x < 216) {
    const int w = random.RangeInclusive(8, 16);
    Fill(im, x, 9, w, 14, letter);
    x += w + random.RangeInclusive(4, 7);
  }
  return im;
}

GLuint UploadTexture(const Image& image) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // OpenGL takes the first row as the bottom, which puts heads above shirts.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  // Must follow the upload, since the smaller levels are built from level 0.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The caller owns the texture name and has to delete it.
  return id;
}

}  // namespace desktop
