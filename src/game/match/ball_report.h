#pragma once
// One line of a ball-report file: a ball as the ground reports it to the match model, with the
// ground's over-step and wide flags, read from a JSON object. Fields that name the striker,
// the bowler and the dismissed batsman default to the players at the crease. (The ground's
// own report is `BallReport` in ground/delivery/ball_report.h.)
#include <optional>
#include <string>

namespace crease {

struct BallReportLine {
  int validBall = 1;
  int canCountBall = 1;
  int runsScored = 0;
  int extraRun = 0;
  int batsmanID = -1;   // -1: the striker
  int isWicket = 0;
  int wicketType = 0;
  int bowlerID = -1;    // -1: the bowler of the over
  int catcherID = 0;
  int batsmanOut = -1;  // -1: the striker
  bool isBoundary = false;
  bool overstep = false;
  bool wide = false;
  bool crossed = false;  // on a catch: the batsmen had crossed
};

// Reads one JSON object. On failure returns nothing and sets error to what is wrong.
std::optional<BallReportLine> ParseBallReport(const std::string& line, std::string& error);
std::string BallReportToJson(const BallReportLine& report);

}  // namespace crease
