#pragma once
// Watches the fielding side through a ball and brings in the umpires where it decides: the
// keeper's wides, no-balls, caught-behind and stumping appeals, the catch, the batsmen's first
// run (the main umpire gets out of their way), the run-out appeals at either end and the
// signal before the report of a fielded no-ball, wide or byes. It reads the fielding side's
// states once per frame and acts on each change once.
#include <string>

namespace crease {

class Broadcast;
class GroundController;
class GroundFielding;

class FieldingSignals {
 public:
  void NewBall();
  // Once per ground frame while the ball has not been reported.
  void Watch(GroundController& g, GroundFielding& fielding, Broadcast& broadcast);
  // The fielded ball (or the byes after a missed take) is about to be reported.
  void BeforeReport(GroundController& g, GroundFielding& fielding, Broadcast& broadcast, bool byes);

 private:
  void KeeperChanged(GroundController& g, GroundFielding& fielding, Broadcast& b, const std::string& from,
                     const std::string& to);
  std::string keeper_, keeperEnd_, bowlerEnd_;
  bool catchShown_ = false, runShown_ = false;
};

}  // namespace crease
