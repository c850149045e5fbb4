#pragma once
// The ground view's two textures, made in code: the crowd (rows of seats with spectators in
// every colour, some seats empty) and the lettering mask of the advertising boards.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace desktop {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

Image CrowdImage();
Image BoardLettersImage();
// Uploaded with mipmaps, repeating.
GLuint UploadTexture(const Image& image);

}  // namespace desktop
