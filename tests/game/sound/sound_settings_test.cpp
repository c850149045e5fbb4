// The sound settings: what the settings screen sets is stored at once, read back by the next
// start, and heard on the audio's channels; clicks on a scene's UI sound.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/ui/ui_root.h"
#include "game/persistence/load_player_prefs.h"
#include "game/sound/menu_sounds.h"
#include "game/sound/sound_settings.h"
#include "game/sound/sound_table.h"
#include "../persistence/progress_fixture.h"

using crease::CONTROLLER;
using engine::AudioChannel;

namespace {

// A failed load is reported but the audio is still returned, since a fatal ASSERT cannot be used
// in a function that returns a value.
engine::Audio LoadedAudio() {
  engine::Audio audio;
  std::string error;
  EXPECT_TRUE(crease::LoadGameSounds(audio, CREASE_DEFAULT_ASSETS_DIR, &error)) << error;
  return audio;
}

TEST_F(ProgressTest, VolumesSetAreStoredAndHeardAndComeBackOnTheNextStart) {
  crease::LoadPlayerPrefs::LoadSettings(crease::SceneKind::Preloader);  // a first start: 1|1|1|1|1
  engine::Audio audio = LoadedAudio();
  const int music = audio.Loop("MenuMusic");
  ASSERT_NE(music, 0);
  crease::SetMusicVolume(0.25f, &audio);
  crease::SetEffectsVolume(0.5f, &audio);
  // The third field is the music volume and the fourth the effects volume. No separate save is
  // called: the setters have already written the text.
  EXPECT_EQ(secure.GetString("Settings"), "1|1|0.25|0.5|1");
  EXPECT_FLOAT_EQ(audio.Volume(AudioChannel::Music), 0.25f);
  EXPECT_FLOAT_EQ(audio.Volume(AudioChannel::Sfx), 0.5f);
  EXPECT_FLOAT_EQ(audio.Volume(AudioChannel::Ambient), 0.5f);  // the crowd follows the effects
  // Switching off silences the channel but keeps the chosen volume: the stored text still says
  // 0.25, which is what switching on again brings back.
  crease::SetMusicOn(false, &audio);
  crease::SetCrowdOn(false, &audio);
  EXPECT_FLOAT_EQ(audio.Volume(AudioChannel::Music), 0.0f);
  EXPECT_FLOAT_EQ(audio.Volume(AudioChannel::Ambient), 0.0f);
  // The crowd shares the effects volume but has its own switch, so the other effects stay at 0.5.
  EXPECT_FLOAT_EQ(audio.Volume(AudioChannel::Sfx), 0.5f);
  EXPECT_EQ(secure.GetString("Settings"), "0|0|0.25|0.5|1");

  // The next start reads them back and plays at them.
  CONTROLLER::ResetToDefaults();
  // The statics were just reset, so the values checked below can only come from the stored text.
  crease::LoadPlayerPrefs::LoadSettings(crease::SceneKind::Preloader);
  engine::Audio next = LoadedAudio();
  crease::ApplySoundSettings(next);
  EXPECT_FLOAT_EQ(CONTROLLER::menuBgVolume, 0.25f);
  EXPECT_FLOAT_EQ(next.Volume(AudioChannel::Music), 0.0f);
  EXPECT_FLOAT_EQ(next.Volume(AudioChannel::Sfx), 0.5f);
  crease::SetMusicOn(true, &next);
  EXPECT_FLOAT_EQ(next.Volume(AudioChannel::Music), 0.25f);
}

TEST_F(ProgressTest, VolumesOutsideTheRangeAreClampedBeforeTheyAreStored) {
  struct Case { float in, stored; const char* text; };
  // NaN compares false with everything, so a plain minimum and maximum test could let it through;
  // it must end as 0. The first two fields are the on/off switches, which this test leaves alone.
  for (const Case c : {Case{1.7f, 1.0f, "0|0|1|1|1"}, Case{-0.3f, 0.0f, "0|0|0|0|1"},
                       Case{std::nanf(""), 0.0f, "0|0|0|0|1"}}) {
    // No audio is passed: the setters must store the value without one.
    crease::SetMusicVolume(c.in);
    crease::SetEffectsVolume(c.in);
    EXPECT_FLOAT_EQ(CONTROLLER::menuBgVolume, c.stored) << c.in;
    EXPECT_EQ(secure.GetString("Settings"), c.text) << c.in;
  }
}

TEST(MenuSounds, EveryPressTakenClicksAndARefusedOneDoesNot) {
  engine::Audio audio = LoadedAudio();
  engine::ui::UiRoot ui;
  int pressed = 0;
  ui.Add<engine::ui::Button>("Play").SetHandler([&] { ++pressed; });
  auto& locked = ui.Add<engine::ui::Button>("Locked");
  locked.SetHandler([&] { ++pressed; });
  locked.SetInteractable(false);
  ui.Add<engine::ui::Toggle>("Music");
  crease::AttachClickSound(ui, audio);
  EXPECT_TRUE(ui.Click("Play"));
  EXPECT_FALSE(ui.Click("Locked"));
  EXPECT_TRUE(ui.SetToggle("Music", true));
  EXPECT_EQ(pressed, 1);
  // One click for "Play" and one for the toggle. The locked button neither runs its handler nor
  // sounds.
  EXPECT_EQ(audio.Played(), (std::vector<std::string>{"Click", "Click"}));
  crease::StartMenuMusic(audio);
  crease::StartMenuMusic(audio);  // already looping: once
  EXPECT_EQ(audio.Played(AudioChannel::Music), (std::vector<std::string>{"MenuMusic"}));
  crease::StopMenuMusic(audio);
  EXPECT_FALSE(audio.IsPlaying("MenuMusic"));
}

TEST(SoundTable, AMissingOrBadTableIsReportedAndTheGamePlaysOnSilent) {
  engine::Audio audio;
  std::string error;
  EXPECT_FALSE(crease::LoadGameSounds(audio, "/nonexistent", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  // A start returns a handle other than 0, so 0 here means nothing was played, and without a
  // crash.
  EXPECT_EQ(audio.Play("Bat"), 0);
}

}  // namespace
