#pragma once
// Every action of the game's form posts: the fields it reads, the checks it makes, the rows it
// changes and the JSON it answers with (one member named after the action). An account is
// reached only with its token; a refused request changes nothing and answers status "0" with
// the reason in "error".
#include <cstdint>
#include <functional>
#include <string>

#include "database.h"
#include "engine/net/url_form.h"

namespace crease_server {

struct Reply {
  int http_status = 200;
  std::string json;
};

struct LeaderboardRow {
  int rank = 0;
  std::string name;
  int64_t xp = 0;
};

class GameActions {
 public:
  // `week` gives the current leaderboard week.
  GameActions(ConnectionPool& pool, std::function<int64_t()> week)
      : pool_(pool), week_(std::move(week)) {}

  Reply Handle(const engine::ParsedForm& form);
  int64_t CurrentWeek() const { return week_(); }
  // The top of one week's board, ranked by the database (`arcade` for arcade XP).
  std::vector<LeaderboardRow> Top(int64_t week, bool arcade, int limit);

 private:
  Reply GuestUID(const engine::ParsedForm& form);
  Reply GetUID(const engine::ParsedForm& form);
  Reply SyncPoints(const engine::ParsedForm& form);
  Reply WSync(const engine::ParsedForm& form);
  Reply LeaderBoard(const engine::ParsedForm& form, bool arcade);
  Reply PushNotificationRegister(const engine::ParsedForm& form);
  Reply UpgradeStore(const engine::ParsedForm& form);
  Reply GetStore(const engine::ParsedForm& form);
  Reply GetAchievements(const engine::ParsedForm& form);
  Reply UpdateAchievements(const engine::ParsedForm& form);
  Reply SDBU(const engine::ParsedForm& form);

  ConnectionPool& pool_;
  std::function<int64_t()> week_;
};

// The week number of a time: whole weeks (Monday to Sunday, UTC) since 1970.
int64_t WeekOf(int64_t unix_seconds);

}  // namespace crease_server
