#pragma once
// Small text helpers shared by the match screens. Texts are UTF-8; "characters" are code
// points, so a cut never splits a letter.
#include <string>
#include <string_view>
#include <vector>

namespace crease {

// Upper case of the ASCII letters; every other byte is kept as it is.
std::string UpperCase(std::string_view text);
// The first `count` characters of the text (all of it when shorter).
std::string FirstChars(std::string_view text, size_t count);
// Completed overs, "." and the balls of the unfinished over: 23 balls give "3.5".
std::string OversText(int balls);
// A team's flag among the flag pictures: the last whose name in capitals is the team's
// abbreviation; nullptr when there is none.
const std::string* FlagPictureOf(const std::vector<std::string>& pictures,
                                 std::string_view abbreviation);

}  // namespace crease
