/*
 * Walks a match's controllers and scene objects and collects borrowed pointers to what has to be
 * drawn. Each figure pairs the body that gives his position with the animator that gives his clip,
 * or with null when his movement is to pose him. Nothing is owned or cached, so the result is only
 * good while the match and its scene objects live.
 */
#include "desktop/ground/ground_sources.h"

#include "desktop/ground/pose_set.h"
#include "game/ground/broadcast/broadcast.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/scene_setup/ground_scene_setup.h"
#include "game/sim/match_ground.h"

namespace desktop {

namespace {

// The clip is one of those that break the wicket, and it has got past its break.
bool Breaks(const engine::Animator& a) {
  // A StumpsBroken clip counts from the first moment after time 0. Another clip needs a
  // breakWicket event, and the first one found decides: with the event at 0.4, time 0.39 is still
  // unbroken and 0.4 is broken.
  const engine::Clip* clip = a.CurrentClip();
  if (!clip) return false;
  if (FamilyOf(clip->name).family == PoseFamily::StumpsBroken) return a.Time() > 0;
  for (const engine::ClipEvent& e : clip->events)
    if (e.name == "breakWicket") return a.Time() >= e.time;
  return false;
}

void Children(const engine::SceneObject* parent, std::vector<const engine::SceneObject*>& out) {
  // A null parent adds nothing, so a failed Find can be passed straight in.
  if (!parent) return;
  for (size_t i = 0; i < parent->childCount(); ++i) out.push_back(&parent->child(i));
}

}  // namespace

GroundSources SourcesOf(crease::MatchGround& m) {
  GroundSources s;
  crease::GroundController& g = m.Controller();
  crease::GroundFielding& f = m.Fielding();
  crease::GroundSceneSetup& setup = m.SceneSetup();
  const crease::GroundObjects& o = setup.objects;
  const crease::GroundScene& scene = g.ground();
  s.ground = scene.scene.get();
  s.fielding = &f.scene();
  crease::FieldedBall& fielded = f.fielded();
  crease::Fielders& fielders = fielded.fielders();
  // Slots here start at 1, and the one after noOfFielders belongs to fielder10, which has its own
  // animator.
  for (int i = 1; i <= crease::noOfFielders; ++i)
    s.figures.push_back({o.fielders[i], fielders.figure(i).animator.get(), FigureRole::Fielder});
  s.figures.push_back({o.fielders[crease::noOfFielders + 1], &fielded.fielder10().animator(), FigureRole::Fielder});
  s.figures.push_back({o.wicketKeeper, &f.keeper().animator(), FigureRole::Keeper});
  s.figures.push_back({o.bowler, &g.bowlerAnimator(), FigureRole::Bowler});
  // The striker plays his stroke out on the delivery's figure; once the ball is fielded and
  // the stroke is done, both batsmen run, posed from how they move.
  const engine::Animator& stroke = g.batsmanAnimator();
  // A stroke with no clip counts as done, as does one whose normalized time has reached 1.
  const bool running = f.ballInPlay() && (!stroke.CurrentClip() || stroke.NormalizedTime() >= 1);
  // Body, animator and striker flag switch together, while the kit comes from the batsman object
  // either way.
  s.figures.push_back({running ? o.batsman : scene.striker, running ? nullptr : &g.batsmanAnimator(),
                       FigureRole::Batsman, !running, true, o.batsman});
  s.figures.push_back({o.runner, nullptr, FigureRole::Batsman, false, true});
  crease::Umpires& umpires = f.broadcasting().umpires();
  s.figures.push_back({o.mainUmpire, &umpires.main().animator(), FigureRole::Umpire});
  s.figures.push_back({o.sideUmpire, &umpires.side().animator(), FigureRole::Umpire});

  s.ball = o.ball;
  s.striker = scene.striker;
  s.bat = scene.bat;
  s.frontShin = scene.frontShin;
  s.backShin = scene.backShin;
  s.stump1 = scene.stump1;
  s.stump2 = scene.stump2;
  const crease::DeliveryOutcome& out = g.outcome();
  // Worked out afresh on every call: a wicket broken only by a clip reads as standing again once
  // that clip is replaced.
  s.stump1Broken = out.met == "stumps" || out.end == "bowled" || Breaks(f.keeper().animator());
  s.stump2Broken = Breaks(fielded.fielder10().stump2Animator()) || Breaks(fielded.fielder10().animator());
  Children(o.shadowHolder, s.shadows);
  // Both groups go into one list, boundary boards first, and their order sets the colour each
  // board gets in BoardsMesh.
  Children(s.ground->Find("Boundary"), s.boards);
  Children(s.ground->Find("Black Board Ad"), s.boards);
  s.cameras = &f.broadcasting().cameras();
  s.replayCamera = o.replayCamera;
  s.ropeRadius = scene.settings.limits.groundRadius;
  return s;
}

}  // namespace desktop
