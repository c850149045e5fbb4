#pragma once
// Where the fielding side stands before a ball: the ten field sets, the player's and the
// computer's choice of set, the mirror image for a left-handed batsman and the slip cordon.
#include <array>
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/random.h"

namespace engine {
class Scene;
}

namespace crease {

inline constexpr int noOfFielders = 9;
inline constexpr int kFieldSetCount = 10;
// Sets 1-5 are the close fields, 6-10 the open fields.
inline constexpr int kLastCloseField = 5;

// The 90 positions of the ten sets for a right-handed batsman, read from the scene markers
// "FieldRestriction<set>_Fielder<slot>". Entry 0 of each level holds nothing.
class FieldSets {
 public:
  // SceneError naming the first missing marker.
  static FieldSets FromScene(const engine::Scene& scene);
  static std::string MarkerName(int set, int slot);

  const engine::Vec3& Position(int set, int slot) const { return positions_[set][slot]; }
  void SetPosition(int set, int slot, const engine::Vec3& p) { positions_[set][slot] = p; }

 private:
  std::array<std::array<engine::Vec3, noOfFielders + 1>, kFieldSetCount + 1> positions_{};
};

// The preview screen's "previous" and "next" buttons.
int StepFieldIndex(int index, bool next, bool powerPlay);
// "Close Field 3", "Open Field 2".
std::string FieldLabel(int index);
// The field can be neither chosen nor redrawn during a free hit to the batsman who faced the
// no-ball.
bool FieldLockedForFreeHit(bool lineFreeHit, int noBallFacedBatsmanId, int strikerIndex);

// The set that the placement applies before a ball, or 0 when the fielders stay where they
// stand. The player's choice is used while the player fields (only 1-5 under a fielding
// restriction), the computer's while the player bats (0 counts as 1).
int PlacementFieldIndex(bool playerFielding, bool playerBatting, int fielderChangeIndex,
                        int computerFielderChangeIndex, bool fieldRestriction);
// A set's position for a slot, mirrored in x for a left-handed batsman.
engine::Vec3 PlacedPosition(const FieldSets& sets, int set, int slot, bool leftHanded);

// The computer's choices.
int ComputerFieldIndexForOver(engine::Random& random, bool powerPlay);
// From the striker's confidence: above 7 deep fields 8-10, above 5 fields 6-7, else close.
int ConfidenceFieldIndex(engine::Random& random, float confidence);
// After a four or six to fine leg off the computer's bowling.
int FineLegBoundaryFieldIndex(bool fieldRestriction);
// When the replay of a four or six off the computer's bowling ends.
int AfterBoundaryReplayFieldIndex(engine::Random& random, bool fieldRestriction);

// Whether a fielder counts as a slip: behind the striker (z > 0), on the off side of the
// keeper, within reach of him (7 m, 15 m for spin) and in the slip sector seen from the
// striker's stumps (85-135 degrees for a right-hander, 45-85 for a left-hander, ends excluded).
bool IsSlipPosition(const engine::Vec3& fielder, const engine::Vec3& keeper,
                    const engine::Vec3& stump1, bool leftHanded, bool spinBowler);

// One slip's warm-up between balls: n in -5..5 drawn without replacement from a pool of
// eleven; n >= 1 plays "warmUp<n>" at `speed` (1 or 2).
struct SlipWarmUp {
  int extraAction = 0;
  float speed = 1;
  std::string Clip() const;  // empty for n <= 0
};
std::vector<SlipWarmUp> DrawSlipWarmUps(engine::Random& random, int slips);

}  // namespace crease
