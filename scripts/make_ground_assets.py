#!/usr/bin/env python3
"""Writes the ground scene (assets/scenes/ground.json) and the ground's clip table
(assets/animation/ground_clips.json) from real cricket geometry.

The pitch runs along z: popping creases at z = +-8.73, stumps 1.22 m behind them (z = +-9.95),
the rope 68.5 m and the boards 70 m from the centre. A right-handed striker stands at x = +0.22
(his off side is -x); a left-hander is the same figure mirrored. Every stroke clip carries the
bat's path in the striker's own frame, and the bat is at the stroke's meeting point at the
stroke's contact frame: the point `length` metres down the pitch from the release point, at
the line and height where that stroke meets the ball. The stroke clips and the leave also move
the striker's shins ("frontLeg", "backLeg" tracks) with the stroke's footwork.

Run it again after changing a number here; `crease check-assets` checks the result.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CREASE_Z = 8.73
STUMPS_Z = CREASE_Z + 1.22
RELEASE = (0.7, 2.2, -9.3)      # behind the bowling crease; x follows the side of the wicket
STRIKER = (0.22, 0.0, 9.1)      # right-hander's stance
STANCE_BAT = (-0.22, 0.25, -0.37)  # bat grounded at the crease in front of his toes
ROPE, BOARDS = 68.5, 70.0
# A ball is 72 mm across. Contacts are found with a ray along the ball's centre, so every
# volume the ball can strike is grown by this much on each side.
BALL_RADIUS = 0.036

# The striker's legs, right-handed, in world coordinates: the shin (pad) boxes; each thigh
# sits above its shin and moves with it. Guard on middle: the bat is grounded in line with
# middle stump, the feet side-on just outside leg stump, the front foot a stride's width
# ahead of the back one, astride the popping crease.
SHIN, THIGH = (0.15, 0.54, 0.15), (0.17, 0.42, 0.17)
SHIN_Y, THIGH_ABOVE = 0.27, 0.48
STANCE_FRONT = (0.15, SHIN_Y, 8.75)
STANCE_BACK = (0.30, SHIN_Y, 9.30)
# Thighs lean back toward the body: the front thigh behind its shin, the back one ahead.
FRONT_THIGH_LEAN, BACK_THIGH_LEAN = 0.05, -0.05

# Stroke: (length, contact frame) as in the stroke table.
SHOTS = {
    "squareDrive": (17.5, 6), "backFootDefenseHighBall": (17.6, 17), "pullShot": (17.6, 17),
    "frontFootOffSideDefense": (15.8, 11), "sweep": (16.2, 14), "extraCoverDrive": (15.3, 14),
    "bt6LateCut": (17.5, 19), "lateCutLowHeight": (17.75, 16), "bt6SquareCut": (17.4, 10),
    "backFootOffDrive": (17.5, 14), "bt6StraightDrive": (16.2, 11), "backFootOnDrive": (17.5, 14),
    "bt6ReverseSweep": (15.5, 14), "paddleSweep": (15.8, 12), "bt6CoverDrive": (17, 15),
    "lowPullShot": (17.2, 17), "bt6Defense": (15.8, 12), "straightDrivePowerShot": (16.5, 13),
    "bt6HookShot": (16.4, 10), "powerfulSweepShot": (16.5, 22), "bt6LegGlance": (16.3, 14),
    "frontFootOffDrive": (15.5, 15), "bt6OffDrive": (17.4, 16),
    "PitchlineLite_Switchflick_Shot": (15.75, 17), "bt6OnDrive": (16, 17),
    "PitchlineLite_BackFootPunch": (17.4, 14), "loftOffSide": (16.6, 15),
    "PitchlineLite_LassoShot": (17.15, 30), "loftLegSide": (16.2, 16),
    "PitchlineLite_HelicopterShot": (17, 19), "loftStraight": (16.5, 16),
    "PitchlineLite_LegGlanceNew": (17, 15), "insideOutCoverDrive": (16.7, 11),
    "PitchlineLite_LoftedSquareDrive": (17.2, 14), "lateSquareDrive": (17.3, 8),
    "PitchlineLite_YorkerLegGlanceNew": (17.2, 14), "legGlanceYorkerLength": (17.5, 10),
    "PitchlineLite_Paddlescoop": (16.25, 21), "backFootStraightDrive": (17.6, 18),
    "PitchlineLite_LoftedReverseSweep": (16, 34), "runDownOnDrive": (15.75, 15),
    "lowHookShot": (16.85, 18), "loftStraightShortBall": (16.75, 10),
    "reverseSweepSlowBall": (16.2, 14),
}
NEW_CLIPS = {"lateSquareDrive", "backFootStraightDrive", "backFootOnDrive", "legGlanceYorkerLength"}

# Where each stroke meets the ball, for a right-hander: the ball's x (line) and height, and
# whether the bat comes through upright ("V": a tall, narrow face for drives and defence) or
# flat ("H": a wide, short face for cuts, pulls and sweeps).
OFF_DRIVE = (-0.42, 0.36, "V")
MEET = {
    "bt6CoverDrive": OFF_DRIVE, "extraCoverDrive": OFF_DRIVE, "insideOutCoverDrive": OFF_DRIVE,
    "bt6OffDrive": OFF_DRIVE, "frontFootOffDrive": OFF_DRIVE, "loftOffSide": OFF_DRIVE,
    "PitchlineLite_LassoShot": (-0.5, 0.4, "V"), "PitchlineLite_LoftedSquareDrive": (-0.62, 0.45, "V"),
    "squareDrive": (-0.5, 0.5, "V"), "lateSquareDrive": (-0.45, 0.6, "V"),
    "backFootOffDrive": (-0.45, 0.6, "V"), "PitchlineLite_BackFootPunch": (-0.55, 0.75, "V"),
    "bt6SquareCut": (-0.6, 0.9, "H"), "bt6LateCut": (-0.5, 0.85, "H"), "lateCutLowHeight": (-0.6, 0.55, "H"),
    "bt6ReverseSweep": (-0.25, 0.35, "H"), "reverseSweepSlowBall": (-0.25, 0.35, "H"),
    "PitchlineLite_LoftedReverseSweep": (-0.25, 0.35, "H"),
    "bt6StraightDrive": (-0.18, 0.36, "V"), "loftStraight": (-0.18, 0.36, "V"),
    "straightDrivePowerShot": (-0.3, 0.4, "V"), "backFootStraightDrive": (-0.25, 0.7, "V"),
    "loftStraightShortBall": (-0.18, 0.75, "V"),
    "bt6Defense": (-0.05, 0.3, "V"), "frontFootOffSideDefense": (-0.55, 0.3, "V"),
    "backFootDefenseHighBall": (-0.05, 0.85, "V"),
    "bt6OnDrive": (0.0, 0.36, "V"), "runDownOnDrive": (0.0, 0.4, "V"), "loftLegSide": (0.0, 0.36, "V"),
    "backFootOnDrive": (0.0, 0.7, "V"), "PitchlineLite_HelicopterShot": (0.0, 0.2, "V"),
    "bt6LegGlance": (0.12, 0.4, "V"), "PitchlineLite_LegGlanceNew": (0.15, 0.45, "V"),
    "PitchlineLite_YorkerLegGlanceNew": (0.12, 0.2, "V"), "legGlanceYorkerLength": (0.12, 0.25, "V"),
    "PitchlineLite_Switchflick_Shot": (0.1, 0.4, "V"), "PitchlineLite_Paddlescoop": (0.12, 0.45, "H"),
    "pullShot": (0.1, 0.9, "H"), "lowPullShot": (0.1, 0.75, "H"), "bt6HookShot": (0.2, 1.0, "H"),
    "lowHookShot": (0.1, 0.75, "H"),
    "sweep": (0.0, 0.3, "H"), "paddleSweep": (0.05, 0.3, "H"), "powerfulSweepShot": (-0.1, 0.3, "H"),
}

# The backlift: where the bat is five frames before it meets the ball, from the meeting
# point, in the striker's own frame (x toward his leg side): raised, behind him and toward
# the slips, so the bat comes down onto the line from the off side and a ball drifting past
# his legs goes by it.
BACKLIFT = (-0.1, 0.8, 0.6)

# Footwork. Back-foot strokes step back and across toward off, the front foot drawn back
# beside; every other stroke strides forward toward the line of the ball, the back foot
# staying put. The foot lands a little before the bat comes down and stays there through
# the follow-through, so a ball that beats the bat meets the pads where a batsman's are.
BACK_FOOT_STROKES = {
    "backFootDefenseHighBall", "pullShot", "lowPullShot", "bt6HookShot", "lowHookShot",
    "bt6SquareCut", "bt6LateCut", "lateCutLowHeight", "PitchlineLite_BackFootPunch",
    "backFootStraightDrive", "backFootOnDrive", "backFootOffDrive", "loftStraightShortBall",
    "lateSquareDrive",
}
# Front-foot stride: the shin lands 0.45 m ahead of the crease (further for sweeps and the
# charge down the pitch), its x following the line where the bat meets the ball, so a
# straight drive or a defensive push puts the pad in front of middle and off. The tuning
# of these numbers sets how often leg before is given (about 1 % of the computer's balls).
FRONT_STRIDE_Z = 8.3
STRIDE_Z = {"sweep": 8.15, "paddleSweep": 8.15, "powerfulSweepShot": 8.15, "runDownOnDrive": 7.9}
FRONT_X0, FRONT_GAIN = 0.06, 0.4
# Glances and flicks are played with the front foot toward the line of leg stump.
GLANCE_STRIDE_X = 0.09
GLANCES = {"bt6LegGlance", "legGlanceYorkerLength", "PitchlineLite_YorkerLegGlanceNew",
           "PitchlineLite_LegGlanceNew", "PitchlineLite_Switchflick_Shot"}
# The pad stays this far behind where the bat meets the ball: contacts are looked for up to
# a metre ahead of the ball, and a pad level with the bat would take balls the bat meets.
PAD_BEHIND_BAT = 0.15
# Back-foot step: the back shin goes back toward the stumps and across toward off.
BACK_STEP_Z = 9.55
BACK_X0, BACK_GAIN = 0.04, 0.3
DRAWN_BACK_FRONT = (0.14, SHIN_Y, 8.95)
# Leaving: the front foot goes forward and across and the arms go up (shouldering arms).
LEAVE_FRONT = (0.0, SHIN_Y, 8.45)


def footwork(stroke):
    """Where the front and back shins are planted for a stroke (world, right-handed)."""
    x = MEET[stroke][0]
    if stroke in BACK_FOOT_STROKES:
        return DRAWN_BACK_FRONT, (BACK_X0 + BACK_GAIN * x, SHIN_Y, BACK_STEP_Z)
    # The bat meets the ball ahead of the front pad, never level with it.
    z = min(max(STRIDE_Z.get(stroke, FRONT_STRIDE_Z), meeting_point(stroke)[2] + PAD_BEHIND_BAT),
            STANCE_FRONT[2])
    front_x = GLANCE_STRIDE_X if stroke in GLANCES else FRONT_X0 + FRONT_GAIN * x
    return (front_x, SHIN_Y, z), STANCE_BACK


def leg_tracks(planted_frame, front, back):
    """The two shin tracks in the striker's frame: stance at frame 0, planted from then on."""
    out = {}
    for track, home, to in (("frontLeg", STANCE_FRONT, front), ("backLeg", STANCE_BACK, back)):
        out[track] = [{"frame": 0, "position": r3(local(home))},
                      {"frame": planted_frame, "position": r3(local(to))}]
    return out


def r3(v):
    return [round(v[0], 3), round(v[1], 3), round(v[2], 3)]


def local(world):
    return (world[0] - STRIKER[0], world[1] - STRIKER[1], world[2] - STRIKER[2])


def meeting_point(stroke):
    length, _ = SHOTS[stroke]
    x, y, _ = MEET[stroke]
    # length is measured along the ground from the release point to the ball.
    dx = x - RELEASE[0]
    dz = math.sqrt(max(length * length - dx * dx, 0.0))
    return (x, y, RELEASE[2] + dz)


def stroke_clip(stroke):
    length, frame = SHOTS[stroke]
    x, y, face = MEET[stroke]
    m = local(meeting_point(stroke))
    angles = [0, 0, 90] if face == "H" else [0, 0, 0]
    back = max(1, frame - 5)
    keys = [(0, STANCE_BAT)]
    if back > 0:
        keys.append((back, (m[0] + BACKLIFT[0], m[1] + BACKLIFT[1], m[2] + BACKLIFT[2])))
    keys.append((frame, m))
    keys.append((frame + 5, (m[0] - 0.3, m[1] + 0.9, m[2] - 0.5)))
    keys.append((frame + 20, (-0.3, 1.3, -0.2)))
    return {
        "name": stroke + "_new" if stroke in NEW_CLIPS else stroke,
        "frames": frame + 20,
        "wrap": "clamp",
        "events": [{"frame": frame, "name": "BatMeetsBall"}],
        "tracks": {
            "bat": [{"frame": f, "position": r3(p)} for f, p in keys],
            "batAngles": [{"frame": 0, "position": angles}],
            **leg_tracks(max(1, round(frame * 0.75)), *footwork(stroke)),
        },
    }


def still(name, frames, wrap, bat, events=()):
    return {"name": name, "frames": frames, "wrap": wrap, "events": list(events),
            "tracks": {"bat": [{"frame": 0, "position": r3(bat)}],
                       "batAngles": [{"frame": 0, "position": [0, 0, 0]}]}}


def clips():
    out = []
    # Run-ups: the front foot lands at frame 78 (fast) or 156 (medium, spin); the ball leaves
    # the hand eight frames later; the camera moves to the pitch a little before the plant.
    for kind, foot, frames in (("fast", 78, 110), ("medium", 156, 190), ("spin", 156, 190)):
        out.append({
            "name": "Tessel_%sPaceBowling01" % kind, "frames": frames, "wrap": "once",
            "events": [{"frame": foot - 18, "name": "ZoomCameraToPitch"},
                       {"frame": foot, "name": "FreezeTheBowlingSpot"},
                       {"frame": foot + 8, "name": "ReleaseTheBall"}],
        })
    out.append({"name": "followThrough", "frames": 40, "wrap": "once"})
    out.append(still("PitchlineLite_BatsmanStanceReady", 15, "clamp", STANCE_BAT))
    out.append({"name": "PitchlineLite_BatsmanTapLoop", "frames": 25, "wrap": "loop",
                "tracks": {"bat": [{"frame": 0, "position": r3(STANCE_BAT)},
                                   {"frame": 12, "position": r3((STANCE_BAT[0], STANCE_BAT[1] + 0.08, STANCE_BAT[2]))},
                                   {"frame": 25, "position": r3(STANCE_BAT)}],
                           "batAngles": [{"frame": 0, "position": [0, 0, 0]}]}})
    out.append(still("PitchlineLite_BatsmanIdle", 40, "loop", (-0.1, 0.6, 0.1)))
    out.append(still("bt6Forward", 20, "loop", STANCE_BAT))
    out.append(still("bt6Backward", 20, "loop", STANCE_BAT))
    # Milestone celebrations: the bat raised to the crowd.
    out.append(still("FiftyCelebration", 75, "loop", (0.1, 1.9, 0.1)))
    out.append(still("HundredCelebration", 100, "loop", (0.1, 2.0, 0.1)))
    # Leaving: the bat is lifted high over the shoulder, out of the ball's way.
    leave = still("bt6Leave", 30, "clamp", (0.15, 1.6, 0.15))
    leave["tracks"].update(leg_tracks(8, LEAVE_FRONT, STANCE_BACK))
    out.append(leave)
    for stroke in SHOTS:
        out.append(stroke_clip(stroke))
    # Keeper.
    for name, frames in (("getReady", 20), ("getReadyForSpin", 20), ("waitForBall", 25),
                         ("appealFast", 40), ("appealSpin", 40)):
        out.append({"name": name, "frames": frames, "wrap": "clamp"})
    # Non-striker.
    for name, frames in (("getReadyNew", 20), ("BackToCreaseNew", 30)):
        out.append({"name": name, "frames": frames, "wrap": "clamp"})
    return {"clips": out}


def grown(size):
    return tuple(v + 2 * BALL_RADIUS for v in size)


def thigh(shin, lean):
    return (shin[0], shin[1] + THIGH_ABOVE, shin[2] + lean)


def box(name, size, center=(0, 0, 0), layer=None, trigger=True):
    c = {"name": name, "shape": "box", "center": r3(center), "size": r3(size), "trigger": trigger}
    if layer is not None:
        c["layer"] = layer
    return c


def scene():
    markers = {
        "ballOriginGO": r3(RELEASE),
        "bowlingSpotGO": [0, 0, 4.0],
        "ballSpotAtCreaseLine": [0, 0.05, CREASE_Z],
        "ballSpotAtStump": [0, 0.05, STUMPS_Z],
        "stump1Crease": [0, 0, CREASE_Z],
        # The computer's target rectangles (corners), per striker hand. The bowler comes in
        # from the left of the stumps, so both lean to -x to bring the ball in on the stumps.
        "RHBatsmanMaxBowlLimitGO": [0.15, 0, 7.0],
        "RHBatsmanMinBowlLimitGO": [-0.7, 0, 1.5],
        "LHBatsmanMaxBowlLimitGO": [0.25, 0, 7.0],
        "LHBatsmanMinBowlLimitGO": [-0.55, 0, 1.5],
        # The player's rectangle: min has the smaller x and the larger z.
        "userBowlingMinLimit": [-1.2, 0, 8.2],
        "userBowlingMaxLimit": [1.2, 0, -1.0],
        "hideBowlingInterfaceSpot": [0, 0, -4.0],
        "shotActivationMinLimit": [0, 0, 0.0],
        "shotActivationMaxLimit": [0, 0, 8.6],
        "RHBatsmanForwardLimit": [-0.35, 0, STRIKER[2]],
        "RHBatsmanBackwardLimit": [0.6, 0, STRIKER[2]],
        "LHBatsmanForwardLimit": [0.35, 0, STRIKER[2]],
        "LHBatsmanBackwardLimit": [-0.6, 0, STRIKER[2]],
        "ballTimingOrigin": [0, 0, CREASE_Z],
        "ballTimingFirstBounce": [0, 0, 20],
        "groundCenterPoint": [0, 0, 0],
        # Off-side wide lines: 0.89 m (35 in) from the middle stump.
        "RHBMinWideLimit": [-0.89, 0, CREASE_Z],
        "LHBMaxWideLimit": [0.89, 0, CREASE_Z],
        "runnerInitPosition": [-1.3, 0, -CREASE_Z - 0.6],
        "mainUmpireInitPosition": [0, 0, -STUMPS_Z - 1.6],
        "keeperStandingPoint": [0, 0, STUMPS_Z + 2.5],
    }
    # Stumps: the three stumps span 0.2286 m and stand 0.711 m, grown by the ball's radius.
    stump_size = grown((0.2286, 0.711, 0.0))
    stumps = [
        {"name": "Stump1", "position": [0, 0.37, STUMPS_Z],
         "colliders": [box("Stump1Collider", stump_size, layer=3)]},
        {"name": "Stump2", "position": [0, 0.37, -STUMPS_Z],
         "colliders": [box("Stump2Collider", stump_size, layer=3)]},
    ]
    # Each end's popping crease on the middle of the pitch, and the spot at the foot of its
    # stumps.
    stump_marks = {
        "Stump1Crease": [0, 0, CREASE_Z], "Stump2Crease": [0, 0, -CREASE_Z],
        "Stump1Spot": [0, 0, STUMPS_Z], "Stump2Spot": [0, 0, -STUMPS_Z],
    }
    # The striker's legs (front leg toward the bowler), feet and bat, right-handed.
    striker = {
        "name": "Striker", "position": r3(STRIKER), "layer": 2,
        "children": [
            {"name": "Bat", "position": r3(STANCE_BAT),
             "colliders": [box("BatCollider", (0.2, 0.5, 0.12), layer=2)]},
            # The front (left) leg toward the bowler, the back (right) leg toward the stumps.
            {"name": "LeftLowerLeg", "position": r3(local(STANCE_FRONT)),
             "colliders": [box("LeftLowerLeg", grown(SHIN), layer=2)]},
            {"name": "LeftUpperLeg", "position": r3(local(thigh(STANCE_FRONT, FRONT_THIGH_LEAN))),
             "colliders": [box("LeftUpperLeg", grown(THIGH), layer=2)]},
            {"name": "RightLowerLeg", "position": r3(local(STANCE_BACK)),
             "colliders": [box("RightLowerLeg", grown(SHIN), layer=2)]},
            {"name": "RightUpperLeg", "position": r3(local(thigh(STANCE_BACK, BACK_THIGH_LEAN))),
             "colliders": [box("RightUpperLeg", grown(THIGH), layer=2)]},
        ],
        "markers": {
            "batsmanLeftShoeBackEdge": [0.0, 0.02, -0.28],
            "batsmanRightShoeBackEdge": [0.2, 0.02, 0.3],
            "batsmanLeftLegEdge": [0.03, 0.4, -0.3],
        },
    }
    # Boundary boards: a ring of 48 panels at the boards' radius, and advertising boards
    # just inside it behind the bowler's and the keeper's ends.
    boards = []
    n = 48
    width = 2 * BOARDS * math.tan(math.pi / n) + 0.1
    for i in range(n):
        a = 360.0 * i / n
        rad = math.radians(a)
        boards.append({"name": "Board%02d" % i,
                       "position": r3((BOARDS * math.cos(rad) + 0.15 * math.cos(rad), 0.5,
                                       BOARDS * math.sin(rad) + 0.15 * math.sin(rad))),
                       "rotation": [0, round(90 - a, 3), 0],
                       "colliders": [box("Board", (width, 1.0, 0.3), layer=9, trigger=False)]})
    ads = []
    for i, a in enumerate((75, 90, 105, 255, 270, 285)):
        rad = math.radians(a)
        ads.append({"name": "AdBoard%d" % i,
                    "position": r3((69.4 * math.cos(rad), 0.45, 69.4 * math.sin(rad))),
                    "rotation": [0, round(90 - a, 3), 0],
                    "colliders": [box("AdBoard%d" % i, (17.0, 0.9, 0.2), layer=9, trigger=False)]})
    objects = [
        {"name": "Markers", "markers": markers},
        # The ball's shadow is cast from its centre.
        {"name": "Ball", "position": r3(RELEASE), "layer": 8, "children": [{"name": "ShadowRef"}]},
        {"name": "BallRayReference", "position": r3(RELEASE), "layer": 8},
        {"name": "BowlingSpot", "position": [0, 0, 4.0], "visible": False},
        {"name": "Stumps", "children": stumps, "markers": stump_marks},
        striker,
        # The bowler's shadow falls below his hips.
        {"name": "Bowler", "position": [0.93, 0, -9.4],
         "children": [{"name": "Armature", "children": [{"name": "Bone", "children": [
             {"name": "hip", "position": [0, 1, 0],
              "children": [{"name": "ShadowRef", "position": [0, -1, 0]}]}]}]}]},
        {"name": "NonStriker", "position": [-1.3, 0, -CREASE_Z - 0.6]},
        {"name": "Keeper", "position": r3((0.0, 0.0, STUMPS_Z + 2.5))},
        {"name": "Tessel", "children": [{"name": "HideableObjects"}]},
        {"name": "Boundary", "children": boards},
        {"name": "Black Board Ad", "children": ads},
        # The playing surface, and the holder the replays hang off.
        {"name": "Ground"},
        {"name": "ReplayController"},
    ]
    return {"name": "Ground", "objects": objects}


def settings():
    return {
        # Extra pause between balls, seconds (every hold is measured from it).
        "timeBetweenBalls": 0.5,
        # The ground has no top edges.
        "topEdge": False,
        "initRotationSpeed": 180,
        "rotationSpeed": 90,
        # Outfield friction of a ground stroke, percent of its speed per second.
        "groundFriction": 40,
        "groundRadius": ROPE,
        "groundBannerRadius": BOARDS,
        "boundaryFenceHeight": 1.5,
    }


def write(path, doc):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("assets/scenes/ground.json", scene())
    write("assets/scenes/ground_settings.json", settings())
    write("assets/animation/ground_clips.json", clips())
