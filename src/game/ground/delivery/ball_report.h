#pragma once
// The one report the ground makes for every ball, with the match model's arguments. The match
// model implements the sink; tools and tests record the reports.
#include <vector>

namespace crease {

struct BallReport {
  int validBall = 1;
  int canCountBall = 1;
  int runsScored = 0;
  int extraRun = 0;
  int batsmanID = 0;
  int isWicket = 0;
  int wicketType = 0;  // 1 bowled, 2 leg before, 3 caught, 4 run out, 5 caught behind, 6 stumped
  int bowlerID = 0;
  int catcherID = 0;
  int batsmanOut = 0;
  bool isBoundary = false;
  bool operator==(const BallReport&) const = default;
};

class BallReportSink {
 public:
  virtual ~BallReportSink() = default;
  virtual void UpdateCurrentBall(const BallReport& report) = 0;
};

class RecordingReportSink : public BallReportSink {
 public:
  void UpdateCurrentBall(const BallReport& report) override { reports.push_back(report); }
  std::vector<BallReport> reports;
};

}  // namespace crease
