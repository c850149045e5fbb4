#pragma once
// Named sounds on three channels (music, effects, ambient crowd). The sound table says which
// channel a name plays on, whether it loops and how long it lasts. All bookkeeping happens
// here, so the headless game and the window behave alike; a backend, when there is one,
// only turns the voices into sound. Every request is kept in a history with the frame and
// time it was made at, so tests can assert what was played. A name missing from the table
// is logged (once per name) and plays nothing.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioChannel { Music, Sfx, Ambient };
inline constexpr int kAudioChannelCount = 3;

std::string_view AudioChannelName(AudioChannel channel);  // "music", "sfx", "ambient"

struct SoundInfo {
  AudioChannel channel = AudioChannel::Sfx;
  bool loop = false;
  double length_seconds = 1.0;  // a sound that does not loop stops by itself after this
  std::string file;             // the sound's file under the assets folder, for a backend
};

// What a backend does with voices; volumes are final (channel volume x the play's own).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void StartVoice(int voice, const std::string& name, const SoundInfo& info, float volume) = 0;
  virtual void StopVoice(int voice) = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;
};

struct AudioRecord {
  enum class Kind { Play, OneShot, Loop, Stop };
  Kind kind = Kind::Play;
  std::string name;
  AudioChannel channel = AudioChannel::Sfx;  // Sfx for an unknown name
  int64_t frame = 0;
  double time = 0;
  float volume = 0;    // the volume it started at; 0 for stops
  bool known = true;   // false: the name is not in the sound table, nothing played
};

class Audio {
 public:
  explicit Audio(AudioBackend* backend = nullptr) : backend_(backend) {}

  // Plugs a backend in (null: none). The voices sounding now move to it, so a crowd loop
  // started before the window opened is heard; the old backend stops them.
  void SetBackend(AudioBackend* backend);
  AudioBackend* Backend() const { return backend_; }

  void DefineSound(const std::string& name, SoundInfo info);
  // A JSON object of sounds:
  //   {"Cheer": {"channel": "sfx", "loop": false, "length": 2.5, "file": "sounds/Cheer.wav"}, ...}.
  // Every field may be left out (sfx, no loop, 1 s, no file). On an error nothing is added.
  bool LoadSoundTable(std::string_view json_text, std::string* error = nullptr);
  bool HasSound(const std::string& name) const { return sounds_.count(name) > 0; }

  // Where the frame loop is; sounds that do not loop end once their length has passed.
  void Advance(int64_t frame, double seconds);

  // Plays the named sound as its one source: a second Play while it sounds starts it again.
  // Returns the voice, or 0 when nothing plays.
  int Play(const std::string& name, float volume = 1.0f);
  // Plays it over whatever already sounds, even the same name.
  int PlayOneShot(const std::string& name, float volume = 1.0f);
  // Plays it as a loop until stopped; does nothing while it is already looping.
  int Loop(const std::string& name, float volume = 1.0f);
  void Stop(const std::string& name);
  void StopChannel(AudioChannel channel);
  void StopAll();

  bool IsPlaying(const std::string& name) const;
  int PlayingCount(AudioChannel channel) const;

  // Channel volume in [0, 1]; applies to voices already sounding.
  void SetVolume(AudioChannel channel, float volume);
  float Volume(AudioChannel channel) const { return volume_[static_cast<int>(channel)]; }

  // The sounds of the table, by name.
  const std::map<std::string, SoundInfo>& Sounds() const { return sounds_; }

  const std::vector<AudioRecord>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }
  // Names of the sounds started (not stops), in order; only those of one channel if given.
  std::vector<std::string> Played(std::optional<AudioChannel> channel = std::nullopt) const;

 private:
  struct Voice {
    int id;
    std::string name;
    SoundInfo info;
    float own_volume;
    double started;
    bool loop;
    bool single;  // started by Play/Loop: the name's one source
  };
  int Start(AudioRecord::Kind kind, const std::string& name, float volume, bool single);
  void StopVoiceAt(size_t index);
  void Record(AudioRecord::Kind kind, const std::string& name, AudioChannel ch, float volume, bool known);

  AudioBackend* backend_;
  std::map<std::string, SoundInfo> sounds_;
  std::set<std::string> warned_;
  std::vector<Voice> voices_;
  std::vector<AudioRecord> history_;
  float volume_[kAudioChannelCount] = {1.0f, 1.0f, 1.0f};
  int next_voice_ = 1;
  int64_t frame_ = 0;
  double time_ = 0;
};

}  // namespace engine
