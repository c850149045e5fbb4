/*
 * Counts achievement and kit events in local keys and mirrors them in four text records kept for
 * the game server. The table classes change the local keys, while AchievementsSyncronizer keeps
 * the full records plus the changes not yet sent. An exchange with the server fetches its records,
 * merges the pending changes into them, sends the result and, once that is accepted, clears the
 * changes. The local keys are then rewritten from the merged records.
 */
#include "game/economy/achievements.h"

#include "engine/log.h"
#include "game/core/controller.h"
#include "game/economy/achievement_records.h"
#include "game/persistence/progress_stores.h"

namespace crease {

namespace {
const char* const kAchKey = "achDetails";
const char* const kPendingAchKey = "toUpdateAchDetails";
const char* const kKitKey = "kitDetails";
const char* const kPendingKitKey = "toUpdateKitDetails";

// Fills the table on first use, so keys can be built before any screen exists. Numbers run from 1,
// and at() throws for one outside the table.
const std::string& NameOf(int index) {
  if (AchievementTable::AchievementName.empty()) AchievementTable::InitAchievementValues();
  return AchievementTable::AchievementName.at(index);
}
const std::string& KitNameOf(int index) {
  if (KitTable::KitName.empty()) KitTable::InitKitValues();
  return KitTable::KitName.at(index);
}
int GetInt(const engine::KeyValueStore& store, const std::string& key, int fallback) {
  return ReadInt(store, key, fallback);
}
}  // namespace

std::string AchievementKeys::Trigger(int mode) const {
  return count + " Trigger" + std::to_string(mode);
}

// The store keys are made from the achievement's displayed name: "Centurion" holds the count and
// "Centurion Level" the level. Changing a name in the table would therefore leave its saved
// progress under the old keys. The values are positional and follow the order of the struct's
// fields.
AchievementKeys AchievementKeys::For(int index) {
  const std::string& n = NameOf(index);
  return {n, n + " Level", n + " Limit", n + " Coins", n + " ClaimedAt", n + " ReachedMax",
          n + " Popup"};
}

// ---------------------------------------------------------------------------------------
// Tables

void AchievementTable::InitAchievementValues() {
  struct Row {
    const char *name, *goal, *detail;
  };
  // Row order is part of the saved format: row i is achievement i + 1 and entry i of the records.
  // Moving a row would give its saved record entry to another achievement.
  static const Row kRows[kAchievementCount] = {
      {"Bowler's Delight", "Win a match by taking all the wickets",
       "One more wicket for Bowler's Delight!"},
      {"Run Feast", "Win a match by not losing a wicket",
       "Don't lose your wicket! Gain The Run Feast."},
      {"Master Class", "Continuous 3 fours in a match", "One more four for Master Class."},
      {"Extreme Slogger", "Continuous 3 sixes in a match", "One more six for Extreme Slogger."},
      {"Bowling Wizard", "Continuous 3 wickets in a match",
       "One more consecutive wicket for Bowling Wizard."},
      {"Batsman's Nightmare", "Continuous 6 wickets in a match",
       "5 wickets in a row! One more for Batsman's Nightmare."},
      {"Batting Maestro", "Continuous 6 fours in a match",
       "5 fours in a row! One more for Batting Maestro."},
      {"Merciless Fury", "Continuous 6 sixes in a match",
       "5 sixes in a row! One more for Merciless Fury."},
      {"Rhythm And Glory", "Take a wicket in a maiden over",
       "5 dot balls in a row! Take a wicket now and get Rhythm and Glory."},
      {"Choke The Batsman", "Take a maiden over without any wickets",
       "5 dot balls in a row! Keep it up and Choke the Batsman."},
      {"Slog Fest", "Team run rate should be 15 run or above per over",
       "Nice run rate! Can you raise it for Slog Fest?"},
      {"Pinch Hitter", "Individual batsman should have a strike rate 200% and above ",
       "Great strike rate. Can you raise it for Pinch Hitter?"},
      {"Centurion", "Take centuries", "Nervous nineties? Be a Centurion!"},
      {"Milk The Bowling", "Take half centuries",
       "Make it a half century and Milk the Bowling!"},
      {"Excelsior!", "Win matches", "N/A"}};
  AchievementDetail.clear();
  AchievementName.clear();
  AchievementGoal.clear();
  for (int i = 0; i < kAchievementCount; ++i) {
    AchievementName[i + 1] = kRows[i].name;
    AchievementGoal[i + 1] = kRows[i].goal;
    AchievementDetail[i + 1] = kRows[i].detail;
  }
}

// These names are also the store keys of the kit counts, so changing one would leave the saved
// count behind.
void KitTable::InitKitValues() {
  KitName = {{1, "Overs Played"}, {2, "Sixes Hit"}, {3, "Fours Hit"}, {4, "Wickets Taken"},
             {5, "Matches Won"}};
}

// ---------------------------------------------------------------------------------------
// Local keys

void AchievementTable::SetAchievementValues(int index) {
  AchievementKeys k = AchievementKeys::For(index);
  int count = GetInt(secure_, k.count, 0) + 1;
  int limit = GetInt(secure_, k.limit, kFirstLevelLimit);
  int level = GetInt(secure_, k.level, 1);
  if (count > limit) return;  // the level is complete until it is claimed
  // Coins cover the counts since the last claim and are drawn afresh at each counted event.
  // Reaching the limit adds a bonus for the whole level: with limit 25 and a claim at 20, event 25
  // earns 5 + 25 counts at 40 to 60 coins, so 1200 to 1800.
  int sinceClaim = count - GetInt(secure_, k.claimedAt, 0);
  int coins = sinceClaim * random_.RangeInclusive(40, 60);
  if (count == limit) {
    coins += limit * random_.RangeInclusive(40, 60);
    secure_.SetInt(k.reachedMax, 1);
  }
  secure_.SetInt(k.count, count);
  secure_.SetInt(k.coins, coins);
  secure_.SetInt(k.limit, limit);
  secure_.SetInt(k.level, level);
  achie15 = index == 15;
}

// The count is cleared before ResetAmount, which copies it into claimedAt. In the other order
// claimedAt would keep the old count, say 25, and the first 25 events of the new level would look
// already paid.
void AchievementTable::GoNextLevel(int index) {
  AchievementKeys k = AchievementKeys::For(index);
  int limit = secure_.HasKey(k.limit) ? GetInt(secure_, k.limit, kFirstLevelLimit) * 2 : 50;
  int level = secure_.HasKey(k.level) ? GetInt(secure_, k.level, 1) + 1 : 2;
  secure_.DeleteKey(k.reachedMax);
  secure_.SetInt(k.count, 0);
  secure_.SetInt(k.limit, limit);
  secure_.SetInt(k.level, level);
  ResetAmount(index);
}

// Marks everything counted so far as paid. claimedAt is written first because UpdateClaimAt reads
// it back from the store to put it into the records.
void AchievementTable::ResetAmount(int index) {
  AchievementKeys k = AchievementKeys::For(index);
  secure_.SetInt(k.coins, 0);
  secure_.SetInt(k.claimedAt, GetInt(secure_, k.count, 0));
  sync_.UpdateClaimAt(index);
}

void KitTable::SetKitValues(int index) {
  if (CONTROLLER::PlayModeSelected == 6) return;
  const std::string& name = KitNameOf(index);
  secure_.SetInt(name, GetInt(secure_, name, 0) + 1);
  sync_.UpdateKit(index);
}

// ---------------------------------------------------------------------------------------
// Records

AchievementsSyncronizer::AchievementsSyncronizer(engine::KeyValueStore& secure)
    : secure_(secure) {
  auto load = [&](const char* key, const RecordShape& shape, std::string& field) {
    auto stored = secure_.GetString(key);
    if (stored) {
      field = *stored;
    } else {
      field = ResetText(shape);
      secure_.SetString(key, field);
    }
  };
  load(kAchKey, kAchDetailsShape, achDetails);
  load(kPendingAchKey, kToUpdateAchShape, toUpdateAchDetails);
  load(kKitKey, kKitDetailsShape, kitDetails);
  load(kPendingKitKey, kToUpdateKitShape, toUpdateKitDetails);
}

void AchievementsSyncronizer::Store() {
  secure_.SetString(kAchKey, achDetails);
  secure_.SetString(kPendingAchKey, toUpdateAchDetails);
  secure_.SetString(kKitKey, kitDetails);
  secure_.SetString(kPendingKitKey, toUpdateKitDetails);
}

// Call this before SetAchievementValues for the same event, because it records the stored count +
// 1. Were the final event stored first, the count would already equal the limit and the level-up
// would never reach the records.
void AchievementsSyncronizer::UpdateAchievement(int index) {
  AchievementKeys k = AchievementKeys::For(index);
  int count = GetInt(secure_, k.count, 0);
  int limit = GetInt(secure_, k.limit, kFirstLevelLimit);
  int level = GetInt(secure_, k.level, 1);
  int claimedAt = GetInt(secure_, k.claimedAt, 0);
  // A completed level ignores further counts until it is claimed; the record does the same.
  if (count >= limit) return;
  Record record = ParseRecord(achDetails, kAchDetailsShape, kAchKey);
  Record pending = ParseRecord(toUpdateAchDetails, kToUpdateAchShape, kPendingAchKey);
  std::vector<int>& entry = record[index - 1];
  std::vector<int>& change = pending[index - 1];
  // Completing a level puts the records on the next one at once, while the local keys wait for the
  // claim. At level 2 with 49 of 50, the entry becomes 3-0-0 and a pending 0-6-0 becomes 1-0-0;
  // the earlier increments belong to the finished level and are dropped.
  if (count + 1 == limit) {
    entry = {level + 1, 0, 0};
    change = {change[0] + 1, 0, 0};
  } else {
    entry = {level, count + 1, claimedAt};
    change[1] += 1;
  }
  achDetails = JoinRecord(record);
  toUpdateAchDetails = JoinRecord(pending);
  Store();
}

void AchievementsSyncronizer::UpdateClaimAt(int index) {
  int claimedAt = GetInt(secure_, AchievementKeys::For(index).claimedAt, 0);
  Record record = ParseRecord(achDetails, kAchDetailsShape, kAchKey);
  Record pending = ParseRecord(toUpdateAchDetails, kToUpdateAchShape, kPendingAchKey);
  record[index - 1][2] = claimedAt;
  pending[index - 1][2] = claimedAt;
  achDetails = JoinRecord(record);
  toUpdateAchDetails = JoinRecord(pending);
  Store();
}

void AchievementsSyncronizer::UpdateKit(int index) {
  int count = GetInt(secure_, KitNameOf(index), 0);
  Record record = ParseRecord(kitDetails, kKitDetailsShape, kKitKey);
  Record pending = ParseRecord(toUpdateKitDetails, kToUpdateKitShape, kPendingKitKey);
  record[index - 1] = {count};
  std::vector<int>& change = pending[index - 1];
  // After a claim the flag is 1 and the change carries the absolute count, so 0-1 is followed by
  // 1-1; otherwise it carries increments, so 3-0 is followed by 4-0.
  change = change[1] == 1 ? std::vector<int>{count, 1} : std::vector<int>{change[0] + 1, 0};
  kitDetails = JoinRecord(record);
  toUpdateKitDetails = JoinRecord(pending);
  Store();
}

void AchievementsSyncronizer::ResetKit(int index) {
  Record record = ParseRecord(kitDetails, kKitDetailsShape, kKitKey);
  Record pending = ParseRecord(toUpdateKitDetails, kToUpdateKitShape, kPendingKitKey);
  record[index - 1] = {0};
  // The flag tells AddKitDetails to replace the server's count. A plain 0-0 would read as no
  // change, and the claimed count would come back from the server.
  pending[index - 1] = {0, 1};
  kitDetails = JoinRecord(record);
  toUpdateKitDetails = JoinRecord(pending);
  Store();
}

void AchievementsSyncronizer::UpdateAchievmentsInIndividualPrefs() {
  Record record = ParseRecord(achDetails, kAchDetailsShape, kAchKey);
  for (int i = 0; i < kAchievementCount; ++i) {
    AchievementKeys k = AchievementKeys::For(i + 1);
    secure_.SetInt(k.level, record[i][0]);
    secure_.SetInt(k.count, record[i][1]);
    secure_.SetInt(k.claimedAt, record[i][2]);
  }
}

void AchievementsSyncronizer::UpdateKitsInIndividualPrefs() {
  Record record = ParseRecord(kitDetails, kKitDetailsShape, kKitKey);
  for (int i = 0; i < kKitCount; ++i) secure_.SetInt(KitNameOf(i + 1), record[i][0]);
}

void AchievementsSyncronizer::Retrive_ToUpdateDetails() {
  toUpdateAchDetails = secure_.GetString(kPendingAchKey, ResetText(kToUpdateAchShape));
  toUpdateKitDetails = secure_.GetString(kPendingKitKey, ResetText(kToUpdateKitShape));
}

// The two update calls copy from the members, so the reset texts must be set first. Clearing
// isRetrived lets the next RetriveAchievements ask the server again.
void AchievementsSyncronizer::OnSignOut() {
  achDetails = ResetText(kAchDetailsShape);
  toUpdateAchDetails = ResetText(kToUpdateAchShape);
  kitDetails = ResetText(kKitDetailsShape);
  toUpdateKitDetails = ResetText(kToUpdateKitShape);
  Store();
  UpdateAchievmentsInIndividualPrefs();
  UpdateKitsInIndividualPrefs();
  isRetrived = false;
}

// The pending changes are cleared because the accepted records already contain them; kept, they
// would be added a second time at the next merge. Call it only with records the server holds, or
// unsent changes are lost.
void AchievementsSyncronizer::Accept(const std::string& ach, const std::string& kit) {
  achDetails = ach;
  kitDetails = kit;
  toUpdateAchDetails = ResetText(kToUpdateAchShape);
  toUpdateKitDetails = ResetText(kToUpdateKitShape);
  Store();
}

void AchievementsSyncronizer::RetriveAchievements(AchievementServer& server, int uid) {
  // Once an exchange has succeeded, further calls return here until sign-out. Replies may come
  // after this method has returned, so the synchronizer and the server object must both live until
  // then.
  if (isRetrived) return;
  achDetails = secure_.GetString(kAchKey, ResetText(kAchDetailsShape));
  kitDetails = secure_.GetString(kKitKey, ResetText(kKitDetailsShape));
  Retrive_ToUpdateDetails();
  userId = uid;
  if (userId == 0 || userId == -1 || !server.Online()) return;
  // Local keys are overwritten only once isRetrived is set, so a failed exchange leaves the
  // player's progress as it was.
  auto finish = [this] {
    Retrive_ToUpdateDetails();
    if (isRetrived) {
      UpdateAchievmentsInIndividualPrefs();
      UpdateKitsInIndividualPrefs();
    }
  };
  server.GetAchievements(userId, [this, &server, finish](bool found, const std::string& ach,
                                                        const std::string& kit) {
    if (!found) return finish();
    if (!secure_.HasKey(kPendingAchKey) || !secure_.HasKey(kPendingKitKey)) {
      secure_.SetString(kPendingAchKey, ResetText(kToUpdateAchShape));
      secure_.SetString(kPendingKitKey, ResetText(kToUpdateKitShape));
      isRetrived = true;
      return finish();
    }
    bool nothingPending = toUpdateAchDetails == ResetText(kToUpdateAchShape) &&
                          toUpdateKitDetails == ResetText(kToUpdateKitShape);
    if (nothingPending) {
      // The server's records are the whole truth; keep them.
      Accept(ach, kit);
      isRetrived = true;
      return finish();
    }
    // Any change not yet sent, of achievements or of kits, is merged and sent.
    std::string mergedAch = AddAchievments(ach, toUpdateAchDetails);
    std::string mergedKit = AddKitDetails(kit, toUpdateKitDetails);
    if (!server.Online()) return finish();
    server.UpdateAchievements(userId, mergedAch, mergedKit,
                              [this, mergedAch, mergedKit, finish](bool ok) {
                                if (ok) {
                                  Accept(mergedAch, mergedKit);
                                  isRetrived = true;
                                }
                                finish();
                              });
  });
}

void AchievementsSyncronizer::SendAchievementsAndKits(AchievementServer& server, int uid) {
  achDetails = secure_.GetString(kAchKey, ResetText(kAchDetailsShape));
  kitDetails = secure_.GetString(kKitKey, ResetText(kKitDetailsShape));
  userId = uid;
  if (userId == 0 || userId == -1 || !server.Online()) return;
  auto send = [this, &server](const std::string& ach, const std::string& kit) {
    bool wasRetrived = isRetrived;
    server.UpdateAchievements(userId, ach, kit, [this, ach, kit, wasRetrived](bool ok) {
      if (!ok) return;
      Accept(ach, kit);
      if (!wasRetrived) {
        UpdateAchievmentsInIndividualPrefs();
        UpdateKitsInIndividualPrefs();
        isRetrived = true;
      }
    });
  };
  // Once retrieved, the full records already include the server's progress and can be sent as they
  // are. Before that, sending them would replace the server's progress with local counts alone, so
  // the pending changes are first merged into its reply.
  if (isRetrived) return send(achDetails, kitDetails);
  Retrive_ToUpdateDetails();
  server.GetAchievements(userId, [this, send](bool found, const std::string& ach,
                                              const std::string& kit) {
    if (!found) return;
    // The pending changes are read when the reply arrives, so events recorded while waiting are
    // included in the merge.
    send(AddAchievments(ach, toUpdateAchDetails), AddKitDetails(kit, toUpdateKitDetails));
  });
}

}  // namespace crease
