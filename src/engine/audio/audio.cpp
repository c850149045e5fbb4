/*
 * Keeps the list of sounding voices and a history of starts and stops, and passes changes on to a
 * backend when one is set; without one the bookkeeping runs just the same. Sounds are defined
 * first, by code or from a JSON table, and the three ways of playing share Start. Advance supplies
 * the clock that stamps voices and history entries and ends voices whose length has passed. The
 * volume a backend hears is the voice's own volume times that of its channel.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {
namespace {
// NaN needs its own case because clamp's comparisons are all false for it and would let it
// through.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

std::string_view AudioChannelName(AudioChannel channel) {
  switch (channel) {
    case AudioChannel::Music: return "music";
    case AudioChannel::Sfx: return "sfx";
    case AudioChannel::Ambient: return "ambient";
  }
  return "sfx";
}

void Audio::DefineSound(const std::string& name, SoundInfo info) {
  // Negative and NaN lengths become 0, so a voice of that sound that does not loop ends at the
  // next Advance unless the clock has gone back.
  if (!(info.length_seconds > 0)) info.length_seconds = 0;
  sounds_[name] = info;
}

bool Audio::LoadSoundTable(std::string_view json_text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "sound table: " + why;
    log::Warn("sound table: " + why);
    return false;
  };
  // With exceptions off, bad syntax comes back as a discarded value, tested on the next line.
  nlohmann::json doc = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("expected an object of sounds");
  // Entries collect here and reach sounds_ only after the whole table has passed, so a failed load
  // changes no sound. A good load replaces sounds of the same name and keeps the others.
  std::map<std::string, SoundInfo> read;
  for (auto& [name, v] : doc.items()) {
    if (!v.is_object()) return fail("\"" + name + "\" is not an object");
    SoundInfo info;
    if (v.contains("channel")) {
      if (!v["channel"].is_string()) return fail("\"" + name + "\": channel is not a text");
      std::string ch = v["channel"].get<std::string>();
      if (ch == "music") info.channel = AudioChannel::Music;
      else if (ch == "sfx") info.channel = AudioChannel::Sfx;
      else if (ch == "ambient") info.channel = AudioChannel::Ambient;
      else return fail("\"" + name + "\": unknown channel \"" + ch + "\"");
    }
    if (v.contains("loop")) {
      if (!v["loop"].is_boolean()) return fail("\"" + name + "\": loop is not true or false");
      info.loop = v["loop"].get<bool>();
    }
    if (v.contains("length")) {
      if (!v["length"].is_number() || !(v["length"].get<double>() >= 0))
        return fail("\"" + name + "\": length is not a number of seconds");
      info.length_seconds = v["length"].get<double>();
    }
    if (v.contains("file")) {
      if (!v["file"].is_string()) return fail("\"" + name + "\": file is not a text");
      info.file = v["file"].get<std::string>();
    }
    read[name] = info;
  }
  for (auto& [name, info] : read) sounds_[name] = info;
  if (error) error->clear();
  return true;
}

// Moves the sounding voices over under their existing ids. The old backend is still called to stop
// them, so it must be alive at this point. The new one is not told how long a voice has been
// running, while Advance goes on counting from the original start.
void Audio::SetBackend(AudioBackend* backend) {
  if (backend == backend_) return;
  if (backend_)
    for (const Voice& v : voices_) backend_->StopVoice(v.id);
  backend_ = backend;
  if (backend_)
    for (const Voice& v : voices_) backend_->StartVoice(v.id, v.name, v.info, v.own_volume * Volume(v.info.channel));
}

void Audio::Record(AudioRecord::Kind kind, const std::string& name, AudioChannel ch, float volume,
                   bool known) {
  history_.push_back({kind, name, ch, frame_, time_, volume, known});
}

void Audio::Advance(int64_t frame, double seconds) {
  frame_ = frame;
  time_ = seconds;
  // Runs backwards so that erasing a voice does not shift those still to be visited. A voice of
  // length 2 started at time 10 goes once the clock reaches 12; this natural end adds no Stop
  // entry to the history.
  for (size_t i = voices_.size(); i-- > 0;) {
    const Voice& v = voices_[i];
    if (!v.loop && time_ >= v.started + v.info.length_seconds) {
      if (backend_) backend_->StopVoice(v.id);
      voices_.erase(voices_.begin() + static_cast<long>(i));
    }
  }
}

// Returns the id of the voice, or 0 for an unknown name. With single set, earlier single voices of
// that name give way to the new one; voices from PlayOneShot are left alone and may overlap.
int Audio::Start(AudioRecord::Kind kind, const std::string& name, float volume, bool single) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) {
    // The warning appears once per name, but each failed attempt is still recorded, marked as not
    // known.
    if (warned_.insert(name).second) log::Warn("audio: no sound named \"" + name + "\"");
    Record(kind, name, AudioChannel::Sfx, 0, false);
    return 0;
  }
  const SoundInfo& info = it->second;
  float own = Clamp01(volume);
  if (single) {
    for (size_t i = voices_.size(); i-- > 0;) {
      if (voices_[i].single && voices_[i].name == name) {
        // Repeating Loop on a voice that already loops keeps it running: no restart, no new
        // history entry, and the new volume is ignored. Play on the same voice does restart it.
        if (kind == AudioRecord::Kind::Loop && voices_[i].loop) return voices_[i].id;
        StopVoiceAt(i);
      }
    }
  }
  // Loop always loops, a one-shot never does, Play follows the table.
  bool loops = kind == AudioRecord::Kind::Loop || (kind == AudioRecord::Kind::Play && info.loop);
  SoundInfo played = info;
  played.loop = loops;  // what the backend is told: this voice's own looping
  Voice v{next_voice_++, name, played, own, time_, loops, single};
  // An own volume of 0.5 on a channel at 0.8 gives 0.4, which goes to both the backend and the
  // history.
  float final_volume = own * Volume(info.channel);
  voices_.push_back(v);
  if (backend_) backend_->StartVoice(v.id, name, played, final_volume);
  Record(kind, name, info.channel, final_volume, true);
  return v.id;
}

int Audio::Play(const std::string& name, float volume) {
  return Start(AudioRecord::Kind::Play, name, volume, true);
}
int Audio::PlayOneShot(const std::string& name, float volume) {
  return Start(AudioRecord::Kind::OneShot, name, volume, false);
}
int Audio::Loop(const std::string& name, float volume) {
  return Start(AudioRecord::Kind::Loop, name, volume, true);
}

void Audio::StopVoiceAt(size_t index) {
  if (backend_) backend_->StopVoice(voices_[index].id);
  voices_.erase(voices_.begin() + static_cast<long>(index));
}

// Ends all voices of that name, overlapping one-shots included, but writes a single Stop entry,
// and none when nothing was sounding.
void Audio::Stop(const std::string& name) {
  bool any = false;
  AudioChannel ch = AudioChannel::Sfx;
  for (size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].name == name) {
      ch = voices_[i].info.channel;
      StopVoiceAt(i);
      any = true;
    }
  }
  if (any) Record(AudioRecord::Kind::Stop, name, ch, 0, true);
}

void Audio::StopChannel(AudioChannel channel) {
  for (size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].info.channel == channel) {
      // Copied because StopVoiceAt erases the voice that holds the name. Unlike Stop, this records
      // one entry per voice.
      std::string name = voices_[i].name;
      StopVoiceAt(i);
      Record(AudioRecord::Kind::Stop, name, channel, 0, true);
    }
  }
}

void Audio::StopAll() {
  // Relies on the channel values running from 0 to kAudioChannelCount - 1 without gaps.
  for (int c = 0; c < kAudioChannelCount; ++c) StopChannel(static_cast<AudioChannel>(c));
}

bool Audio::IsPlaying(const std::string& name) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.name == name; });
}

int Audio::PlayingCount(AudioChannel channel) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [&](const Voice& v) { return v.info.channel == channel; }));
}

void Audio::SetVolume(AudioChannel channel, float volume) {
  volume_[static_cast<int>(channel)] = Clamp01(volume);
  if (!backend_) return;
  // Each voice's own volume stays untouched, so a channel can go to 0 and back without losing the
  // balance between its voices.
  for (const Voice& v : voices_)
    if (v.info.channel == channel) backend_->SetVoiceVolume(v.id, v.own_volume * Volume(channel));
}

// Lists starts in the order they happened, repeats included. Stops and unknown names are left out,
// and so are Loop calls that found their voice already looping, since those record nothing.
std::vector<std::string> Audio::Played(std::optional<AudioChannel> channel) const {
  std::vector<std::string> names;
  for (const auto& r : history_)
    if (r.kind != AudioRecord::Kind::Stop && r.known && (!channel || r.channel == *channel))
      names.push_back(r.name);
  return names;
}

}  // namespace engine
