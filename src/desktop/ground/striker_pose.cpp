#include "desktop/ground/striker_pose.h"

namespace desktop {

bool PlaceStroke(const engine::Animator& striker, FigureSpec& spec) {
  engine::Vec3 bat, angles, front, back;
  if (!striker.SampleTrack("bat", bat)) return false;
  spec.holdsBat = true;
  spec.batOnPath = true;
  spec.bat.centre = StrikerToFigure(bat);
  // Half a turn about y: pitch and roll change sign, the heading stays.
  if (striker.SampleTrack("batAngles", angles)) spec.bat.angles = {-angles.x, angles.y, -angles.z};
  if (striker.SampleTrack("frontLeg", front) && striker.SampleTrack("backLeg", back)) {
    spec.legsOnPath = true;
    spec.frontShin = StrikerToFigure(front);
    spec.backShin = StrikerToFigure(back);
  }
  return true;
}

}  // namespace desktop
