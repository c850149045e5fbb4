/*
 * Turns a set number from 1 to 10 into fielder positions and decides which number applies, from
 * the player's choice or from a random draw for the computer. Positions are held for a
 * right-hander and mirrored as PlacedPosition reads them, so the stored sets stay unmirrored.
 * Slips are recognised by where a fielder stands, not by his slot number.
 */
#include "game/ground/fielding/field_placement.h"

#include "engine/scene/scene.h"
#include "game/ground/fielding/field_geometry.h"

namespace crease {

FieldSets FieldSets::FromScene(const engine::Scene& scene) {
  FieldSets sets;
  for (int set = 1; set <= kFieldSetCount; ++set)
    for (int slot = 1; slot <= noOfFielders; ++slot)
      sets.positions_[set][slot] = scene.Require(MarkerName(set, slot)).Position();
  return sets;
}

std::string FieldSets::MarkerName(int set, int slot) {
  return "FieldRestriction" + std::to_string(set) + "_Fielder" + std::to_string(slot);
}

int StepFieldIndex(int index, bool next, bool powerPlay) {
  if (!next) return index >= 2 ? index - 1 : index;
  // The highest index that may still step up, so a power play stops at 5 and normal play at 10.
  int last = powerPlay ? 4 : 9;
  return index <= last ? index + 1 : index;
}

std::string FieldLabel(int index) {
  if (index < 6) return "Close Field " + std::to_string(index);
  return "Open Field " + std::to_string(index - 5);
}

bool FieldLockedForFreeHit(bool lineFreeHit, int noBallFacedBatsmanId, int strikerIndex) {
  return lineFreeHit && noBallFacedBatsmanId == strikerIndex;
}

int PlacementFieldIndex(bool playerFielding, bool playerBatting, int fielderChangeIndex,
                        int computerFielderChangeIndex, bool fieldRestriction) {
  if (playerFielding) {
    int last = fieldRestriction ? kLastCloseField : kFieldSetCount;
    // A choice outside the permitted range gives 0: under a restriction, a stored choice of 7
    // leaves the fielders where they stand.
    return fielderChangeIndex >= 1 && fielderChangeIndex <= last ? fielderChangeIndex : 0;
  }
  if (playerBatting) {
    int index = computerFielderChangeIndex == 0 ? 1 : computerFielderChangeIndex;
    return index >= 1 && index <= kFieldSetCount ? index : 0;
  }
  return 0;
}

engine::Vec3 PlacedPosition(const FieldSets& sets, int set, int slot, bool leftHanded) {
  const engine::Vec3& p = sets.Position(set, slot);
  return leftHanded ? MirrorForLeftHander(p) : p;
}

int ComputerFieldIndexForOver(engine::Random& random, bool powerPlay) {
  return powerPlay ? random.RangeInclusive(1, 5) : random.RangeInclusive(6, 10);
}

int ConfidenceFieldIndex(engine::Random& random, float confidence) {
  // Both tests are strict, so a confidence of exactly 7 draws from 6-7 and exactly 5 from the
  // close fields.
  if (confidence > 7) return random.RangeInclusive(8, 10);
  if (confidence > 5) return random.RangeInclusive(6, 7);
  return random.RangeInclusive(1, 5);
}

int FineLegBoundaryFieldIndex(bool fieldRestriction) { return fieldRestriction ? 1 : 8; }

int AfterBoundaryReplayFieldIndex(engine::Random& random, bool fieldRestriction) {
  return fieldRestriction ? random.RangeInclusive(1, 5) : random.RangeInclusive(6, 9);
}

bool IsSlipPosition(const engine::Vec3& fielder, const engine::Vec3& keeper,
                    const engine::Vec3& stump1, bool leftHanded, bool spinBowler) {
  float reach = spinBowler ? 15.0f : 7.0f;
  if (fielder.z <= 0) return false;
  if (HorizontalDistance(keeper, fielder) >= reach) return false;
  float angle = DirectionAngle(stump1, fielder);
  if (!leftHanded) return keeper.x > fielder.x && angle > 85 && angle < 135;
  return keeper.x < fielder.x && angle > 45 && angle < 85;
}

std::string SlipWarmUp::Clip() const {
  return extraAction >= 1 ? "warmUp" + std::to_string(extraAction) : std::string();
}

// Erasing each drawn number keeps two slips off the same warm-up. Six of the eleven numbers are 0
// or less and give an empty clip. The loop also stops when the pool runs out, so a request for
// more than eleven slips returns eleven entries.
std::vector<SlipWarmUp> DrawSlipWarmUps(engine::Random& random, int slips) {
  std::vector<int> pool;
  for (int n = -5; n <= 5; ++n) pool.push_back(n);
  std::vector<SlipWarmUp> out;
  for (int j = 0; j < slips && !pool.empty(); ++j) {
    int at = random.Range(0, static_cast<int>(pool.size()));
    SlipWarmUp w;
    w.extraAction = pool[at];
    pool.erase(pool.begin() + at);
    w.speed = random.Range(0, 2) == 0 ? 1.0f : 2.0f;
    out.push_back(w);
  }
  return out;
}

}  // namespace crease
