/*
 * Plays the engine's voices on SDL_mixer channels. Open prepares the device and attaches to the
 * engine's audio, which then drives StartVoice, SetVoiceVolume and StopVoice. Two tables link the
 * sides: channelOf_ leads from a voice to its channel and voiceOn_ from a channel back to its
 * voice. A finished channel clears only voiceOn_, so an entry in channelOf_ can be out of date and
 * counts only while voiceOn_ agrees.
 */
#include "desktop/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.h"
#include "engine/paths.h"

namespace desktop {
namespace {
// The one backend the mixer's channel-finished call reaches (SDL_mixer has one device).
std::atomic<SdlAudioBackend*> g_open{nullptr};

int MixerVolume(float volume) {
  // The negated test also turns NaN into silence. Volumes above 1 are capped, and 0.5 gives 64 of
  // the mixer's 128.
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// A sound's file stays inside the assets folder.
bool SafeRelativePath(const std::string& file) {
  const std::filesystem::path p(file);
  if (file.empty() || p.is_absolute()) return false;
  return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}
}  // namespace

SdlAudioBackend::SdlAudioBackend(engine::Audio& audio, Options options)
    : audio_(&audio), options_(std::move(options)) {
  if (options_.assetsDir.empty()) options_.assetsDir = engine::paths::AssetsDir();
}

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open() {
  if (open_) return true;
  if (g_open.load()) {
    error_ = "another sound output is open";
    return false;
  }
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error_ = std::string("no audio: ") + SDL_GetError();
      engine::log::Warn(error_);
      return false;
    }
    startedSdlAudio_ = true;
  }
  if (Mix_OpenAudioDevice(options_.frequency, AUDIO_S16SYS, options_.outputChannels, options_.chunkSamples,
                          nullptr, 0) != 0) {
    error_ = std::string("no audio device: ") + Mix_GetError();
    engine::log::Warn(error_);
    // SDL's audio is shut down only if this object started it; another part of the program may be
    // using it.
    if (startedSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSdlAudio_ = false;
    return false;
  }
  Mix_AllocateChannels(kMixerChannels);
  for (auto& v : voiceOn_) v = 0;
  g_open = this;
  Mix_ChannelFinished(&SdlAudioBackend::ChannelFinished);
  open_ = true;
  error_.clear();
  // Attaching comes last because it starts the voices already sounding, and StartVoice ignores
  // calls until open_ is set.
  audio_->SetBackend(this);
  return true;
}

void SdlAudioBackend::Attach(engine::Audio& audio) {
  if (&audio == audio_) return;
  if (open_ && audio_->Backend() == this) audio_->SetBackend(nullptr);
  audio_ = &audio;
  if (open_) audio_->SetBackend(this);
}

// Detaching comes first, while the device can still stop voices. The channels are halted before
// their chunks are freed, since a playing channel reads the chunk's memory, and the chunks go
// before the device closes.
void SdlAudioBackend::Close() {
  if (!open_) return;
  if (audio_->Backend() == this) audio_->SetBackend(nullptr);
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  g_open = nullptr;
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  chunks_.clear();
  channelOf_.clear();
  Mix_CloseAudio();
  if (startedSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  startedSdlAudio_ = false;
  open_ = false;
}

// Runs on the mixer's thread as well as inside a halt, so it touches only the atomics and leaves
// the channelOf_ map alone.
void SdlAudioBackend::ChannelFinished(int channel) {
  SdlAudioBackend* self = g_open.load();
  if (self && channel >= 0 && channel < kMixerChannels) self->voiceOn_[channel] = 0;
}

// A failed load is stored as null too, so a bad sound is warned about once and not read from disk
// again at each play. The cache goes by name: a later call with the same name and another file
// gets the first chunk.
Mix_Chunk* SdlAudioBackend::Chunk(const std::string& name, const engine::SoundInfo& info) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (!SafeRelativePath(info.file)) {
    engine::log::Warn("sound \"" + name + "\": no file inside the assets (\"" + info.file + "\")");
  } else {
    const std::string path = options_.assetsDir + "/" + info.file;
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) engine::log::Warn("sound \"" + name + "\": cannot read " + path + ": " + Mix_GetError());
  }
  chunks_[name] = chunk;
  return chunk;
}

void SdlAudioBackend::StartVoice(int voice, const std::string& name, const engine::SoundInfo& info, float volume) {
  if (!open_) return;
  ++asked_;
  Mix_Chunk* chunk = Chunk(name, info);
  if (!chunk) return;
  // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
  // once.
  const int channel = Mix_PlayChannel(-1, chunk, info.loop ? -1 : 0);
  if (channel < 0 || channel >= kMixerChannels) return;  // every channel busy: this one is not heard
  Mix_Volume(channel, MixerVolume(volume));
  voiceOn_[channel] = voice;
  channelOf_[voice] = channel;
  ++mixed_;
}

void SdlAudioBackend::StopVoice(int voice) {
  auto it = channelOf_.find(voice);
  if (it == channelOf_.end()) return;
  const int channel = it->second;
  channelOf_.erase(it);
  // The channel may have finished this voice and taken another since.
  if (open_ && voiceOn_[channel] == voice) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVoiceVolume(int voice, float volume) {
  auto it = channelOf_.find(voice);
  if (it == channelOf_.end() || !open_) return;
  // A voice whose channel has moved on must not change the volume of the newer sound there.
  if (voiceOn_[it->second] == voice) Mix_Volume(it->second, MixerVolume(volume));
}

}  // namespace desktop
