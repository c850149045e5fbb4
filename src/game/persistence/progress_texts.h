#pragma once
// The composite progress values kept as texts: the settings line and the knockout tournament
// line. Readers apply what they can and log what they cannot; a
// damaged text never stops the load.
#include <string>
#include <string_view>
#include <vector>

namespace crease {

// "Settings": bgMusicVal|ambientVal|menuBgVolume|sfxVolume|tutorialToggle.
std::string SettingsText();
// Applies the fields in order. A short text stops where it ends; a field that is not a number
// leaves its global field as it was (logged) and the fields after it are still read.
void ApplySettingsText(const std::string& text);

// "tour": stage&myTeam&oversIndex&matchIndex&fixtures&quarterFinals&semiFinals&final.
// Applies the integer fields present, the two stage lists when present and, only when all
// eight fields exist, the final list and tournamentStr.
void ApplyTournamentText(const std::string& text);

// Field parsers of the composite texts: decimal text, surrounding blanks allowed.
bool ParseIntField(std::string_view text, int& out);
bool ParseFloatField(std::string_view text, float& out);
// The shortest decimal text that reads back as the same float ("1", "0.5").
std::string FormatFloat(float value);
std::vector<std::string> SplitText(const std::string& text, char separator);

}  // namespace crease
