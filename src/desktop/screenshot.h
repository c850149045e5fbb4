#pragma once
// The picture just drawn, read back from the OpenGL back buffer and written as a PNG.
#include <string>

namespace desktop {

// False with a message when the file cannot be written.
bool SaveScreenshot(int width, int height, const std::string& path, std::string* error);

}  // namespace desktop
