// The SDL backend on SDL's "dummy" audio driver, which runs the mixer in real time without a
// sound card: a known voice started through the engine's audio comes out of the mixer as
// its samples at the channel's volume, loops while it loops, and is silent once stopped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "desktop/audio/sdl_audio_backend.h"
#include "engine/audio/audio.h"
#include "engine/log.h"

namespace {

constexpr int kRate = 22050;
constexpr int kVoiceSamples = 441;

// 16-bit mono PCM in a WAV file.
void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Everything the mixer hands to the device, as it comes.
struct Capture {
  std::mutex mutex;
  std::condition_variable more;
  std::vector<int16_t> samples;
  static void PostMix(void* self, Uint8* stream, int len) {
    auto* c = static_cast<Capture*>(self);
    std::lock_guard<std::mutex> lock(c->mutex);
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    c->samples.insert(c->samples.end(), s, s + len / 2);
    c->more.notify_all();
  }
  // Waits until `count` samples have come after `from`; false after 10 s.
  bool WaitFor(size_t from, size_t count) {
    std::unique_lock<std::mutex> lock(mutex);
    return more.wait_for(lock, std::chrono::seconds(10), [&] { return samples.size() >= from + count; });
  }
  size_t Size() {
    std::lock_guard<std::mutex> lock(mutex);
    return samples.size();
  }
  std::vector<int16_t> Copy() {
    std::lock_guard<std::mutex> lock(mutex);
    return samples;
  }
};

class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    dir = std::filesystem::temp_directory_path() / ("crease-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    for (int i = 0; i < kVoiceSamples; ++i) voice.push_back(static_cast<int16_t>(2 * (50 + 30 * i)));
    WriteWav(dir / "sounds" / "Ramp.wav", voice);
    ASSERT_TRUE(audio.LoadSoundTable(R"({"Ramp": {"channel": "sfx", "loop": true, "length": 0.02,
                                          "file": "sounds/Ramp.wav"},
                                          "Lost": {"file": "sounds/Lost.wav"},
                                          "Outside": {"file": "../../etc/passwd"}})"));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  std::vector<int16_t> voice;
  engine::Audio audio;
};

TEST_F(SdlAudioBackendTest, AKnownVoiceIsMixedAtItsVolumeLoopsAndStops) {
  desktop::SdlAudioBackend::Options o;
  o.frequency = kRate;
  o.outputChannels = 1;
  o.chunkSamples = 256;
  o.assetsDir = dir.string();
  desktop::SdlAudioBackend backend(audio, o);
  ASSERT_TRUE(backend.Open()) << backend.error();
  Capture capture;
  Mix_SetPostMix(&Capture::PostMix, &capture);

  audio.SetVolume(engine::AudioChannel::Sfx, 0.5f);  // 64 of the mixer's 128
  ASSERT_NE(audio.Loop("Ramp"), 0);
  const size_t started = capture.Size();
  ASSERT_TRUE(capture.WaitFor(started, 4 * kVoiceSamples + 2 * 256));
  std::vector<int16_t> out = capture.Copy();
  size_t first = started;
  while (first < out.size() && out[first] == 0) ++first;
  ASSERT_LT(first + 3 * kVoiceSamples, out.size()) << "the voice never sounded";
  for (int i = 0; i < 3 * kVoiceSamples; ++i)
    ASSERT_EQ(out[first + i], voice[i % kVoiceSamples] / 2) << "sample " << i;  // looped, at half volume

  // Stopped: once the mixer has passed the current buffer, nothing more sounds.
  audio.Stop("Ramp");
  size_t after = capture.Size() + 2 * 256;
  ASSERT_TRUE(capture.WaitFor(after, 2 * kVoiceSamples));
  out = capture.Copy();
  for (size_t i = after; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "sample " << i << " after the stop";

  Mix_SetPostMix(nullptr, nullptr);
  backend.Close();
  EXPECT_FALSE(backend.IsOpen());
  EXPECT_EQ(audio.Backend(), nullptr);
}

TEST_F(SdlAudioBackendTest, AttachedToAnotherSceneItPlaysThatScenesVoices) {
  desktop::SdlAudioBackend::Options o;
  o.assetsDir = dir.string();
  desktop::SdlAudioBackend backend(audio, o);
  ASSERT_TRUE(backend.Open()) << backend.error();
  audio.Loop("Ramp");
  EXPECT_EQ(Mix_Playing(-1), 1);
  engine::Audio match;  // the ground's, say, with the crowd already on
  ASSERT_TRUE(match.LoadSoundTable(R"({"Crowd": {"loop": true, "file": "sounds/Ramp.wav"}})"));
  match.Loop("Crowd");
  backend.Attach(match);
  EXPECT_EQ(audio.Backend(), nullptr);
  EXPECT_EQ(match.Backend(), &backend);
  EXPECT_EQ(Mix_Playing(-1), 1);  // the crowd, not the menu's voice
  match.StopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
  backend.Attach(audio);  // back to the menus: their loop sounds again
  EXPECT_EQ(Mix_Playing(-1), 1);
  backend.Close();
  EXPECT_EQ(audio.Backend(), nullptr);
}

TEST_F(SdlAudioBackendTest, SoundsWithoutAReadableFileInsideTheAssetsPlayNothing) {
  desktop::SdlAudioBackend::Options o;
  o.assetsDir = dir.string();
  desktop::SdlAudioBackend backend(audio, o);
  ASSERT_TRUE(backend.Open()) << backend.error();
  engine::log::Capture log;
  audio.Play("Lost");
  audio.Play("Outside");
  EXPECT_EQ(Mix_Playing(-1), 0);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].find("cannot read"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[1].find("no file inside the assets"), std::string::npos) << log.Lines()[1];
  audio.Play("Lost");  // said once
  EXPECT_EQ(log.Lines().size(), 2u);
  // The engine's own bookkeeping goes on: the sounds count as playing for their lengths.
  EXPECT_TRUE(audio.IsPlaying("Lost"));
}

}  // namespace
