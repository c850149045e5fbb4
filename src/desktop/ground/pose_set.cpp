/*
 * Turns a clip's name and a time within it into a body pose, from hand-set key poses and not from
 * curves in the clip. PoseForClip finds the clip's family and side through FamilyOf, takes the
 * moment of release from the clip's events, and calls SamplePose, which maps the time and blends
 * two neighbouring keys. Left-sided clips use the right-sided keys and are mirrored afterwards.
 * The helper functions build poses by changing a few fields of a simpler one. Both lookup tables
 * are built on first use and only read from then on.
 */
#include "desktop/ground/pose_set.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/clip_table.h"

namespace desktop {

namespace {

using F = PoseFamily;

// A pose at time `t`, a fraction of the clip from 0 to 1. Keys in a list must rise in time,
// because SampleKeys stops at the first one that is not before the time asked for.
struct Key {
  float t;
  Pose pose;
};
// One kind of movement. `keys` must hold at least one key. A looping family should end in the pose
// it starts with, or the figure jumps as the time wraps.
struct Family {
  const char* name;
  bool loops;
  std::vector<Key> keys;
};

// --- Building blocks -----------------------------------------------------------------------

Pose Standing() { return {}; }

Pose ArmsUp(float spread = 20) {
  Pose p;
  // Shoulder pitch counts on past overhead, as the bowler's 185 and 330 show, so 170 is just short
  // of upright.
  p.lShoulderPitch = p.rShoulderPitch = 170;
  p.lShoulderRoll = p.rShoulderRoll = spread;
  p.lElbow = p.rElbow = 5;
  return p;
}

// A running stride: `phase` 0 with the left leg forward, 0.5 with the right.
Pose Stride(float phase, float legSwing = 40, float armSwing = 45, float lean = 12) {
  // At phase 0.25 `s` is 1: with the default swings the left hip is at 40 and the right at -40,
  // while the arms go the opposite way, left -45 and right 45. At 0.75 the sides change over, and
  // at 0 and 0.5 both legs pass each other.
  const float s = std::sin(phase * 2 * static_cast<float>(M_PI));
  Pose p;
  p.lean = lean;
  // The absolute value lifts the body twice in a cycle, once for each step: 0.92 as the legs pass,
  // 0.95 at full stretch.
  p.pelvisY = 0.92f + 0.03f * std::fabs(s);
  p.lHipPitch = legSwing * s;
  p.rHipPitch = -legSwing * s;
  // The knee bends on the leg that is swung back. At phase 0.25 the right knee reaches 70 and the
  // left stays at 20.
  p.lKnee = 20 + 50 * std::max(0.0f, -s);
  p.rKnee = 20 + 50 * std::max(0.0f, s);
  p.lShoulderPitch = -armSwing * s;
  p.rShoulderPitch = armSwing * s;
  p.lElbow = p.rElbow = 80;
  return p;
}

// Samples one full stride into steps + 1 keys. With 4 steps they fall at 0, 0.25, 0.5, 0.75 and 1,
// which catches both extremes of the swing; fewer could miss them. The last key repeats the first,
// apart from rounding, so the cycle closes.
std::vector<Key> Cycle(float legSwing, float armSwing, float lean, int steps = 4) {
  std::vector<Key> keys;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    keys.push_back({t, Stride(t, legSwing, armSwing, lean)});
  }
  return keys;
}

// Both legs alike, with the hips rolled 12 to set the feet apart. The pelvis height is not worked
// out from the joint angles, so callers must pass a height, hips and knees that fit together.
Pose Crouch(float pelvisY, float hips, float knees, float lean) {
  Pose p;
  p.pelvisY = pelvisY;
  p.lHipPitch = p.rHipPitch = hips;
  p.lKnee = p.rKnee = knees;
  p.lHipRoll = p.rHipRoll = 12;
  p.lean = lean;
  return p;
}

// Takes the pose by value and returns the changed copy, so calls can be nested and the original
// reused. It overwrites all six arm values. A roll of 90 is an arm straight out to the side, so
// negative rolls bring the hands in towards each other.
Pose HandsAt(Pose p, float pitch, float roll, float elbow) {
  p.lShoulderPitch = p.rShoulderPitch = pitch;
  p.lShoulderRoll = p.rShoulderRoll = roll;
  p.lElbow = p.rElbow = elbow;
  return p;
}

Pose ReadyPose() { return HandsAt(Crouch(0.8f, 30, 55, 28), 45, -5, 35); }
Pose KeeperDown() { return HandsAt(Crouch(0.48f, 85, 125, 30), 55, -8, 25); }

// A catch at a height: the hands meet at `pitch` (shoulder angle), legs give a little.
std::vector<Key> Catch(float pitch, float knees) {
  // The knee bend sets the whole crouch. Catch(30, 70) puts the pelvis at 0.95 - 0.14 = 0.81 and
  // the hips at 35, while Catch(165, 5) stays almost upright at 0.94.
  Pose reach = HandsAt(Crouch(0.95f - knees * 0.002f, knees * 0.5f, knees, 10), pitch, -12, 20);
  // He draws the ball in: the arms drop by 25 and the elbows fold from 20 to 70. The last key is
  // the same hold for all heights.
  Pose gather = HandsAt(reach, pitch - 25, -15, 70);
  return {{0, ReadyPose()}, {0.25f, reach}, {0.55f, gather}, {1, HandsAt(Standing(), 40, -10, 90)}};
}

// A step and stretch to the right (mirrored for the left).
std::vector<Key> SideCatch() {
  Pose reach = Crouch(0.8f, 20, 40, 15);
  reach.bodyRoll = 25;
  // Positive pelvisX and body roll are to his right. The same pose at 0.35 and 0.6 holds the
  // stretch between them.
  reach.pelvisX = 0.35f;
  reach.rHipRoll = 35;
  reach.rShoulderPitch = 80;
  reach.rShoulderRoll = 80;
  reach.rElbow = 10;
  reach.lShoulderPitch = 70;
  reach.lShoulderRoll = 40;
  reach.lElbow = 20;
  Pose hold = HandsAt(Standing(), 40, -10, 90);
  return {{0, ReadyPose()}, {0.35f, reach}, {0.6f, reach}, {1, hold}};
}

// Full length to the right: he leaves the ground and lands on his side.
std::vector<Key> Dive() {
  Pose launch = Crouch(0.7f, 30, 50, 20);
  // The sideways travel is part of the pose: pelvisX goes 0.3, 1.3, then 2.0, while the pelvis
  // drops to 0.22 at the landing. Code that follows a dive with another pose must carry the 2.0
  // on, as the dive and appeal does.
  launch.pelvisX = 0.3f;
  launch.bodyRoll = 30;
  Pose flying = HandsAt(Standing(), 170, 30, 0);
  flying.bodyRoll = 75;
  flying.pelvisY = 0.6f;
  flying.pelvisX = 1.3f;
  flying.lKnee = flying.rKnee = 30;
  Pose down = flying;
  down.bodyRoll = 85;
  down.pelvisY = 0.22f;
  down.pelvisX = 2.0f;
  return {{0, ReadyPose()}, {0.2f, launch}, {0.45f, flying}, {0.7f, down}, {1, down}};
}

std::vector<Key> AppealKeys(Pose start, float lean) {
  Pose up = ArmsUp(25);
  // A positive lean is forward, so the sign is turned to arch him back: a `lean` of 10 gives -10
  // with the arms up, held from 0.25 to 0.75.
  up.lean = -lean;
  up.head = -20;
  return {{0, start}, {0.25f, up}, {0.75f, up}, {1, Standing()}};
}

std::vector<Key> CelebrateKeys() {
  Pose up = ArmsUp(40);
  up.lElbow = up.rElbow = 50;
  Pose jump = up;
  // Two jumps, at 0.35 and 0.65, with the arms-up pose between them as the landing.
  jump.pelvisY = 1.2f;
  jump.lKnee = jump.rKnee = 60;
  return {{0, Standing()}, {0.2f, up}, {0.35f, jump}, {0.5f, up}, {0.65f, jump}, {0.8f, up}, {1, Standing()}};
}

// The bowler: strides to the crease, the gather with his front arm up, the arm over at the
// release, the follow-through. `release` is the key time of the ball leaving the hand.
std::vector<Key> Bowling(float strides, float legSwing, float lean, float release) {
  std::vector<Key> keys;
  // The run ends 0.1 before the release to leave room for the gather and the landing. `release`
  // must therefore be above 0.1, or the keys would no longer rise in time.
  const float runEnd = release - 0.1f;
  // Four keys a stride, as in Cycle, so both extremes of the swing are sampled. The fast run-up
  // has 6 strides, hence 24 steps and 25 keys spread from 0 to 0.68; the second lies at about
  // 0.028 and shows phase 0.25.
  const int steps = static_cast<int>(strides * 4);
  for (int i = 0; i <= steps; ++i) {
    const float u = static_cast<float>(i) / steps;
    keys.push_back({u * runEnd, Stride(u * strides, legSwing, 40, lean)});
  }
  // From here each pose starts as a copy of the one before, so a change to the gather carries into
  // later poses wherever they do not set the field again. He bowls with the right arm.
  Pose gather = Standing();
  gather.pelvisY = 1.05f;
  gather.lShoulderPitch = 175;
  gather.lShoulderRoll = 10;
  gather.lElbow = 0;
  gather.rShoulderPitch = -20;
  gather.rShoulderRoll = 15;
  gather.rElbow = 40;
  gather.twist = -35;
  gather.lHipPitch = 45;
  gather.lKnee = 60;
  gather.rKnee = 20;
  Pose land = gather;
  land.pelvisY = 0.93f;
  land.lHipPitch = 30;
  land.lKnee = 5;
  land.rHipPitch = -30;
  land.rKnee = 30;
  land.lShoulderPitch = 120;
  land.rShoulderPitch = 60;
  land.rElbow = 5;
  land.twist = -15;
  Pose arm = land;
  // The right shoulder's values must keep rising, 60, 185, 330, because Lerp blends plain numbers.
  // Writing 330 as -30 would send the arm back down the way it came.
  arm.rShoulderPitch = 185;
  arm.rShoulderRoll = 5;
  arm.lShoulderPitch = 40;
  arm.lShoulderRoll = 30;
  arm.twist = 10;
  arm.lean = 20;
  Pose through = arm;
  through.rShoulderPitch = 330;  // over the top and down past the front leg
  through.lShoulderPitch = -30;
  through.lean = 40;
  through.twist = 35;
  through.rHipPitch = 30;
  through.rKnee = 60;
  keys.push_back({release - 0.06f, gather});
  keys.push_back({release - 0.02f, land});
  keys.push_back({release, arm});
  // The cap keeps this key ahead of the last one at 1. It takes effect for releases above 0.93;
  // the present ones give 0.84 and 0.92.
  keys.push_back({std::min(0.99f, release + 0.06f), through});
  // The bowler's appeal starts from this same stride, so change the two together or he will jump
  // between the clips.
  keys.push_back({1, Stride(0.25f, 25, 30, 15)});
  return keys;
}

// The batsman's body; the bat and his hands follow the clip's bat path on top of this.
Pose StancePose() {
  // Side-on: his chest to the off side, his front shoulder to the bowler.
  Pose p = Crouch(0.88f, 20, 30, 22);
  p.bodyYaw = 90;
  p.lHipRoll = p.rHipRoll = 14;
  return p;
}

std::vector<Key> StepKeys(float forward) {
  Pose step = StancePose();
  step.pelvisZ = forward;
  // The sign of `forward` chooses the legs: 0.25 puts the left, front hip at 45 with the knee at
  // 40, and -0.2 leaves them at 5 and 15 and pushes the right hip back to -25. Zero counts as a
  // step back. He stays in the stepped pose from halfway on.
  step.lHipPitch = forward > 0 ? 45 : 5;
  step.lKnee = forward > 0 ? 40 : 15;
  step.rHipPitch = forward > 0 ? -15 : -25;
  return {{0, StancePose()}, {0.5f, step}, {1, step}};
}

std::vector<Key> StrokeKeys(float frontHip, float lean) {
  // The twist winds up to 20 with the bat back, returns to the stance's own value at the hit
  // (0.5), and swings to -35 after it. The strokes all share this body movement and differ by the
  // bat's path.
  Pose back = StancePose();
  back.pelvisY = 0.93f;
  back.twist = 20;
  Pose hit = StancePose();
  hit.lHipPitch = frontHip;
  hit.lKnee = 35;
  hit.rHipPitch = -20;
  hit.lean = lean;
  Pose after = hit;
  after.twist = -35;
  // Half the lean comes out after the hit: a defence goes from 35 to 17.5, a stroke from 25 to
  // 12.5.
  after.lean = lean * 0.5f;
  return {{0, StancePose()}, {0.3f, back}, {0.5f, hit}, {0.75f, after}, {1, after}};
}

// The umpires' signals: the arm positions held through the middle of the clip.
std::vector<Key> Signal(Pose held) {
  return {{0, Standing()}, {0.2f, held}, {0.8f, held}, {1, Standing()}};
}

// The left arm keeps its default. A pitch of 175 raises the right arm overhead, while pitch 0 with
// roll 90 holds it out sideways.
Pose OneArm(float pitch, float roll) {
  Pose p;
  p.rShoulderPitch = pitch;
  p.rShoulderRoll = roll;
  p.rElbow = 0;
  return p;
}

Pose WideArms() {
  Pose p;
  p.lShoulderPitch = p.rShoulderPitch = 0;
  p.lShoulderRoll = p.rShoulderRoll = 90;
  p.lElbow = p.rElbow = 0;
  return p;
}

Pose TvBox() {
  Pose p = HandsAt(Standing(), 80, 15, 0);
  return p;
}

const std::vector<Family>& Families() {
  // Built on the first call and kept for the program's life, so references into the table stay
  // valid. C++ makes this first build happen once even when threads race for it.
  static const std::vector<Family> table = [] {
    // One slot for each family, indexed by its enum value, so the order of the set calls does not
    // matter. A family added to the enum needs a set call: without one its slot has a null name
    // and no keys, and SampleKeys would read the front of an empty list.
    std::vector<Family> f(static_cast<size_t>(F::kCount));
    auto set = [&](F id, const char* name, bool loops, std::vector<Key> keys) {
      f[static_cast<size_t>(id)] = {name, loops, std::move(keys)};
    };
    set(F::Default, "default", false, {{0, Standing()}});
    Pose breathe = Standing();
    breathe.lShoulderRoll = breathe.rShoulderRoll = 11;
    breathe.head = 5;
    set(F::Stand, "stand", true, {{0, Standing()}, {0.5f, breathe}, {1, Standing()}});
    set(F::Walk, "walk", true, Cycle(20, 15, 3));
    set(F::Run, "run", true, Cycle(40, 45, 12));
    Pose ground = Stride(0.25f, 50, 30, 45);
    // The stride would give this arm a pitch of 30 and a bent elbow; these values reach it out
    // straight and low for the end of the run.
    ground.rShoulderPitch = 70;
    ground.rElbow = 0;
    set(F::RunIn, "run in", false,
        {{0, Stride(0, 40, 45, 12)}, {0.25f, Stride(0.5f, 40, 45, 15)}, {0.45f, ground}, {1, Standing()}});
    Pose ready2 = ReadyPose();
    // Slightly lower than the ready pose (0.76 against 0.8), so he goes on sinking from 0.6 to the
    // end.
    ready2.pelvisY = 0.76f;
    set(F::Ready, "ready", false, {{0, Standing()}, {0.6f, ReadyPose()}, {1, ready2}});
    set(F::SlipReady, "slip ready", false,
        {{0, Standing()}, {1, HandsAt(Crouch(0.7f, 45, 75, 38), 50, -5, 30)}});
    Pose keeperUp = HandsAt(Crouch(0.8f, 35, 50, 25), 30, 0, 40);
    set(F::KeeperCrouch, "keeper crouch", false, {{0, keeperUp}, {0.5f, KeeperDown()}, {1, KeeperDown()}});
    Pose rise = HandsAt(Crouch(0.75f, 40, 60, 20), 70, -10, 20);
    set(F::KeeperTake, "keeper take", false,
        {{0, KeeperDown()}, {0.3f, rise}, {0.6f, HandsAt(rise, 50, -10, 70)}, {1, HandsAt(Standing(), 40, -8, 80)}});
    Pose lunge = HandsAt(Crouch(0.7f, 40, 55, 45), 80, -5, 0);
    set(F::Stumping, "stumping", false,
        {{0, KeeperDown()}, {0.35f, lunge}, {0.5f, HandsAt(lunge, 40, -5, 0)}, {1, HandsAt(Standing(), 40, -8, 60)}});
    set(F::Dive, "dive", false, Dive());
    set(F::CatchLow, "low catch", false, Catch(30, 70));
    set(F::CatchHip, "hip catch", false, Catch(55, 30));
    set(F::CatchChest, "chest catch", false, Catch(80, 15));
    set(F::CatchHigh, "high catch", false, Catch(165, 5));
    set(F::CatchSide, "side catch", false, SideCatch());
    std::vector<Key> catchAppeal = Catch(70, 20);
    // The catch's last key, the quiet hold at 1, gives way to raised arms at 0.7, and a new key
    // closes the clip. The times stay in order: 0, 0.25, 0.55, 0.7, 1.
    catchAppeal.back() = {0.7f, ArmsUp(35)};
    catchAppeal.push_back({1, ArmsUp(30)});
    set(F::CatchAppeal, "catch and appeal", false, catchAppeal);
    std::vector<Key> diveAppeal = Dive();
    // The dive ends with two equal keys at 0.7 and 1. Moving the second to 0.85 keeps him lying
    // for a moment and frees the time 1 for the appeal.
    diveAppeal.back() = {0.85f, diveAppeal.back().pose};
    Pose up = ArmsUp(30);
    // Keeps him where he landed. With the default pelvisX he would slide back sideways while
    // getting up.
    up.pelvisX = 2.0f;
    diveAppeal.push_back({1, up});
    set(F::DiveAppeal, "dive and appeal", false, diveAppeal);
    Pose bend = HandsAt(Crouch(0.7f, 40, 60, 70), 70, 0, 10);
    // The left arm stays at 70, so the two hands part at the ball.
    bend.rShoulderPitch = 45;
    set(F::PickUp, "pick-up", false, {{0, Stride(0.5f)}, {0.35f, bend}, {0.6f, bend}, {1, Standing()}});
    Pose windUp = Standing();
    windUp.twist = -40;
    windUp.lShoulderPitch = 95;
    windUp.lElbow = 0;
    windUp.rShoulderPitch = -40;
    windUp.rShoulderRoll = 40;
    windUp.rElbow = 80;
    windUp.lHipPitch = 25;
    windUp.rHipPitch = -15;
    // Each pose copies the one before. The elbow folds to 110, then snaps out to 5 at 0.35 as the
    // twist turns from -40 to 25, which is the throw itself.
    Pose cocked = windUp;
    cocked.rShoulderPitch = 160;
    cocked.rElbow = 110;
    Pose released = cocked;
    released.twist = 25;
    released.lean = 25;
    released.rShoulderPitch = 110;
    released.rElbow = 5;
    released.lShoulderPitch = 10;
    Pose after = released;
    after.rShoulderPitch = 20;
    after.lean = 30;
    set(F::Throw, "throw", false, {{0, windUp}, {0.25f, cocked}, {0.35f, released}, {0.6f, after}, {1, Standing()}});
    set(F::Appeal, "appeal", false, AppealKeys(ReadyPose(), 10));
    set(F::Celebrate, "celebration", false, CelebrateKeys());
    Pose stretch = ArmsUp(30);
    stretch.lean = -5;
    Pose touch = HandsAt(Crouch(0.9f, 10, 10, 80), 60, 0, 0);
    set(F::WarmUp, "warm-up", false, {{0, Standing()}, {0.3f, stretch}, {0.65f, touch}, {1, Standing()}});
    set(F::Arrange, "arranging", false, Signal(OneArm(90, 50)));
    set(F::RunUpFast, "fast run-up", false, Bowling(6, 45, 15, 0.78f));
    set(F::RunUpMedium, "medium run-up", false, Bowling(7, 38, 10, 0.86f));
    set(F::RunUpSpin, "spin run-up", false, Bowling(3, 25, 5, 0.86f));
    set(F::FollowThrough, "follow-through", false,
        {{0, Stride(0.5f, 30, 30, 30)}, {0.5f, Stride(1.0f, 25, 25, 15)}, {1, Standing()}});
    set(F::BowlerAppeal, "bowler's appeal", false, AppealKeys(Stride(0.25f, 25, 30, 15), 20));
    set(F::Stance, "stance", true, {{0, StancePose()}, {0.5f, StancePose()}, {1, StancePose()}});
    set(F::StepForward, "step forward", false, StepKeys(0.25f));
    set(F::StepBack, "step back", false, StepKeys(-0.2f));
    Pose leave = StancePose();
    leave.pelvisY = 0.93f;
    leave.twist = -10;
    set(F::Leave, "leave", false, {{0, StancePose()}, {0.4f, leave}, {1, leave}});
    set(F::Defence, "defence", false, StrokeKeys(35, 35));
    set(F::Stroke, "stroke", false, StrokeKeys(30, 25));
    set(F::BatCelebration, "bat raised", false, {{0, Standing()}, {0.3f, ArmsUp(30)}, {0.8f, ArmsUp(40)}, {1, Standing()}});
    Pose finger = OneArm(175, 5);
    set(F::UmpireOut, "out", false, Signal(finger));
    // The negative roll crosses the bent arms in front of him. Signal holds them crossed; they do
    // not wave.
    Pose shake = HandsAt(Standing(), 30, -35, 60);
    set(F::UmpireNotOut, "not out", false, Signal(shake));
    set(F::UmpireThird, "third umpire", false, Signal(TvBox()));
    set(F::UmpireWide, "wide", false, Signal(WideArms()));
    set(F::UmpireNoBall, "no-ball", false, Signal(OneArm(0, 90)));  // held out to his side
    // The pitch stays at 90 and just the roll changes, 60, 20, 60, 20, so the arm sweeps across
    // level with the shoulder twice.
    Pose waveA = OneArm(90, 60), waveB = OneArm(90, 20);
    set(F::UmpireFour, "four", false,
        {{0, Standing()}, {0.2f, waveA}, {0.4f, waveB}, {0.6f, waveA}, {0.8f, waveB}, {1, Standing()}});
    set(F::StumpsBroken, "stumps broken", false, {{0, Standing()}});
    return f;
  }();
  return table;
}

// Links a clip name to its family. `mirrored` flips a right-sided family to the left. The names
// must be literals or live as long as the program, since FamilyOf's index keeps views of them, not
// copies.
struct Entry {
  const char* clip;
  F family;
  bool mirrored;
};

// Every clip of the game's clip tables, by name. Names used by more than one table (the
// keeper's and the striker's "getReady") mean the same family in both.
const Entry kClips[] = {
    // The bowler.
    {"Tessel_fastPaceBowling01", F::RunUpFast, false},
    {"Tessel_mediumPaceBowling01", F::RunUpMedium, false},
    {"Tessel_spinPaceBowling01", F::RunUpSpin, false},
    {"followThrough", F::FollowThrough, false},
    {"appealFast", F::BowlerAppeal, false},
    {"appealSpin", F::BowlerAppeal, false},
    // The striker: stance, steps, leave, defence, strokes and the milestones.
    {"PitchlineLite_BatsmanStanceReady", F::Stance, false},
    {"PitchlineLite_BatsmanTapLoop", F::Stance, false},
    {"PitchlineLite_BatsmanIdle", F::Stance, false},
    {"bt6Forward", F::StepForward, false},
    {"bt6Backward", F::StepBack, false},
    {"FiftyCelebration", F::BatCelebration, false},
    {"HundredCelebration", F::BatCelebration, false},
    {"bt6Leave", F::Leave, false},
    {"bt6Defense", F::Defence, false},
    {"frontFootOffSideDefense", F::Defence, false},
    {"backFootDefenseHighBall", F::Defence, false},
    {"squareDrive", F::Stroke, false},
    {"pullShot", F::Stroke, false},
    {"sweep", F::Stroke, false},
    {"extraCoverDrive", F::Stroke, false},
    {"bt6LateCut", F::Stroke, false},
    {"lateCutLowHeight", F::Stroke, false},
    {"bt6SquareCut", F::Stroke, false},
    {"backFootOffDrive", F::Stroke, false},
    {"bt6StraightDrive", F::Stroke, false},
    {"backFootOnDrive_new", F::Stroke, false},
    {"bt6ReverseSweep", F::Stroke, false},
    {"paddleSweep", F::Stroke, false},
    {"bt6CoverDrive", F::Stroke, false},
    {"lowPullShot", F::Stroke, false},
    {"straightDrivePowerShot", F::Stroke, false},
    {"bt6HookShot", F::Stroke, false},
    {"powerfulSweepShot", F::Stroke, false},
    {"bt6LegGlance", F::Stroke, false},
    {"frontFootOffDrive", F::Stroke, false},
    {"bt6OffDrive", F::Stroke, false},
    {"PitchlineLite_Switchflick_Shot", F::Stroke, false},
    {"bt6OnDrive", F::Stroke, false},
    {"PitchlineLite_BackFootPunch", F::Stroke, false},
    {"loftOffSide", F::Stroke, false},
    {"PitchlineLite_LassoShot", F::Stroke, false},
    {"loftLegSide", F::Stroke, false},
    {"PitchlineLite_HelicopterShot", F::Stroke, false},
    {"loftStraight", F::Stroke, false},
    {"PitchlineLite_LegGlanceNew", F::Stroke, false},
    {"insideOutCoverDrive", F::Stroke, false},
    {"PitchlineLite_LoftedSquareDrive", F::Stroke, false},
    {"lateSquareDrive_new", F::Stroke, false},
    {"PitchlineLite_YorkerLegGlanceNew", F::Stroke, false},
    {"legGlanceYorkerLength_new", F::Stroke, false},
    {"PitchlineLite_Paddlescoop", F::Stroke, false},
    {"backFootStraightDrive_new", F::Stroke, false},
    {"PitchlineLite_LoftedReverseSweep", F::Stroke, false},
    {"runDownOnDrive", F::Stroke, false},
    {"lowHookShot", F::Stroke, false},
    {"loftStraightShortBall", F::Stroke, false},
    {"reverseSweepSlowBall", F::Stroke, false},
    // Waiting for the ball: keeper, non-striker, fielders walking in.
    {"getReady", F::Ready, false},
    {"getReadyForSpin", F::Ready, false},
    {"getReadyNew", F::Ready, false},
    {"waitForBall", F::Ready, false},
    {"BackToCreaseNew", F::RunIn, false},
    // Fielders.
    {"idle", F::Stand, false},
    {"run", F::Run, false},
    {"runComplete", F::RunIn, false},
    {"diveStraight", F::Dive, false},
    {"lowCatch", F::CatchLow, false},
    {"hipCatch", F::CatchHip, false},
    {"sideCatch", F::CatchSide, false},
    {"highCatch", F::CatchHigh, false},
    {"throw", F::Throw, false},
    {"celebration", F::Celebrate, false},
    {"celebration2", F::Celebrate, true},
    {"celebrationRun", F::Run, false},
    {"appeal", F::Appeal, false},
    {"lbwAppeal", F::Appeal, false},
    {"warmUp1", F::WarmUp, false},
    {"warmUp2", F::WarmUp, true},
    {"warmUp3", F::WarmUp, false},
    {"warmUp4", F::WarmUp, true},
    {"warmUp5", F::WarmUp, false},
    {"getReadyInSlip", F::SlipReady, false},
    {"fielderArrangingPlayers", F::Arrange, false},
    {"walk", F::Walk, false},
    {"PitchlineLite_FielderIdle0", F::Stand, false},
    {"PitchlineLite_FielderIdle05", F::Stand, true},
    {"collectAndStand", F::PickUp, false},
    // The keeper and the bowler's-end fielder at the stumps.
    {"PitchlineLite_KeeperPreIdle01", F::KeeperCrouch, false},
    {"collectAndStump", F::Stumping, false},
    {"collectStumpAppeal", F::Stumping, false},
    {"chestCatch", F::KeeperTake, false},
    {"chestCatchAppeal", F::CatchAppeal, false},
    {"rightShortCatch", F::CatchSide, false},
    {"rightSideCatch", F::CatchSide, false},
    {"extremeRightJump2", F::Dive, false},
    {"rightCatchAppeal", F::CatchAppeal, false},
    {"diveRightAppeal", F::DiveAppeal, false},
    {"leftShortCatch", F::CatchSide, true},
    {"leftSideCatch", F::CatchSide, true},
    {"extremeLeftJump", F::Dive, true},
    {"spinLeftShortAppeal", F::CatchAppeal, true},
    {"spinLeftAppeal", F::CatchAppeal, true},
    {"diveCatchLeftAppeal", F::DiveAppeal, true},
    {"spinHipCatch", F::KeeperTake, false},
    {"spinHipCatchAppeal", F::CatchAppeal, false},
    {"keeperRun", F::Run, false},
    // The batsmen running.
    {"reachTheCrease", F::RunIn, false},
    {"ReturnToCrease2", F::RunIn, false},
    // The umpires.
    {"Out", F::UmpireOut, false},
    {"Out2_New", F::UmpireOut, false},
    {"NotOut", F::UmpireNotOut, false},
    {"Crouch_toNotOut_New", F::UmpireNotOut, false},
    {"3rd Umpire_New", F::UmpireThird, false},
    {"WideBall_New", F::UmpireWide, false},
    {"NoBallFreeHit_New", F::UmpireNoBall, false},
    {"OutNoBallFreeHit_New", F::UmpireOut, false},
    {"ByesFour_New", F::UmpireFour, false},
    {"UmpireRun_New", F::Run, false},
    {"IdleGetReady", F::Stand, false},
    {"Idle", F::Stand, false},
    // The stumps: a wicket broken by the keeper or the bowler's-end fielder.
    {"fastOffStump", F::StumpsBroken, false},
    {"fastLegStump", F::StumpsBroken, false},
    {"fastMidStump", F::StumpsBroken, false},
    {"spinOffStump", F::StumpsBroken, false},
    {"spinLegStump", F::StumpsBroken, false},
    {"spinMidStump", F::StumpsBroken, false},
    {"allThreeStumps", F::StumpsBroken, false},
    {"legSideStumping", F::StumpsBroken, false},
    {"offSideStumping", F::StumpsBroken, false},
    {"fielderRunoutAway", F::StumpsBroken, false},
    {"fielderRunoutIn", F::StumpsBroken, false},
    // The engine's own test figure.
    {"runUp", F::RunUpFast, false},
    {"tapLoop", F::Stance, false},
    {"stance", F::Stance, false},
    {"coverDrive", F::Stroke, false},
};

// Expects at least one key, in rising time. Times before the first key give the first pose and
// times after the last give the last, so a family with a single key holds still.
Pose SampleKeys(const std::vector<Key>& keys, float t) {
  if (t <= keys.front().t) return keys.front().pose;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].t) {
      const float span = keys[i].t - keys[i - 1].t;
      // Two keys at the same time would divide by zero; the later key is taken instead.
      const float u = span > 1e-6f ? (t - keys[i - 1].t) / span : 1.0f;
      // Eased between keys, so a figure does not move in jerks from pose to pose.
      const float s = u * u * (3 - 2 * u);
      // The easing starts and ends at zero speed. Between keys at 0 and 0.2, time 0.05 gives u =
      // 0.25 and s = 0.156, so the pose has moved about 16 percent, not 25. Two equal neighbouring
      // keys hold the pose still.
      return Lerp(keys[i - 1].pose, keys[i].pose, s);
    }
  }
  return keys.back().pose;
}

}  // namespace

// A value outside the table, kCount included, gives "?" and not a read past its end.
const char* FamilyName(PoseFamily family) {
  const size_t i = static_cast<size_t>(family);
  return i < Families().size() ? Families()[i].name : "?";
}

ClipFamily FamilyOf(std::string_view clip) {
  static const std::unordered_map<std::string_view, ClipFamily> index = [] {
    std::unordered_map<std::string_view, ClipFamily> m;
    // Matching is exact, upper and lower case included: "idle" and "Idle" are separate entries. If
    // a name were listed twice, emplace would keep the first.
    for (const Entry& e : kClips) m.emplace(e.clip, ClipFamily{e.family, e.mirrored});
    return m;
  }();
  auto it = index.find(clip);
  // An unlisted clip is no error; it gets a default-made ClipFamily.
  return it == index.end() ? ClipFamily{} : it->second;
}

// Blends all values as plain numbers and `t` is not clamped. Angles do not take the shorter way
// round, which the bowling arm relies on: halfway from 185 to 330 is 257.5. A value beyond
// Pose::kValues would be left out of the blend.
Pose Lerp(const Pose& a, const Pose& b, float t) {
  Pose r;
  for (int i = 0; i < Pose::kValues; ++i) r.values()[i] = a.values()[i] + (b.values()[i] - a.values()[i]) * t;
  return r;
}

// Swaps the limbs and turns the sign of what points sideways or turns about the body; lean, head,
// height and the forward shift stay as copied. Limb rolls change sides without a change of sign,
// because they count outwards from the body on both. Mirroring twice gives the pose back. A new
// sideways field in Pose needs a line here.
Pose Mirror(const Pose& p) {
  Pose m = p;
  m.pelvisX = -p.pelvisX;
  m.bodyYaw = -p.bodyYaw;
  m.bodyRoll = -p.bodyRoll;
  m.twist = -p.twist;
  // Read from `p`, not `m`: the left values in `m` are already overwritten when the right ones are
  // set.
  m.lShoulderPitch = p.rShoulderPitch;
  m.lShoulderRoll = p.rShoulderRoll;
  m.lElbow = p.rElbow;
  m.rShoulderPitch = p.lShoulderPitch;
  m.rShoulderRoll = p.lShoulderRoll;
  m.rElbow = p.lElbow;
  m.lHipPitch = p.rHipPitch;
  m.lHipRoll = p.rHipRoll;
  m.lKnee = p.rKnee;
  m.rHipPitch = p.lHipPitch;
  m.rHipRoll = p.lHipRoll;
  m.rKnee = p.lKnee;
  return m;
}

Pose SamplePose(PoseFamily family, float t, float release) {
  const size_t i = static_cast<size_t>(family);
  // An enum value outside the table gives the default pose.
  if (i >= Families().size()) return {};
  const Family& f = Families()[i];
  if (f.loops) {
    // Wraps into 0 up to but not including 1: 2.3 becomes 0.3 and -0.25 becomes 0.75.
    t = t - std::floor(t);
  } else {
    // One-shot clips hold their last pose after the end.
    t = std::clamp(t, 0.0f, 1.0f);
  }
  // The run-up templates put the release where the shipped clips have it; another clip's
  // release moves the time so the arm comes over as the ball leaves the hand.
  if (release > 0 && release < 1) {
    // These must equal the releases given to Bowling in the table, 0.78 for the fast run-up and
    // 0.86 for the other two; change them together.
    float templateRelease = family == F::RunUpFast ? 0.78f : 0.86f;
    if (family == F::RunUpFast || family == F::RunUpMedium || family == F::RunUpSpin) {
      // Stretches the time on each side of the release separately, with 0 and 1 fixed. For a fast
      // clip that releases at 0.5, time 0.25 reads the keys at 0.39, 0.5 at 0.78 and 0.75 at 0.89.
      // The test above keeps both divisors off zero.
      t = t <= release ? t / release * templateRelease
                       : templateRelease + (t - release) / (1 - release) * (1 - templateRelease);
    }
  }
  return SampleKeys(f.keys, t);
}

Pose PoseForClip(const engine::Clip& clip, float normalizedTime) {
  const ClipFamily cf = FamilyOf(clip.name);
  // -1 means no release is known, and SamplePose then leaves the time alone.
  float release = -1;
  // Event times are divided by the clip's length to match the normalised time: 1.56 in a clip of
  // length 2 gives 0.78. A length of zero is passed over to avoid the division, and if several
  // events carry the name, the last one counts.
  for (const engine::ClipEvent& e : clip.events)
    if (e.name == "ReleaseTheBall" && clip.length > 0) release = e.time / clip.length;
  Pose p = SamplePose(cf.family, normalizedTime, release);
  // Mirrored after sampling, so one set of keys serves both sides.
  return cf.mirrored ? Mirror(p) : p;
}

}  // namespace desktop
