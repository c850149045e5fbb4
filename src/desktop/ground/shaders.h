#pragma once
// The ground view's one shader program: lit, vertex-coloured geometry, either one mesh with
// a model matrix or many instances each with its own matrix and colour. The surface kind
// picks how a fragment is coloured: plain, the mown outfield, the pitch and its wear, the
// crowd in the stands, the advertising boards, the sky, a blob shadow.
namespace desktop {

enum Surface : int {
  kPlain = 0,
  kGrass = 1,
  kPitch = 2,
  kCrowd = 3,
  kBoards = 4,
  kSky = 5,
  kShadow = 6,
  kUnlit = 7,
};

extern const char* const kGroundVertexShader;
extern const char* const kGroundFragmentShader;

}  // namespace desktop
