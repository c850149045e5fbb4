/*
 * Turns progress records between text and number lists, and merges the server's record with
 * changes not yet sent. Parsing starts from reset entries and overwrites the ones that read well,
 * so a result has the shape's entry and field counts whatever the text holds. The merges rely on
 * this when they index entries without checks.
 */
#include "game/economy/achievement_records.h"

#include <charconv>

#include "engine/log.h"

namespace crease {

const RecordShape kAchDetailsShape{15, 3, {1, 0, 0}};
const RecordShape kToUpdateAchShape{15, 3, {0, 0, 0}};
const RecordShape kKitDetailsShape{5, 1, {0}};
const RecordShape kToUpdateKitShape{5, 2, {0, 0}};

namespace {
// Empty parts are kept, so positions hold: "a||b" gives three parts, and an empty text gives one
// empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// An entry passes only as a whole: "3-4" fails for three fields, "5x" leaves unread characters,
// and a number too large for int is an error. After a false return, out may be partly filled.
bool ParseEntry(const std::string& text, int fields, std::vector<int>& out) {
  std::vector<std::string> parts = Split(text, '-');
  if (static_cast<int>(parts.size()) != fields) return false;
  out.clear();
  for (const std::string& part : parts) {
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || part.empty() || value < 0)
      return false;
    out.push_back(value);
  }
  return true;
}

std::string JoinEntry(const std::vector<int>& entry) {
  std::string text;
  for (size_t i = 0; i < entry.size(); ++i) {
    if (i) text += "-";
    text += std::to_string(entry[i]);
  }
  return text;
}
}  // namespace

std::string ResetText(const RecordShape& shape) {
  return JoinRecord(Record(shape.entries, shape.reset));
}

Record ParseRecord(const std::string& text, const RecordShape& shape, const std::string& what) {
  Record record(shape.entries, shape.reset);
  std::vector<std::string> parts = Split(text, '|');
  int bad = 0;
  for (int i = 0; i < shape.entries; ++i) {
    std::vector<int> entry;
    if (i < static_cast<int>(parts.size()) && ParseEntry(parts[i], shape.fields, entry))
      record[i] = entry;
    else
      ++bad;
  }
  if (bad > 0 || static_cast<int>(parts.size()) != shape.entries)
    engine::log::Warn(what + ": " + std::to_string(bad) + " of " +
                      std::to_string(shape.entries) +
                      " entries missing or malformed, read as reset entries");
  return record;
}

std::string JoinRecord(const Record& record) {
  std::string text;
  for (size_t i = 0; i < record.size(); ++i) {
    if (i) text += "|";
    text += JoinEntry(record[i]);
  }
  return text;
}

std::string AddAchievments(const std::string& server, const std::string& pending) {
  Record s = ParseRecord(server, kAchDetailsShape, "server achievements");
  Record p = ParseRecord(pending, kToUpdateAchShape, "pending achievements");
  Record merged(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // With no level-up pending, increments add to the server's count: 10 and 3 give 13. After a
    // level-up the count belongs to a new level, so the pending one replaces it: 2-20-18 with
    // 1-4-0 gives 3-4-0.
    if (p[i][0] == 0) merged[i] = {s[i][0], s[i][1] + p[i][1], s[i][2]};
    else merged[i] = {s[i][0] + p[i][0], p[i][1], p[i][2]};
  }
  return JoinRecord(merged);
}

std::string AddKitDetails(const std::string& server, const std::string& pending) {
  Record s = ParseRecord(server, kKitDetailsShape, "server kits");
  Record p = ParseRecord(pending, kToUpdateKitShape, "pending kits");
  Record merged(s.size());
  // Server count 12 with pending 3-0 gives 15; with 4-1 it gives 4, because a claim has restarted
  // the count.
  for (size_t i = 0; i < s.size(); ++i)
    merged[i] = {p[i][1] == 0 ? s[i][0] + p[i][0] : p[i][0]};
  return JoinRecord(merged);
}

}  // namespace crease
