#pragma once
// The engine's voices heard through SDL2_mixer. The engine's Audio decides what sounds, on
// which channel and how loud; this backend only plays it: each voice on a mixer channel at
// its final volume (the channel's volume times the play's own), looping when the voice loops.
// A window plugs it into its platform's audio with one line:
//
//   desktop::SdlAudioBackend sound(platform.Sound());  sound.Open();
//
// and moves it with Attach when another scene's audio takes over (the menus', a match's).
//
// Without an audio device (none on the machine, or SDL's "dummy" driver in tests) Open says
// why and the game plays on in silence.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/audio.h"

struct Mix_Chunk;

namespace desktop {

class SdlAudioBackend : public engine::AudioBackend {
 public:
  struct Options {
    int frequency = 44100;
    int outputChannels = 2;   // 1 mono, 2 stereo
    int chunkSamples = 1024;  // samples per mixing callback
    std::string assetsDir;    // empty: the game's assets folder
  };
  static constexpr int kMixerChannels = 32;  // voices that can sound at once

  explicit SdlAudioBackend(engine::Audio& audio) : SdlAudioBackend(audio, Options()) {}
  SdlAudioBackend(engine::Audio& audio, Options options);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Opens the audio device (starting SDL's audio if it is not running) and attaches to the
  // engine's audio: the voices sounding now start. False, with error(), when it cannot.
  bool Open();
  // Detaches (the voices stop) and closes the device. Safe to call when not open.
  void Close();
  bool IsOpen() const { return open_; }
  // Plays another audio from now on: the voices of the one before stop, the new one's
  // voices sounding now start. While closed it only remembers which audio to play.
  void Attach(engine::Audio& audio);
  engine::Audio& attached() const { return *audio_; }
  const std::string& error() const { return error_; }
  // Voices asked for while open, and those the mixer took (a file read and a channel free).
  int64_t voicesAsked() const { return asked_; }
  int64_t voicesMixed() const { return mixed_; }

  // --- engine::AudioBackend ---
  void StartVoice(int voice, const std::string& name, const engine::SoundInfo& info, float volume) override;
  void StopVoice(int voice) override;
  void SetVoiceVolume(int voice, float volume) override;

 private:
  Mix_Chunk* Chunk(const std::string& name, const engine::SoundInfo& info);
  static void ChannelFinished(int channel);

  engine::Audio* audio_;
  Options options_;
  bool open_ = false, startedSdlAudio_ = false;
  std::string error_;
  int64_t asked_ = 0, mixed_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be read (said once)
  std::map<int, int> channelOf_;              // voice -> mixer channel
  // The voice each mixer channel plays, 0 when free; the mixer's thread frees them.
  std::array<std::atomic<int>, kMixerChannels> voiceOn_{};
};

}  // namespace desktop
