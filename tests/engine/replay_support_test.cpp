// What the engine gives a stretch of play that is run again: the random tape, the input
// state saved and put back, and figures put back to their rest pose.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/paths.h"
#include "engine/random.h"

using namespace engine;

namespace {

// A mix of every kind of draw, rejection loops included (Range over a span that does not
// divide 2^64).
std::vector<double> Draws(Random& r) {
  std::vector<double> out;
  for (int i = 0; i < 200; ++i) {
    out.push_back(r.Range(-3, 1000003));
    out.push_back(r.RangeInclusive(6, 9));
    out.push_back(r.Range(-0.5f, 1.0f));
    out.push_back(r.Chance(0.3f));
  }
  return out;
}

TEST(RandomTape, PlaybackHandsOutTheRecordedDrawsWithoutTheGenerator) {
  std::vector<uint64_t> tape;
  Random live = Random::Stream(7, {1, 2});
  live.RecordTo(&tape);
  const std::vector<double> first = Draws(live);
  EXPECT_EQ(tape.size(), live.Draws());

  // Another seed entirely: only the tape can give it the same values.
  Random again(12345);
  again.PlayBack(&tape);
  EXPECT_EQ(Draws(again), first);
  EXPECT_EQ(again.TapePosition(), tape.size());
  EXPECT_EQ(again.TapeOverruns(), 0u);
  EXPECT_EQ(again.Draws(), live.Draws());
}

TEST(RandomTape, APlaybackPastItsEndCountsTheOverrunAndGoesOnDrawing) {
  std::vector<uint64_t> tape;
  Random live(3);
  live.RecordTo(&tape);
  for (int i = 0; i < 5; ++i) live.NextU64();
  Random again(3);
  again.PlayBack(&tape);
  for (int i = 0; i < 5; ++i) again.NextU64();
  EXPECT_EQ(again.TapeOverruns(), 0u);
  again.NextU64();
  again.NextU64();
  EXPECT_EQ(again.TapeOverruns(), 2u);
  // Stopping the tape leaves an ordinary generator; a recording no longer grows.
  live.StopTape();
  live.NextU64();
  EXPECT_EQ(tape.size(), 5u);
}

TEST(InputState, PutBackGivesTheSameFramesFromTheSameEvents) {
  Input a;
  a.BeginFrame({InputEvent::KeyDown(Key::Left), InputEvent::PointerMove({10, 20}),
                InputEvent::ButtonDown(MouseButton::Left, {10, 20})});
  const Input::State saved = a.SaveState();
  const std::vector<InputEvent> next = {InputEvent::PointerMove({14, 29}), InputEvent::KeyUp(Key::Left),
                                        InputEvent::KeyDown(Key::S)};
  a.BeginFrame(next);
  const bool heldLeft = a.GetKey(Key::Left), downS = a.GetKeyDown(Key::S);
  const ScreenPoint delta = a.PointerDelta();
  // Elsewhere in between, then back: the same events give the same frame.
  a.BeginFrame({InputEvent::KeyDown(Key::Right), InputEvent::PointerMove({90, 90})});
  a.RestoreState(saved);
  EXPECT_TRUE(a.GetKey(Key::Left));
  EXPECT_FALSE(a.GetKey(Key::Right));
  a.BeginFrame(next);
  EXPECT_EQ(a.GetKey(Key::Left), heldLeft);
  EXPECT_EQ(a.GetKeyDown(Key::S), downS);
  EXPECT_TRUE(a.GetButton(MouseButton::Left));
  EXPECT_EQ(a.PointerDelta().x, delta.x);
  EXPECT_EQ(a.PointerDelta().y, delta.y);
  EXPECT_EQ(delta.x, 4);
}

TEST(AnimatorReset, BackToHowItWasMade) {
  static const ClipTable clips = ClipTable::LoadFile(paths::AssetsDir() + "/animation/test_clips.json");
  Animator fresh(clips, "fresh"), used(clips, "used");
  used.SetSpeed("tapLoop", 3);
  used.Play("tapLoop");
  used.Update(0.13f);
  used.CrossFade("runUp", 0.2f);
  used.PlayQueued("stance");
  used.Update(0.05f);
  used.Reset();
  EXPECT_EQ(used.CurrentClip(), nullptr);
  EXPECT_EQ(used.QueuedCount(), 0u);
  EXPECT_FLOAT_EQ(used.Speed("tapLoop"), 1);
  // From here both play alike.
  for (Animator* a : {&fresh, &used}) {
    a->Play("tapLoop");
    a->Update(0.07f);
  }
  EXPECT_FLOAT_EQ(used.Time("tapLoop"), fresh.Time("tapLoop"));
  EXPECT_FLOAT_EQ(used.Time("runUp"), 0);
}

}  // namespace
