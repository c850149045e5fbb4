// The composite progress texts: settings, the knockout tournament line and the stored team
// list, including damaged texts that must be read as far as they go.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/core/team_xml.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_texts.h"
#include "game/persistence/save_player_prefs.h"
#include "progress_fixture.h"

using crease::CONTROLLER;

namespace {

TEST_F(ProgressTest, SettingsAreReadAsFarAsTheyGo) {
  // The numbers in a row are the values expected after the load. 7 appears in none of the texts,
  // so it marks a field that was left alone. Blanks around a number and exponents are accepted, so
  // 1E-1 gives 0.1. nan, inf and 99999999999, which does not fit in an int, are refused one by one
  // while the good fields beside them are still read.
  struct Case {
    const char* text;
    int music, ambient;
    float menu, sfx;
    int tutorial;
    bool error;
  } cases[] = {
      {"0|1|0.5|0.25|0", 0, 1, 0.5f, 0.25f, 0, false},
      {" 1 | 0 |1|1E-1|1", 1, 0, 1, 0.1f, 1, false},
      {"0|0", 0, 0, 7, 7, 7, true},                 // short: the rest keeps its values
      {"x|0|abc|0.3|1", 7, 0, 7, 0.3f, 1, true},    // bad numbers keep theirs, the rest is read
      {"", 7, 7, 7, 7, 7, true},
      {"1|1|nan|inf|99999999999", 1, 1, 7, 7, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Set anew for each row, since the fields are static and would keep what the row before had
    // loaded.
    CONTROLLER::bgMusicVal = CONTROLLER::ambientVal = CONTROLLER::tutorialToggle = 7;
    CONTROLLER::menuBgVolume = CONTROLLER::sfxVolume = 7;
    secure.SetString("Settings", c.text);
    // A new capture for each row, so an error logged by an earlier row cannot count for this one.
    engine::log::Capture log;
    crease::LoadPlayerPrefs::LoadSettings(crease::SceneKind::MainMenu);
    EXPECT_EQ(CONTROLLER::bgMusicVal, c.music);
    EXPECT_EQ(CONTROLLER::ambientVal, c.ambient);
    EXPECT_FLOAT_EQ(CONTROLLER::menuBgVolume, c.menu);
    EXPECT_FLOAT_EQ(CONTROLLER::sfxVolume, c.sfx);
    EXPECT_EQ(CONTROLLER::tutorialToggle, c.tutorial);
    EXPECT_EQ(log.Contains("error: stored settings"), c.error);
    EXPECT_EQ(secure.GetString("Settings"), c.text);  // a damaged text is never replaced
  }
}

// Writes the settings and reads them back. The floats are written with as few digits as they need,
// 0.3 and not 0.300000012, yet must return to the very same value, so the last checks use
// EXPECT_EQ and not EXPECT_FLOAT_EQ.
TEST_F(ProgressTest, SettingsTextReadsBackExactly) {
  CONTROLLER::bgMusicVal = 0;
  CONTROLLER::ambientVal = 1;
  CONTROLLER::menuBgVolume = 0.3f;
  CONTROLLER::sfxVolume = 0.123456f;
  CONTROLLER::tutorialToggle = 0;
  crease::SavePlayerPrefs::SetSettingsList();
  EXPECT_EQ(secure.GetString("Settings"), "0|1|0.3|0.123456|0");
  // Wipes the values just saved, so that what is compared below can only come from the store.
  CONTROLLER::ResetToDefaults();
  crease::LoadPlayerPrefs::LoadSettings(crease::SceneKind::Preloader);
  EXPECT_EQ(CONTROLLER::menuBgVolume, 0.3f);
  EXPECT_EQ(CONTROLLER::sfxVolume, 0.123456f);
}

TEST_F(ProgressTest, TheStoredTournamentIsReadAsFarAsItGoes) {
  // The text is split at &: stage, team, overs, match, fixtures, then the quarter, semi and final
  // lists. -1 and "-" mark what was not read. tournamentStr is set only when all three lists are
  // present, though they may be empty, and it is rebuilt from the numbers as read: in "x&6& 1
  // &2.5&fx&q&s&f" the x and the 2.5 are refused, which gives "-1&6&1&-1&fx".
  struct Case {
    const char* text;
    int stage, team, overs, match;
    const char *quarter, *semi, *final, *str;
  } cases[] = {
      {"2&5&3&9&1-2-A|3-4-B&q1|q2&s1&f1", 2, 5, 3, 9, "q1|q2", "s1", "f1", "2&5&3&9&1-2-A|3-4-B"},
      {"1&4&2&0&fx&&&", 1, 4, 2, 0, "", "", "", "1&4&2&0&fx"},
      {"3&6", 3, 6, -1, -1, "-", "-", "-", "-"},
      {"3&6&1&2&fx&q", 3, 6, 1, 2, "q", "-", "-", "-"},
      {"3&6&1&2&fx&q&s", 3, 6, 1, 2, "q", "s", "-", "-"},
      {"x&6& 1 &2.5&fx&q&s&f", -1, 6, 1, -1, "q", "s", "f", "-1&6&1&-1&fx"},
      {"", -1, -1, -1, -1, "-", "-", "-", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Puts the markers back before each row, so a field that the text does not reach can be told
    // from one it set.
    CONTROLLER::TournamentStage = CONTROLLER::myTeamIndex = -1;
    CONTROLLER::oversSelectedIndex = CONTROLLER::matchIndex = -1;
    CONTROLLER::quaterFinalList = CONTROLLER::semiFinalList = CONTROLLER::finalList = "-";
    CONTROLLER::tournamentStr = "-";
    secure.SetString("tour", c.text);
    crease::LoadPlayerPrefs::GetTournamentDetails();
    EXPECT_EQ(CONTROLLER::TournamentStage, c.stage);
    EXPECT_EQ(CONTROLLER::myTeamIndex, c.team);
    EXPECT_EQ(CONTROLLER::oversSelectedIndex, c.overs);
    EXPECT_EQ(CONTROLLER::matchIndex, c.match);
    EXPECT_EQ(CONTROLLER::quaterFinalList, c.quarter);
    EXPECT_EQ(CONTROLLER::semiFinalList, c.semi);
    EXPECT_EQ(CONTROLLER::finalList, c.final);
    EXPECT_EQ(CONTROLLER::tournamentStr, c.str);
  }
}

crease::PlayerInfo Player(const char* name, const char* bat, const char* bowl, const char* style,
                          const char* kind, int order) {
  crease::PlayerInfo p;
  p.PlayerName = name;
  p.BatsmanList.BattingHand = bat;
  p.BowlerList.BowlingHand = bowl;
  p.BowlerList.Style = style;
  p.BowlerList.bowlingRank = kind;
  p.BowlerList.bowlingOrder = order;
  // 88 occurs nowhere else in the two teams, so a search for it in the stored text shows whether
  // live figures slipped in.
  p.BatsmanList.RunsScored = 88;  // live figures are not stored
  return p;
}

TEST_F(ProgressTest, TheTeamListIsStoredUnderTheModesKeyAndReadsBack) {
  crease::TeamInfo a;
  a.teamName = "Harbour Gulls";
  a.abbrevation = "HG";
  a.rank = "4";
  // The indices count from 0: the second player keeps wicket and the third is captain. The other
  // team leaves both at their defaults.
  a.KeeperIndex = 1;
  a.CaptainIndex = 2;
  a.PlayerList = {Player("Ravi Tendle", "R", "R", "Right-arm fast", "0", 1),
                  Player("Omar Kessel", "L", "", "", "", 0),
                  Player("Jai Pellow", "R", "L", "Slow left-arm", "2", 2)};
  crease::TeamInfo b;
  b.teamName = "Inland Owls";
  b.abbrevation = "IO";
  b.rank = "9";
  b.PlayerList = {Player("Teo Vance", "L", "R", "Off-break", "1", 3)};
  CONTROLLER::TeamList = {a, b};
  CONTROLLER::PlayModeSelected = 2;
  // Together with mode 2 this edition selects the key teamlistPak.
  CONTROLLER::tournamentType = "PAK";
  crease::SavePlayerPrefs::SetTeamList();
  // Comparing the whole list of keys also proves that nothing else was written to the secure
  // store.
  EXPECT_EQ(secure.Keys(), std::vector<std::string>{"teamlistPak"});
  auto text = secure.GetString("teamlistPak");
  ASSERT_TRUE(text);
  // rfind with position 0 can match only at the very start, so this is a test of the prefix.
  EXPECT_EQ(text->rfind("<cricket><schedule><League><team name=\"Harbour Gulls\"", 0), 0u);
  const std::string closing = "</PlayerDetails></team></cricket></schedule></League>";
  EXPECT_EQ(text->substr(text->size() - closing.size()), closing);
  EXPECT_EQ(text->find('\n'), std::string::npos);
  EXPECT_EQ(text->find("88"), std::string::npos);

  auto read = crease::ReadSquadText(*text);
  ASSERT_TRUE(read.ok()) << read.error;
  ASSERT_EQ(read.teams.size(), CONTROLLER::TeamList.size());
  for (size_t t = 0; t < read.teams.size(); ++t) {
    const crease::TeamInfo& saved = CONTROLLER::TeamList[t];
    const crease::TeamInfo& back = read.teams[t].team;
    EXPECT_EQ(back.teamName, saved.teamName);
    EXPECT_EQ(back.abbrevation, saved.abbrevation);
    EXPECT_EQ(back.rank, saved.rank);
    // The reader may find no keeper or captain; that counts as 0 here, the same as a team that
    // never set one.
    EXPECT_EQ(read.teams[t].keeperIndex.value_or(0), saved.KeeperIndex);
    EXPECT_EQ(read.teams[t].captainIndex.value_or(0), saved.CaptainIndex);
    ASSERT_EQ(back.PlayerList.size(), saved.PlayerList.size());
    for (size_t i = 0; i < saved.PlayerList.size(); ++i) {
      const crease::PlayerInfo& p = saved.PlayerList[i];
      const crease::PlayerInfo& q = back.PlayerList[i];
      EXPECT_EQ(q.PlayerName, p.PlayerName);
      EXPECT_EQ(q.BatsmanList.BattingHand, p.BatsmanList.BattingHand);
      EXPECT_EQ(q.BowlerList.BowlingHand, p.BowlerList.BowlingHand);
      EXPECT_EQ(q.BowlerList.Style, p.BowlerList.Style);
      EXPECT_EQ(q.BowlerList.bowlingRank, p.BowlerList.bowlingRank);
      EXPECT_EQ(q.BowlerList.bowlingOrder, p.BowlerList.bowlingOrder);
      // The saved players were never flagged. The flags come from the team's indices on reading,
      // so in the first team player 1 alone is keeper and player 2 alone is captain.
      EXPECT_EQ(q.isKeeper, static_cast<int>(i) == saved.KeeperIndex);
      EXPECT_EQ(q.isCaptain, static_cast<int>(i) == saved.CaptainIndex);
    }
  }
}

TEST_F(ProgressTest, ALeagueEditionWithoutAKeyStoresNoTeamList) {
  // Three teams are there to be saved, so the empty stores below are due to the edition and not to
  // an empty list.
  CONTROLLER::TeamList.resize(3);
  CONTROLLER::PlayModeSelected = 2;
  // The edition is matched by its short form: "PAK" has a key, the full word does not, and then
  // nothing is written to either store.
  CONTROLLER::tournamentType = "Pakistan";
  crease::SavePlayerPrefs::SetTeamList();
  EXPECT_TRUE(secure.Keys().empty());
  EXPECT_TRUE(plain.Keys().empty());
}

}  // namespace
