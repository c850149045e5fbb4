#pragma once
// The ground view's shaders: one source built once per kind of surface (a `SURFACE` define),
// so each program does only its own colouring: plain lit vertex colours (figures, stumps,
// stands, the mown outfield), the pitch and its wear, the crowd from its texture, the
// advertising boards' panels, the sky, the blob shadows, and unlit lines. Geometry is either
// one mesh with a model matrix or many instances each with its own matrix and colour.
namespace desktop {

enum Surface : int {
  kPlain = 0,
  kGrass = 1,  // the outfield: its bands are in its vertices' colours
  kPitch = 2,
  kCrowd = 3,
  kBoards = 4,
  kSky = 5,
  kShadow = 6,
  kUnlit = 7,
  kSurfaceCount = 8,
};

extern const char* const kGroundVertexShader;    // after the version line and the define
extern const char* const kGroundFragmentShader;  // likewise

}  // namespace desktop
