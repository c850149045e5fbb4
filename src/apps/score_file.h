#pragma once
// The file of ball reports `crease score` plays, read a line at a time: a line is never longer
// than kMaxLineBytes (a report is a short JSON object), so a file or a pipe without end costs
// no more memory than one line.
#include <istream>
#include <memory>
#include <string>

namespace apps {

class ScoreLines {
 public:
  static constexpr size_t kMaxLineBytes = 4096;

  explicit ScoreLines(std::istream& in) : in_(in) {}
  // The next line that is not blank, without its line end; false at the end of the input.
  // A line longer than the limit, or input that cannot be read, throws std::runtime_error
  // naming the line.
  bool Next(std::string& line);
  // The number (from 1) of the line Next returned last.
  long long number() const { return number_; }

 private:
  std::istream& in_;
  long long number_ = 0;
};

// Opens a score file for reading ("-" is standard input). A path that is missing, a folder,
// or cannot be read throws std::runtime_error naming it; nothing else is touched before.
std::unique_ptr<std::istream> OpenScoreFile(const std::string& path);

}  // namespace apps
