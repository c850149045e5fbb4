/*
 * Reads ball reports one line at a time from a file or from standard input. OpenScoreFile proves
 * that the path can be read before it hands over a stream, and ScoreLines::Next then pulls single
 * bytes from it, skipping blank lines but still counting them. Both report trouble by throwing, so
 * a false from Next means a plain end of input.
 */
#include "apps/score_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace apps {
namespace {

bool Blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

bool ScoreLines::Next(std::string& line) {
  for (;;) {
    line.clear();
    ++number_;
    bool any = false;
    for (;;) {
      const int c = in_.get();
      if (c == std::char_traits<char>::eof()) break;
      any = true;
      if (c == '\n') break;
      // Checked before the byte is added, so a line of exactly 4096 bytes passes and the next byte
      // throws. A carriage return counts towards the limit.
      if (line.size() >= kMaxLineBytes)
        throw std::runtime_error("line " + std::to_string(number_) + ": longer than " +
                                 std::to_string(kMaxLineBytes) + " bytes, not a ball report");
      line.push_back(static_cast<char>(c));
    }
    if (in_.bad()) throw std::runtime_error("line " + std::to_string(number_) + ": the input cannot be read");
    // A last line without a newline has read some bytes and is still returned; only a round that
    // read nothing is the end.
    if (!any) return false;
    if (!Blank(line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
  }
}

std::unique_ptr<std::istream> OpenScoreFile(const std::string& path) {
  if (path == "-") return std::make_unique<std::istream>(std::cin.rdbuf());
  struct stat st{};
  if (stat(path.c_str(), &st) != 0)
    throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw std::runtime_error("cannot read " + path + ": it is a folder, not a file of ball reports");
  auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  // A path that opens but cannot be read (a folder on some systems, a device) fails here.
  in->peek();
  if (in->bad()) throw std::runtime_error("cannot read " + path);
  // Only the fail bit is dropped. An empty file keeps its end-of-file bit, so the first Next
  // returns false.
  in->clear(in->rdstate() & ~std::ios::failbit);
  return in;
}

}  // namespace apps
