/*
 * Checks how raw input events become the per-frame state a game reads, and how that state can be
 * scripted, recorded and replayed. BeginFrame starts a new frame and applies its events in order,
 * taken either from a list passed in or from the source given to the Input. Sources stack: a
 * recorder wraps another source, passes its events on and keeps them with their frame numbers.
 * Input and the recorder refer to their source rather than copying it, so the source must outlive
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/scripted_input.h"
#include "engine/log.h"
#include "engine/random.h"

using namespace engine;

namespace {

using Frame = std::vector<InputEvent>;

struct KeyCase {
  const char* name;
  std::vector<Frame> frames;
  std::string expected;  // per frame "D H U" flags of key S, '-' when false, frames split by ' '
};

// Gives three characters per key, for example "DH-" for a key pressed this frame and still down,
// so that a run of frames can be compared as one string.
std::string Flags(const Input& in, Key k) {
  std::string s;
  s += in.GetKeyDown(k) ? 'D' : '-';
  s += in.GetKey(k) ? 'H' : '-';
  s += in.GetKeyUp(k) ? 'U' : '-';
  return s;
}

}  // namespace

TEST(Input, KeyTransitionsFrameByFrame) {
  const InputEvent down = InputEvent::KeyDown(Key::S), up = InputEvent::KeyUp(Key::S);
  // H is set in any frame with a press, even if the release follows at once, which gives "DHU"; a
  // frame with nothing but the release gives "--U". A repeated down sets no second D, and an up
  // without a down leaves no trace.
  const std::vector<KeyCase> cases = {
      {"press, hold, release", {{down}, {}, {up}, {}}, "DH- -H- --U ---"},
      {"press and release in one frame", {{down, up}, {}}, "DHU ---"},
      {"release and press again in one frame", {{down}, {up, down}, {}}, "DH- DHU -H-"},
      {"repeated down while held", {{down}, {down}, {up}}, "DH- -H- --U"},
      {"up without down", {{up}, {down}}, "--- DH-"},
      {"nothing", {{}, {}}, "--- ---"},
  };
  for (const auto& c : cases) {
    Input in;
    std::string got;
    for (const auto& f : c.frames) {
      in.BeginFrame(f);
      got += (got.empty() ? "" : " ") + Flags(in, Key::S);
    }
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_FALSE(in.GetKey(Key::A)) << c.name;  // other keys untouched
  }
}

TEST(Input, ButtonsKeepPressAndReleasePositions) {
  Input in;
  in.BeginFrame({InputEvent::PointerMove({10, 10})});
  in.BeginFrame({InputEvent::ButtonDown(MouseButton::Left, {20, 30}), InputEvent::PointerMove({25, 40})});
  EXPECT_TRUE(in.GetButtonDown(MouseButton::Left));
  EXPECT_FALSE(in.GetButton(MouseButton::Right));
  EXPECT_EQ(in.PressPosition(MouseButton::Left), (ScreenPoint{20, 30}));
  // The delta runs from where the pointer ended the last frame to where it ends this one: (25, 40)
  // - (10, 10) = (15, 30). The press position stays that of the button event, (20, 30).
  EXPECT_EQ(in.PointerDelta(), (ScreenPoint{15, 30}));
  EXPECT_TRUE(in.PrimaryHeld());
  in.BeginFrame({InputEvent::ButtonUp(MouseButton::Left, {50, 60}), InputEvent::PointerMove({70, 70})});
  EXPECT_TRUE(in.GetButtonUp(MouseButton::Left));
  EXPECT_FALSE(in.GetButton(MouseButton::Left));
  EXPECT_EQ(in.ReleasePosition(MouseButton::Left), (ScreenPoint{50, 60}));
  EXPECT_EQ(in.PointerPosition(), (ScreenPoint{70, 70}));
  in.BeginFrame({});
  // A frame without a move resets the delta, while the position would stay where it was.
  EXPECT_EQ(in.PointerDelta(), (ScreenPoint{0, 0}));
  EXPECT_FALSE(in.PrimaryHeld());
}

TEST(Input, TouchPhasesAndDeltas) {
  Input in;
  in.BeginFrame({InputEvent::TouchBegin(3, {100, 100})});
  ASSERT_EQ(in.Touches().size(), 1u);
  EXPECT_EQ(in.Touches()[0].Phase(), TouchPhase::Began);
  EXPECT_EQ(in.ActiveTouchCount(), 1);

  in.BeginFrame({});
  EXPECT_EQ(in.FindTouch(3)->Phase(), TouchPhase::Stationary);

  in.BeginFrame({InputEvent::TouchMove(3, {110, 120}), InputEvent::TouchMove(3, {130, 150})});
  const Touch* t = in.FindTouch(3);
  EXPECT_EQ(t->Phase(), TouchPhase::Moved);
  // Measured from (100, 100) at the end of the last frame; the second move alone would give (20,
  // 30).
  EXPECT_EQ(t->delta, (ScreenPoint{30, 50}));  // the whole frame's movement
  EXPECT_EQ(t->start_position, (ScreenPoint{100, 100}));

  in.BeginFrame({InputEvent::TouchEnd(3, {130, 150})});
  EXPECT_EQ(in.FindTouch(3)->Phase(), TouchPhase::Ended);
  // The ended touch can still be found during this frame but no longer counts as active. It leaves
  // the list on the next BeginFrame.
  EXPECT_EQ(in.ActiveTouchCount(), 0);
  EXPECT_FALSE(in.PrimaryHeld());

  in.BeginFrame({});
  EXPECT_EQ(in.FindTouch(3), nullptr);
  EXPECT_TRUE(in.Touches().empty());
}

TEST(Input, TouchEdgeCases) {
  Input in;
  // A tap inside one frame is seen as began and ended, and is gone the frame after.
  in.BeginFrame({InputEvent::TouchBegin(1, {5, 5}), InputEvent::TouchEnd(1, {5, 5})});
  ASSERT_NE(in.FindTouch(1), nullptr);
  // The began flag stays set although Phase reports Ended, so a game that looks at the phase alone
  // would miss that the touch also started here.
  EXPECT_TRUE(in.FindTouch(1)->began);
  EXPECT_EQ(in.FindTouch(1)->Phase(), TouchPhase::Ended);
  // Moves and ends of a touch that never began are ignored, as is a second begin (logged).
  log::Capture cap;
  // Touch 1 drops out on this call, and the stray events for touch 9 create nothing, so touch 2 is
  // the one left.
  in.BeginFrame({InputEvent::TouchMove(9, {1, 1}), InputEvent::TouchEnd(9, {1, 1}),
                 InputEvent::TouchBegin(2, {0, 0}), InputEvent::TouchBegin(2, {50, 50})});
  ASSERT_EQ(in.Touches().size(), 1u);
  EXPECT_EQ(in.FindTouch(2)->position, (ScreenPoint{0, 0}));
  EXPECT_TRUE(cap.Contains("touch 2 began twice"));
  // Two fingers keep their own state, in the order they came down.
  in.BeginFrame({InputEvent::TouchBegin(7, {9, 9}), InputEvent::TouchMove(2, {4, 0})});
  ASSERT_EQ(in.Touches().size(), 2u);
  EXPECT_EQ(in.Touches()[0].id, 2);
  EXPECT_EQ(in.Touches()[0].Phase(), TouchPhase::Moved);
  EXPECT_EQ(in.Touches()[1].Phase(), TouchPhase::Began);
  in.Reset();
  // Back to the value before any frame, so that the next BeginFrame is frame 0 again.
  EXPECT_EQ(in.Frame(), -1);
  EXPECT_TRUE(in.Touches().empty());
}

TEST(ScriptedInput, EventsArriveOnTheirFramesInOrder) {
  ScriptedInput script;
  // Added out of order on purpose: the script has to sort by frame, or the release would come
  // before the press. The tap on S has both its events on frame 3, where the press must stay first
  // to give "DHU".
  script.ReleaseKey(Key::Left, 4);
  script.PressKey(Key::Left, 2);
  script.TapKey(Key::S, 3, 3);
  Input in(&script);
  std::string trace;
  for (int f = 0; f < 6; ++f) {
    in.BeginFrame();
    EXPECT_EQ(in.Frame(), f);
    trace += Flags(in, Key::Left) + Flags(in, Key::S) + " ";
  }
  EXPECT_EQ(trace, "------ ------ DH---- -H-DHU --U--- ------ ");
}

TEST(ScriptedInput, SwipeOverFramesMovesAlongTheLine) {
  ScriptedInput script;
  // Begins on frame 10 and ends 4 frames later, moving by (40, 80) / 4 = (10, 20) a frame, so
  // frame 12 is at (20, 40). Five positions are seen because the touch can still be found on the
  // frame it ends.
  script.Swipe(1, {0, 0}, {40, 80}, 10, 4);
  Input in(&script);
  std::vector<ScreenPoint> seen;
  for (int f = 0; f <= 15; ++f) {
    in.BeginFrame();
    if (const Touch* t = in.FindTouch(1)) {
      seen.push_back(t->position);
      if (f == 10) {
        EXPECT_EQ(t->Phase(), TouchPhase::Began);
      }
      if (f == 14) {
        EXPECT_EQ(t->Phase(), TouchPhase::Ended);
      }
    }
  }
  std::vector<ScreenPoint> expected = {{0, 0}, {10, 20}, {20, 40}, {30, 60}, {40, 80}};
  EXPECT_EQ(seen, expected);
}

TEST(ScriptedInput, AddingToAFrameAlreadyPlayedDoesNotReplayOldEvents) {
  ScriptedInput script;
  script.PressKey(Key::A, 0);
  Input in(&script);
  in.BeginFrame();
  in.BeginFrame();
  script.PressKey(Key::B, 0);  // late: handed out on the next frame, once
  script.PressKey(Key::C, 5);
  // This is frame 2, after frames 0 and 1. B is overdue and arrives now, A was already handed out,
  // and C waits for frame 5.
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::B));
  EXPECT_FALSE(in.GetKeyDown(Key::A));
  EXPECT_FALSE(in.GetKey(Key::C));
}

namespace {

// Everything a game could read from the input in one frame, as text.
std::string Snapshot(const Input& in) {
  std::string s = std::to_string(in.Frame()) + ":";
  for (int k = 1; k < kKeyCount; ++k) {
    Key key = static_cast<Key>(k);
    // A key pressed this frame also reads as held, so these two tests catch presses as well; idle
    // keys are left out to keep the text short.
    if (in.GetKey(key) || in.GetKeyUp(key)) s += std::string(KeyName(key)) + Flags(in, key) + ",";
  }
  auto p = in.PointerPosition();
  s += " p" + std::to_string(p.x) + "/" + std::to_string(p.y);
  s += in.GetButton(MouseButton::Left) ? " L" : "";
  s += in.GetButtonUp(MouseButton::Left) ? " l" : "";
  for (const Touch& t : in.Touches())
    s += " t" + std::to_string(t.id) + "@" + std::to_string(t.position.x) + "/" +
         std::to_string(t.position.y) + "#" + std::to_string(static_cast<int>(t.Phase()));
  return s;
}

ScriptedInput BusyScript(uint64_t seed) {
  Random r(seed);
  ScriptedInput s;
  const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::S, Key::A, Key::C, Key::D};
  for (int i = 0; i < 60; ++i) {
    // Range must leave out its upper bound, since keys has 8 entries and is indexed with Range(0,
    // 8). The last key release then falls on 299 + 19 = 318, within the 330 frames the replay test
    // plays.
    int frame = r.Range(0, 300);
    switch (r.Range(0, 4)) {
      case 0: s.TapKey(keys[r.Range(0, 8)], frame, frame + r.Range(0, 20)); break;
      case 1: s.Swipe(r.Range(0, 3), {r.Range(0.f, 800.f), r.Range(0.f, 600.f)},
                      {r.Range(0.f, 800.f), r.Range(0.f, 600.f)}, frame, r.Range(0, 12)); break;
      case 2: s.Drag({r.Range(0.f, 800.f), r.Range(0.f, 600.f)}, {r.Range(0.f, 800.f), r.Range(0.f, 600.f)},
                     frame, r.Range(0, 8)); break;
      default: s.Click({r.Range(0.f, 800.f), r.Range(0.f, 600.f)}, frame); break;
    }
  }
  return s;
}

}  // namespace

TEST(InputRecorder, ReplayOfTheRecordingReproducesEveryFrame) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    ScriptedInput original = BusyScript(seed);
    InputRecorder recorder(original);
    Input live(&recorder);
    std::vector<std::string> live_frames;
    for (int f = 0; f < 330; ++f) {
      live.BeginFrame();
      live_frames.push_back(Snapshot(live));
    }
    // The counts match once the script has been played to its end, since the recorder notes events
    // as they are handed out.
    ASSERT_EQ(recorder.Recorded().size(), original.Events().size());

    // Through the text form, as a recording saved to a file would be.
    std::string error;
    auto replay = ScriptedInput::FromText(recorder.ToText(), &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->Events(), recorder.Recorded());
    Input again(&*replay);
    for (int f = 0; f < 330; ++f) {
      again.BeginFrame();
      // Stops at the first frame that differs, because later frames would mostly repeat the same
      // difference.
      ASSERT_EQ(Snapshot(again), live_frames[f]) << "seed " << seed << " frame " << f;
    }
  }
}

TEST(InputRecorder, EventsPushedLiveAreStampedWithTheFrameTheyLandOn) {
  EventQueueSource window;
  InputRecorder recorder(window);
  Input in(&recorder);
  // Uses up frame 0 before anything is pushed. Events pushed between two calls belong to the later
  // one, so the next two are stamped 1.
  in.BeginFrame();  // frame 0, nothing
  window.Push(InputEvent::KeyDown(Key::Space));
  window.Push(InputEvent::TouchBegin(1, {2.5f, 3.25f}));
  in.BeginFrame();  // frame 1
  window.Push(InputEvent::KeyUp(Key::Space));
  in.BeginFrame();  // frame 2
  EXPECT_EQ(recorder.ToText(),
            "1 key_down Space\n1 touch_begin 1 2.5 3.25\n2 key_up Space\n");
}
