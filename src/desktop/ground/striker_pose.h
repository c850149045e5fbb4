#pragma once
// The striker's bat and shins from the clip he plays: its "bat", "batAngles", "frontLeg"
// and "backLeg" tracks at the clip's time, turned from the delivery's striker frame (he
// faces -z there) into the figure's (facing +z).
#include "desktop/ground/figure_model.h"
#include "engine/animation/animator.h"

namespace desktop {

// True when the current clip has a bat path; the spec's bat (and legs, where the clip has
// their tracks) are set from it.
bool PlaceStroke(const engine::Animator& striker, FigureSpec& spec);
// A point of the striker's frame in the figure's.
inline glm::vec3 StrikerToFigure(const engine::Vec3& p) { return {-p.x, p.y, -p.z}; }

}  // namespace desktop
