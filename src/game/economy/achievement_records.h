#pragma once
// The text records through which achievement and kit progress is kept for the game server:
// entries joined by "|", the numbers of an entry joined by "-".
//   "achDetails"          15 × level-count-claimedAt        reset entry "1-0-0"
//   "toUpdateAchDetails"  15 × levelUps-increments-claimedAt (changes not yet sent) "0-0-0"
//   "kitDetails"           5 × count                         "0"
//   "toUpdateKitDetails"   5 × n-r (r 1: n is an absolute count after a claim) "0-0"
#include <string>
#include <vector>

namespace crease {

struct RecordShape {
  int entries;  // 15 or 5
  int fields;   // numbers per entry
  std::vector<int> reset;
};
extern const RecordShape kAchDetailsShape;
extern const RecordShape kToUpdateAchShape;
extern const RecordShape kKitDetailsShape;
extern const RecordShape kToUpdateKitShape;

using Record = std::vector<std::vector<int>>;

// The reset text of a record ("1-0-0|1-0-0|…").
std::string ResetText(const RecordShape& shape);
// Reads a record; an entry that is missing or not well formed takes the reset entry, and
// entries beyond the count are ignored. `what` names the record in the log.
Record ParseRecord(const std::string& text, const RecordShape& shape, const std::string& what);
std::string JoinRecord(const Record& record);

// Merges the server's record with the changes not yet sent.
std::string AddAchievments(const std::string& server, const std::string& pending);
std::string AddKitDetails(const std::string& server, const std::string& pending);

}  // namespace crease
