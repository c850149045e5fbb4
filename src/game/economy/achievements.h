#pragma once
// Achievements (fifteen feats counted at most once per match, with levels and coins waiting
// to be claimed) and kits (five counters that pay a coin reward at 50), kept under their own
// keys in the encrypted store and mirrored in the records sent to the game server.
#include <functional>
#include <map>
#include <string>

#include "engine/random.h"
#include "engine/store/key_value_store.h"

namespace crease {

inline constexpr int kAchievementCount = 15;
inline constexpr int kKitCount = 5;
inline constexpr int kKitClaimCount = 50;
inline constexpr int kFirstLevelLimit = 25;

// The store keys of achievement N (its name): N, N + " Level", ...
struct AchievementKeys {
  std::string count, level, limit, coins, claimedAt, reachedMax, popup;
  std::string Trigger(int mode) const;
  static AchievementKeys For(int index);
};

// The game server's side of the records; the online client implements it. Answers arrive
// later on the main loop: `found` false means no usable answer (offline, error, status).
class AchievementServer {
 public:
  virtual ~AchievementServer() = default;
  using Fetched = std::function<void(bool found, const std::string& ach, const std::string& kit)>;
  using Updated = std::function<void(bool ok)>;
  virtual bool Online() const = 0;
  virtual void GetAchievements(int uid, Fetched done) = 0;
  virtual void UpdateAchievements(int uid, const std::string& ach, const std::string& kit,
                                  Updated done) = 0;
};

class AchievementsSyncronizer {
 public:
  // Loads the four records, writing the reset value of any that is absent.
  explicit AchievementsSyncronizer(engine::KeyValueStore& secure);

  void UpdateAchievement(int index);  // before the local count is raised
  void UpdateClaimAt(int index);
  void UpdateKit(int index);          // after the local count is raised
  void ResetKit(int index);
  void UpdateAchievmentsInIndividualPrefs();
  void UpdateKitsInIndividualPrefs();
  void Retrive_ToUpdateDetails();
  void OnSignOut();

  // Merges with the server's records once per session (again after a sign-out).
  void RetriveAchievements(AchievementServer& server, int uid);
  // Sends the records (merged first when they were not retrieved yet).
  void SendAchievementsAndKits(AchievementServer& server, int uid);

  std::string achDetails, toUpdateAchDetails, kitDetails, toUpdateKitDetails;
  bool isRetrived = false;
  int userId = -1;

 private:
  void Store();
  void Accept(const std::string& ach, const std::string& kit);
  engine::KeyValueStore& secure_;
};

class AchievementTable {
 public:
  static inline std::map<int, std::string> AchievementDetail, AchievementName, AchievementGoal;
  // True after the last count was of achievement 15.
  static inline bool achie15 = false;
  static void InitAchievementValues();

  AchievementTable(engine::KeyValueStore& secure, engine::Random& random,
                   AchievementsSyncronizer& sync)
      : secure_(secure), random_(random), sync_(sync) {}

  // Raises the count and recomputes the coins waiting since the last claim.
  void SetAchievementValues(int index);
  // After a claim of a completed level: count 0, limit doubled, level + 1.
  void GoNextLevel(int index);
  // After a claim: no coins waiting, the claim mark moved up to the count.
  void ResetAmount(int index);

 private:
  engine::KeyValueStore& secure_;
  engine::Random& random_;
  AchievementsSyncronizer& sync_;
};

class KitTable {
 public:
  static inline std::map<int, std::string> KitName;
  static void InitKitValues();

  KitTable(engine::KeyValueStore& secure, AchievementsSyncronizer& sync)
      : secure_(secure), sync_(sync) {}
  // Counts one (not in multiplayer).
  void SetKitValues(int index);

 private:
  engine::KeyValueStore& secure_;
  AchievementsSyncronizer& sync_;
};

}  // namespace crease
