/*
 * Checks the Audio class without a sound device: the tests move its clock by hand through Advance,
 * then compare its history, what it counts as playing, and the calls that reach a fake backend.
 * Many of them start from the four sounds MakeAudio defines, while the sound-table tests load JSON
 * instead. A backend is optional, so the bookkeeping is checked both with one and without.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/audio/audio.h"
#include "engine/log.h"

using namespace engine;

namespace {

// Follows the voices a real output would hold.
struct FakeBackend : AudioBackend {
  std::map<int, std::pair<std::string, float>> voices;
  std::map<int, bool> loops;
  void StartVoice(int v, const std::string& name, const SoundInfo& info, float vol) override {
    voices[v] = {name, vol};
    loops[v] = info.loop;
  }
  void StopVoice(int v) override { voices.erase(v); }
  // at() throws for a voice that was never started or has been stopped, so a stray volume change
  // fails the test instead of adding an entry.
  void SetVoiceVolume(int v, float vol) override { voices.at(v).second = vol; }
};

// Each entry gives the channel, whether the sound loops and its length in seconds; the tests on
// endings depend on these lengths.
Audio MakeAudio(AudioBackend* backend = nullptr) {
  Audio a(backend);
  a.DefineSound("Cheer", {AudioChannel::Sfx, false, 2.0, ""});
  a.DefineSound("Bat", {AudioChannel::Sfx, false, 0.5, ""});
  a.DefineSound("Crowd", {AudioChannel::Ambient, true, 30.0, ""});
  a.DefineSound("Theme", {AudioChannel::Music, true, 120.0, ""});
  return a;
}

}  // namespace

TEST(Audio, RecordsWhatPlayedWithFrameAndTime) {
  Audio a = MakeAudio();
  a.Advance(10, 0.25);
  a.Play("Bat");
  a.Advance(11, 0.5);
  a.PlayOneShot("Cheer", 0.5f);
  a.Stop("Cheer");
  // The stop is recorded as well, while Played() below lists only the two starts.
  ASSERT_EQ(a.History().size(), 3u);
  EXPECT_EQ(a.History()[0].name, "Bat");
  EXPECT_EQ(a.History()[0].frame, 10);
  EXPECT_DOUBLE_EQ(a.History()[0].time, 0.25);
  EXPECT_EQ(a.History()[1].kind, AudioRecord::Kind::OneShot);
  EXPECT_FLOAT_EQ(a.History()[1].volume, 0.5f);
  EXPECT_EQ(a.History()[2].kind, AudioRecord::Kind::Stop);
  EXPECT_EQ(a.Played(), (std::vector<std::string>{"Bat", "Cheer"}));
}

TEST(Audio, UnknownNamesAreLoggedOnceAndPlayNothing) {
  Audio a = MakeAudio();
  log::Capture cap;
  EXPECT_EQ(a.Play("Boundry"), 0);
  EXPECT_EQ(a.PlayOneShot("Boundry"), 0);
  EXPECT_FALSE(a.IsPlaying("Boundry"));
  // Two failed plays give one log line, yet both are in the history, marked as not known.
  EXPECT_EQ(cap.Lines().size(), 1u);
  EXPECT_TRUE(cap.Contains("Boundry"));
  ASSERT_EQ(a.History().size(), 2u);
  EXPECT_FALSE(a.History()[0].known);
  EXPECT_TRUE(a.Played().empty());
  a.Stop("Boundry");  // stopping it is harmless too
  EXPECT_EQ(a.History().size(), 2u);
}

TEST(Audio, PlayRestartsOneShotOverlapsLoopStays) {
  // Declared before the Audio that points to it, so it is destroyed after it.
  FakeBackend out;
  Audio a = MakeAudio(&out);
  int first = a.Play("Cheer");
  int second = a.Play("Cheer");
  EXPECT_NE(first, second);
  EXPECT_EQ(out.voices.size(), 1u);  // the first was stopped for the second
  a.PlayOneShot("Cheer");
  a.PlayOneShot("Cheer");
  // One voice from the second Play and two from the overlapping one-shots.
  EXPECT_EQ(a.PlayingCount(AudioChannel::Sfx), 3);
  int crowd = a.Loop("Crowd");
  EXPECT_EQ(a.Loop("Crowd"), crowd);  // already looping: nothing new
  EXPECT_EQ(a.PlayingCount(AudioChannel::Ambient), 1);
  a.StopChannel(AudioChannel::Sfx);
  EXPECT_EQ(a.PlayingCount(AudioChannel::Sfx), 0);
  EXPECT_TRUE(a.IsPlaying("Crowd"));
  a.StopAll();
  EXPECT_TRUE(out.voices.empty());
}

TEST(Audio, SoundsEndAfterTheirLengthLoopsDoNot) {
  Audio a = MakeAudio();
  a.Advance(0, 0.0);
  a.Play("Bat");            // 0.5 s
  a.PlayOneShot("Theme");   // a one-shot of a looping sound plays once
  a.Play("Crowd");          // the table says it loops
  a.Advance(29, 0.49);
  EXPECT_TRUE(a.IsPlaying("Bat"));
  // The end is inclusive: started at 0 with a length of 0.5, Bat still plays at 0.49 and is gone
  // at exactly 0.5.
  a.Advance(30, 0.5);
  EXPECT_FALSE(a.IsPlaying("Bat"));
  // 150 s is past Theme's 120 and five times Crowd's 30, so only looping can keep Crowd playing.
  a.Advance(9000, 150.0);
  EXPECT_FALSE(a.IsPlaying("Theme"));
  EXPECT_TRUE(a.IsPlaying("Crowd"));
}

TEST(Audio, ChannelVolumesClampAndReachPlayingVoices) {
  FakeBackend out;
  Audio a = MakeAudio(&out);
  a.SetVolume(AudioChannel::Sfx, 0.5f);
  int bat = a.PlayOneShot("Bat", 0.5f);
  int theme = a.Loop("Theme");
  // The channel's 0.5 times the one-shot's own 0.5.
  EXPECT_FLOAT_EQ(out.voices[bat].second, 0.25f);
  a.SetVolume(AudioChannel::Music, 0.0f);  // music off: the theme goes silent
  EXPECT_FLOAT_EQ(out.voices[theme].second, 0.0f);
  EXPECT_FLOAT_EQ(out.voices[bat].second, 0.25f);
  struct Case { float in, stored; };
  // NaN needs its own case because every comparison with it is false, so a plain clamp would let
  // it through.
  for (auto c : {Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{0.3f, 0.3f}, Case{std::nanf(""), 0.0f}}) {
    a.SetVolume(AudioChannel::Ambient, c.in);
    EXPECT_FLOAT_EQ(a.Volume(AudioChannel::Ambient), c.stored) << c.in;
  }
}

TEST(Audio, SoundTableFromJson) {
  Audio a;
  std::string error;
  ASSERT_TRUE(a.LoadSoundTable(R"({"Cheer": {"length": 2.5}, "Crowd": {"channel": "ambient", "loop": true}})",
                               &error))
      << error;
  a.Play("Crowd");
  // Crowd's entry gives no length, and the loop must still be playing long afterwards.
  a.Advance(1, 1000.0);
  EXPECT_TRUE(a.IsPlaying("Crowd"));
  EXPECT_EQ(a.History()[0].channel, AudioChannel::Ambient);

  struct Case { const char* json; const char* error_part; };
  const Case bad[] = {
      {"[1, 2]", "expected an object"},
      {"{", "not valid JSON"},
      {R"({"X": 3})", "\"X\" is not an object"},
      {R"({"X": {"channel": "voice"}})", "unknown channel \"voice\""},
      {R"({"X": {"loop": "yes"}})", "loop"},
      {R"({"Ok": {}, "X": {"length": -1}})", "length"},
      {R"({"X": {"file": 7}})", "file"},
  };
  log::Capture quiet;
  for (const auto& c : bad) {
    Audio b;
    EXPECT_FALSE(b.LoadSoundTable(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    // The sixth table puts a valid Ok before the broken X, so it is the one that shows loading is
    // all or nothing.
    EXPECT_FALSE(b.HasSound("Ok"));  // nothing of a bad table is kept
  }
}

TEST(Audio, TableNamesEachSoundsFile) {
  Audio a;
  ASSERT_TRUE(a.LoadSoundTable(R"({"Bat": {"file": "sounds/Bat.wav"}, "Quiet": {}})"));
  EXPECT_EQ(a.Sounds().at("Bat").file, "sounds/Bat.wav");
  EXPECT_EQ(a.Sounds().at("Quiet").file, "");
}

TEST(Audio, ABackendPluggedInLaterTakesTheVoicesSoundingNow) {
  Audio a = MakeAudio();
  a.SetVolume(AudioChannel::Ambient, 0.5f);
  int crowd = a.Loop("Crowd", 0.8f);
  a.PlayOneShot("Theme");  // a one-shot of a looping sound: the backend must not loop it
  FakeBackend first, second;
  a.SetBackend(&first);
  ASSERT_EQ(first.voices.size(), 2u);
  // The channel's 0.5 times the loop's 0.8: a backend taking over gets the combined volume.
  EXPECT_FLOAT_EQ(first.voices.at(crowd).second, 0.4f);
  EXPECT_TRUE(first.loops.at(crowd));
  // Counts on voice numbers being handed out in sequence, Theme having started right after Crowd;
  // at() throws if that changes.
  EXPECT_FALSE(first.loops.at(crowd + 1));
  a.SetBackend(&second);  // the first stops them, the second takes them over
  EXPECT_TRUE(first.voices.empty());
  EXPECT_EQ(second.voices.size(), 2u);
  // Both fakes are declared after the Audio and so destroyed before it; detaching here leaves it
  // no pointer to either.
  a.SetBackend(nullptr);
  EXPECT_TRUE(second.voices.empty());
  EXPECT_TRUE(a.IsPlaying("Crowd"));  // the bookkeeping goes on without a backend
}
