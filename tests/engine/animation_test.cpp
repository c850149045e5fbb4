#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/asset_reader.h"
#include "engine/paths.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60;

const ClipTable& Clips() {
  static const ClipTable table =
      ClipTable::LoadFile(paths::AssetsDir() + "/animation/test_clips.json");
  return table;
}

// Records every event with the clip time at which the handler saw it.
struct Recorder {
  struct Seen {
    std::string name;
    float frame;
  };
  std::vector<Seen> seen;
  explicit Recorder(Animator& a) {
    a.SetEventHandler([this](const Clip&, const ClipEvent& e) { seen.push_back({e.name, e.frame}); });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const auto& s : seen) n.push_back(s.name);
    return n;
  }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(ClipTable, LoadsLengthsAtTwentyFiveFramesASecond) {
  const ClipTable& t = Clips();
  EXPECT_FLOAT_EQ(t.Require("runUp").length, 2.0f);
  EXPECT_FLOAT_EQ(t.Require("tapLoop").length, 0.4f);
  EXPECT_EQ(t.Require("tapLoop").wrap, WrapMode::Loop);
  EXPECT_EQ(t.Require("stance").wrap, WrapMode::Clamp);
  EXPECT_EQ(t.Require("coverDrive").wrap, WrapMode::Once);
  EXPECT_FLOAT_EQ(t.Require("runUp").events[2].time, 1.6f);
  EXPECT_EQ(t.Find("runup"), nullptr);
  try {
    t.Require("runup");
    FAIL();
  } catch (const AnimationError& e) {
    EXPECT_NE(std::string(e.what()).find("'runup'"), std::string::npos);
  }
}

TEST(ClipTable, ErrorsNameTheFileAndTheJsonPath) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"clips":[{"name":"a","frames":0}]})",
       "/clips/0/frames: expected a length of more than 0 frames"},
      {R"({"clips":[{"name":"a"}]})", "/clips/0/frames: missing"},
      {R"({"clips":[{"name":"a","frames":5,"wrap":"pingpong"}]})",
       "/clips/0/wrap: expected \"once\", \"loop\" or \"clamp\""},
      {R"({"clips":[{"name":"a","frames":5},{"name":"b","frames":5,"events":[{"frame":6,"name":"x"}]}]})",
       "/clips/1/events/0/frame: frame outside the clip (0 to 5"},
      {R"({"clips":[{"name":"a","frames":5,"events":[{"frame":1}]}]})",
       "/clips/0/events/0/name: missing"},
      {R"({"clips":[{"name":"a","frames":9,"tracks":{"bat":[{"frame":3,"position":[0,0,0]},{"frame":3,"position":[1,0,0]}]}}]})",
       "/clips/0/tracks/bat/1/frame: keys must come in increasing frame order"},
      {R"({"clips":[{"name":"a","frames":9,"tracks":{"bat":[{"frame":3,"position":[0,0]}]}}]})",
       "/clips/0/tracks/bat/0/position: expected 3 numbers"},
      {R"({"clips":[{"name":"a","frames":9,"tracks":{"bat":[]}}]})",
       "/clips/0/tracks/bat: expected a list of keys"},
      {R"({"clips":[{"name":"a","frames":5},{"name":"a","frames":6}]})",
       "/clips/1/name: duplicate clip 'a'"},
      {R"({"clips":[{"name":"a","frames":5,"event":[]}]})", "/clips/0/event: unknown key"},
  };
  for (const Case& c : cases) {
    try {
      ClipTable::Parse(c.json, "assets/animation/batsman.json");
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("assets/animation/batsman.json: ") + c.message),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(Animator, EventsFireOnceEachAtTheirFrameForwardAndBackward) {
  struct Case {
    float speed;
    Names order;
  } cases[] = {
      {1, {"Start", "FrontFoot", "Release", "End"}},
      {2.5f, {"Start", "FrontFoot", "Release", "End"}},
      {0.3f, {"Start", "FrontFoot", "Release", "End"}},
      {-1, {"End", "Release", "FrontFoot", "Start"}},
      {-3, {"End", "Release", "FrontFoot", "Start"}},
  };
  for (const Case& c : cases) {
    Animator a(Clips(), "Bowler");
    std::vector<std::pair<std::string, float>> seen;  // event, clip time just before the step
    float before = 0;
    a.SetEventHandler([&](const Clip&, const ClipEvent& e) {
      seen.push_back({e.name, before});
      // The playhead has just crossed the frame: it was short of it before this step (or
      // exactly on it when the clip started there) and is at or past it now.
      const float now = a.Time("runUp");
      if (c.speed > 0) {
        EXPECT_LE(before, e.time + 1e-6f) << e.name;
        EXPECT_GE(now, e.time - 1e-6f) << e.name;
      } else {
        EXPECT_GE(before, e.time - 1e-6f) << e.name;
        EXPECT_LE(now, e.time + 1e-6f) << e.name;
      }
    });
    a.SetSpeed("runUp", c.speed);
    a.Play("runUp");
    EXPECT_FLOAT_EQ(a.Time(), c.speed > 0 ? 0.0f : 2.0f);
    for (int i = 0; i < 2000 && a.IsPlaying(); ++i) {
      before = a.Time();
      a.Update(kStep);
    }
    EXPECT_FALSE(a.IsPlaying("runUp")) << c.speed;
    Names names;
    for (auto& [n, t] : seen) names.push_back(n);
    EXPECT_EQ(names, c.order) << "speed " << c.speed;
    // A finished clip stays where it ended and fires nothing more.
    EXPECT_FLOAT_EQ(a.Time(), c.speed > 0 ? 2.0f : 0.0f);
    a.Update(1);
    EXPECT_EQ(seen.size(), 4u);
    // Playing it again starts it again.
    a.Play("runUp");
    before = a.Time();
    a.Update(kStep);
    EXPECT_EQ(seen.back().first, c.speed > 0 ? "Start" : "End");
  }
}

TEST(Animator, SeeksFireTheFrameLandedOnButNotTheFramesJumpedOver) {
  Animator a(Clips());
  Recorder rec(a);
  a.Play("runUp");
  a.SetTime(1.2f);  // frame 30: jumps over Start
  a.Update(kStep);
  EXPECT_EQ(rec.Names(), (Names{"FrontFoot"}));
  a.SetTime(0.5f);  // back before the front foot, then on past the release
  a.Update(1.2f);
  EXPECT_EQ(rec.Names(), (Names{"FrontFoot", "FrontFoot", "Release"}));
  a.SetNormalizedTime(0.9f);  // 1.8 s, past the release without firing it
  EXPECT_FLOAT_EQ(a.Time(), 1.8f);
  a.Update(0.1f);
  EXPECT_EQ(rec.seen.size(), 3u);
  // Each crossing fires, whichever way; leaving a frame does not.
  a.SetTime("runUp", 1.6f);
  a.Update(kStep);
  EXPECT_EQ(rec.seen.size(), 4u);
  a.SetSpeed(-1);
  a.Update(kStep);  // back across 1.6
  EXPECT_EQ(rec.seen.size(), 5u);
  a.Update(kStep);
  EXPECT_EQ(rec.seen.size(), 5u);
  a.SetSpeed(1);
  a.Update(2 * kStep);  // forward across it again
  EXPECT_EQ(rec.Names(), (Names{"FrontFoot", "FrontFoot", "Release", "Release", "Release", "Release"}));
  // Setting the time of a clip that is not playing makes it start there.
  Animator b(Clips());
  Recorder recB(b);
  b.SetTime("runUp", 1.0f);
  b.Play("runUp");
  b.Update(0.3f);
  EXPECT_EQ(recB.Names(), (Names{"FrontFoot"}));
  EXPECT_NEAR(b.Time(), 1.3f, 1e-5);
}

TEST(Animator, LoopsFireEveryCycleAndCarryTheRest) {
  struct Case {
    float speed, dt;
    int steps;
    int taps;
    float timeAfter;
  } cases[] = {
      {1, kStep, 120, 5, 0.0f},   // 2 s of a 0.4 s loop with a tap at 0.2 s
      {1, 0.9f, 1, 2, 0.1f},      // one long step over two taps
      {2, 0.5f, 1, 3, 0.2f},      // 1 s of clip: taps at 0.2, 0.6, 1.0
      {-1, 0.5f, 1, 1, 0.3f},     // backwards from the end: 0.4 -> 0.2 (tap) -> 0/0.4 -> 0.3
  };
  for (const Case& c : cases) {
    Animator a(Clips());
    Recorder rec(a);
    a.SetSpeed("tapLoop", c.speed);
    a.Play("tapLoop");
    for (int i = 0; i < c.steps; ++i) a.Update(c.dt);
    EXPECT_EQ(static_cast<int>(rec.seen.size()), c.taps) << c.speed << " " << c.dt;
    EXPECT_NEAR(std::fmod(a.Time() + 0.4f, 0.4f), c.timeAfter, 1e-4) << c.speed << " " << c.dt;
    EXPECT_TRUE(a.IsPlaying("tapLoop"));
  }
}

TEST(Animator, CrossFadeBlendsWeightsLinearlyAndKeepsAPlayingClipGoing) {
  Animator a(Clips(), "Batsman");
  a.Play("idle");
  a.Update(0.1f);
  EXPECT_FLOAT_EQ(a.Weight("idle"), 1);
  a.CrossFade("tapLoop", 0.4f);
  EXPECT_EQ(a.CurrentClipName(), "tapLoop");
  struct Check {
    float at, tap;
  } checks[] = {{0.1f, 0.25f}, {0.2f, 0.5f}, {0.3f, 0.75f}};
  float t = 0;
  for (const Check& c : checks) {
    a.Update(c.at - t);
    t = c.at;
    EXPECT_NEAR(a.Weight("tapLoop"), c.tap, 1e-5) << c.at;
    EXPECT_NEAR(a.Weight("idle"), 1 - c.tap, 1e-5) << c.at;
    EXPECT_TRUE(a.IsPlaying("idle"));  // still fading out and still moving
  }
  EXPECT_NEAR(a.Time("idle"), 0.4f, 1e-5);
  // Fading back mid-way: idle goes on from its time and its weight, tapLoop fades out.
  a.CrossFade("idle", 0.2f);
  EXPECT_NEAR(a.Weight("idle"), 0.25f, 1e-5);
  a.Update(0.1f);
  EXPECT_NEAR(a.Weight("idle"), 0.625f, 1e-5);
  EXPECT_NEAR(a.Weight("tapLoop"), 0.375f, 1e-5);
  EXPECT_NEAR(a.Time("idle"), 0.5f, 1e-5);
  a.Update(0.1f);
  EXPECT_FLOAT_EQ(a.Weight("idle"), 1);
  EXPECT_FALSE(a.IsPlaying("tapLoop"));
  EXPECT_EQ(a.Weight("tapLoop"), 0);

  // Asking for the clip that is already playing, every frame, does not restart it.
  for (int i = 0; i < 30; ++i) {
    a.CrossFade("idle", 0.3f);
    a.Update(kStep);
  }
  EXPECT_NEAR(a.Time("idle"), 1.1f, 1e-4);
  a.Play("idle");
  EXPECT_NEAR(a.Time("idle"), 1.1f, 1e-4);
}

TEST(Animator, WeightsAlwaysAddUpToOneThroughChainedFades) {
  Animator a(Clips());
  const char* clips[] = {"idle", "tapLoop", "runUp", "coverDrive", "stance", "idle", "tapLoop"};
  a.Play("idle");
  for (int round = 0; round < 7; ++round) {
    a.CrossFade(clips[(round + 1) % 7], 0.5f);
    for (int i = 0; i < 7; ++i) {
      a.Update(0.03f);
      float sum = 0;
      for (size_t c = 0; c < Clips().size(); ++c) sum += a.Weight(Clips().clip(c).name);
      ASSERT_NEAR(sum, 1, 1e-5) << round << " " << i;
    }
  }
}

TEST(Animator, QueuedClipsStartWhenTheCurrentOneEnds) {
  Animator a(Clips(), "Batsman");
  Recorder rec(a);
  a.CrossFade("stance", 0.1f);  // 0.2 s, clamps at its end
  a.PlayQueued("tapLoop");
  EXPECT_EQ(a.QueuedCount(), 1u);
  a.Update(0.15f);
  EXPECT_EQ(a.CurrentClipName(), "stance");
  a.Update(0.1f);  // reaches the end at 0.2 s; the rest goes to the queued loop
  EXPECT_EQ(a.CurrentClipName(), "tapLoop");
  EXPECT_NEAR(a.Time(), 0.05f, 1e-5);
  a.Update(0.2f);
  EXPECT_EQ(rec.Names(), (Names{"Ready", "Tap"}));

  // A loop hands over at the end of its cycle; a queue behind a clip that has ended starts
  // at once; Play and CrossFade drop the queue.
  a.PlayQueued("coverDrive");
  a.Update(0.1f);
  EXPECT_EQ(a.CurrentClipName(), "tapLoop");
  a.Update(0.1f);
  EXPECT_EQ(a.CurrentClipName(), "coverDrive");
  a.Update(1.5f);
  EXPECT_FALSE(a.IsPlaying());
  a.PlayQueued("idle");
  EXPECT_EQ(a.CurrentClipName(), "idle");
  a.PlayQueued("runUp");
  a.CrossFade("tapLoop", 0.2f);
  EXPECT_EQ(a.QueuedCount(), 0u);
  a.Update(2);
  EXPECT_EQ(a.CurrentClipName(), "tapLoop");

  // A clamped clip holds its end pose and still counts as playing.
  Animator b(Clips());
  b.Play("stance");
  b.Update(1);
  EXPECT_TRUE(b.IsPlaying("stance"));
  EXPECT_FLOAT_EQ(b.Time(), 0.2f);
  b.PlayQueued("idle");
  EXPECT_EQ(b.CurrentClipName(), "idle");
}

TEST(Animator, UnknownClipNamesAreErrorsNamingTheClip) {
  Animator a(Clips(), "WicketKeeper");
  a.Play("idle");
  const std::function<void()> calls[] = {
      [&] { a.Play("getReddy"); },
      [&] { a.CrossFade("getReddy", 0.5f); },
      [&] { a.PlayQueued("getReddy"); },
      [&] { a.SetSpeed("getReddy", 2); },
      [&] { a.SetTime("getReddy", 0); },
      [&] { (void)a.Time("getReddy"); },
      [&] { (void)a.IsPlaying("getReddy"); },
      [&] { (void)a.Length("getReddy"); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const AnimationError& e) {
      EXPECT_EQ(std::string(e.what()), "WicketKeeper: unknown clip 'getReddy'");
    }
  }
  EXPECT_EQ(a.CurrentClipName(), "idle");
  EXPECT_EQ(a.QueuedCount(), 0u);
}

TEST(Animator, TracksFollowTheClipTime) {
  Animator a(Clips());
  a.Play("coverDrive");
  struct Key {
    float frame;
    Vec3 bat;
  } keys[] = {{0, {0, 1, 0}},       {5, {0.5f, 1, 0}},  {10, {1, 1, 0}},
              {15, {1, 0.5f, 1}},   {20, {1, 0, 2}},    {25, {1, 0, 2}}};
  for (const Key& k : keys) {
    a.SetTime(FrameTime(k.frame));
    Vec3 bat;
    ASSERT_TRUE(a.SampleTrack("bat", bat));
    EXPECT_NEAR(bat.x, k.bat.x, 1e-5) << k.frame;
    EXPECT_NEAR(bat.y, k.bat.y, 1e-5) << k.frame;
    EXPECT_NEAR(bat.z, k.bat.z, 1e-5) << k.frame;
    EXPECT_NEAR(a.NormalizedTime(), k.frame / 25, 1e-5);
  }
  Vec3 none;
  EXPECT_FALSE(a.SampleTrack("ball", none));
  a.Play("idle");
  EXPECT_FALSE(a.SampleTrack("bat", none));
}
