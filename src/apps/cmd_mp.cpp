// `crease mp`: an online batting race played headless. The player finds a quick room, creates
// a private one or joins one by its id, the bots bat his innings against the room's
// deliveries on the simulated ground, and the final table is printed. The player is the
// signed-in account, or a guest of this run.
#include <chrono>
#include <iostream>
#include <memory>
#include <ostream>
#include <thread>

#include "apps/cli.h"
#include "engine/paths.h"
#include "engine/store/preference_stores.h"
#include "game/core/controller.h"
#include "game/online/multiplayer_identity.h"
#include "game/online/multiplayer_match.h"
#include "game/online/multiplayer_page.h"
#include "game/online/multiplayer_state.h"
#include "game/online/score_board_multi_player.h"
#include "game/online/server_manager.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"
#include "game/persistence/saved_match.h"
#include "game/sim/match_ground.h"

namespace {

using crease::CONTROLLER;
using crease::Multiplayer;
using Clock = std::chrono::steady_clock;

// Thrown by PumpUntil and Click when the room phase cannot go on. The catch in Run takes only this
// type, prints its text and returns 1, so other exceptions, such as UsageError, pass on to the
// caller.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Pumps the connection's queue until `done`, failing with what the page says went wrong.
void PumpUntil(engine::MainLoopQueue& queue, crease::MultiplayerPage& page, Clock::time_point deadline,
               const std::function<bool()>& done) {
  // The condition is tested before pumping, so one that already holds returns at once without
  // looking at the page. After each pump the page's errors are checked before the condition is
  // tested again, so an error shown in the same pass wins over success.
  while (!done()) {
    queue.Pump();
    if (page.info().shown()) throw Failure(page.info().text());
    if (page.message() == crease::kRoomNotFound) throw Failure(page.message());
    if (Clock::now() > deadline) throw Failure("no answer from the room in time");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Turns a refused click into a Failure, so the run ends there instead of waiting until the
// deadline for a page change that will not come.
void Click(engine::ui::UiRoot& ui, const std::string& path) {
  auto outcome = ui.Click(path);
  if (!outcome) throw Failure("the room page refused " + path);
}

// Runs in two phases under one deadline: first the page is driven by clicks until the room starts,
// then the match is stepped until the race finishes. Returns 0 after the final table and 1 on a
// room, connection, match or time failure; bad arguments throw UsageError.
int Run(const apps::Args& args, std::ostream& out) {
  const auto& pos = args.Positional();
  if (pos.empty()) throw apps::UsageError("say quick, create or join ID");
  const std::string how = pos[0];
  if (how != "quick" && how != "create" && how != "join") throw apps::UsageError("say quick, create or join ID");
  // Both sides must agree: "join 42" gives true and true and passes, while "join" alone or "quick
  // 42" gives one true and one false and throws.
  if ((how == "join") != (pos.size() == 2)) throw apps::UsageError("join takes the room's id; quick and create none");
  const int overs = args.GetChoice("overs", "2", {"2", "5"}) == "5" ? 5 : 2;
  const int players = static_cast<int>(args.GetInt("players", 2, 2, 5));
  const auto timeout = std::chrono::seconds(args.GetInt("timeout", 600, 1, 86400));
  crease::ServerManagerOptions options;
  options.url = args.Get("server", "http://127.0.0.1:3000");
  options.connect_timeout = std::chrono::milliseconds(args.GetInt("connect-timeout-ms", 10000, 100, 600000));
  const bool deliveries = args.Has("deliveries");

  engine::PreferenceStores stores = engine::OpenPreferenceStores(engine::paths::DataDir());
  crease::ProgressStores::Install(stores.secure.get(), stores.plain.get());
  crease::AutoSave::SetStore(stores.secure.get());
  // The installed pointers are raw and owned by stores. This guard is declared after stores, so it
  // is destroyed first and clears the pointers on each way out of Run, exceptions included.
  struct Uninstall {
    ~Uninstall() {
      crease::AutoSave::SetStore(nullptr);
      crease::ProgressStores::Install(nullptr, nullptr);
    }
  } uninstall;
  crease::LoadPlayerPrefs::LoadProgress();
  const long long gift = args.GetInt("tickets", 0, 0, 1000000);
  if (gift > 0) crease::SavePlayerPrefs::SaveUserTickets(static_cast<int>(gift), 0, static_cast<int>(gift));

  std::unique_ptr<crease::MultiplayerIdentity> identity;
  // The --name option is read only together with --id; without --id it has no effect.
  if (args.Has("id")) {
    identity = std::make_unique<crease::FixedIdentity>(static_cast<int>(args.GetInt("id", 1, 1, 2147483647)),
                                                       args.Get("name", "Player"));
  } else {
    identity = std::make_unique<crease::AccountIdentity>();
  }

  // Declaration order matters here: the server refers to the queue and the identity, and the page
  // and board refer to the server, so each is destroyed before what it uses.
  engine::MainLoopQueue queue;
  crease::ServerManager server(queue, options, *identity);
  engine::ui::UiRoot menu;
  crease::MultiplayerPage page(menu, server);
  engine::ui::UiRoot ground;
  crease::ScoreBoardMultiPlayer board(ground, server);
  bool started = false;
  page.onGameStart = [&] { started = true; };
  // The room phase and the match share this deadline. With the default 600 seconds, 200 spent
  // waiting for players leave 400 for the innings.
  const auto deadline = Clock::now() + timeout;
  try {
    page.ShowMe();
    PumpUntil(queue, page, deadline, [&] { return page.pageName() == "landing"; });
    if (overs == 5) menu.SetToggle("MultiplayerPage/Landing/Overs5", true);
    if (how == "quick") {
      Click(menu, "MultiplayerPage/Landing/Quick");
    } else {
      Click(menu, "MultiplayerPage/Landing/Private");
      if (how == "create") {
        Click(menu, "MultiplayerPage/PrivateRoom/Create");
      } else {
        menu.TypeText("MultiplayerPage/PrivateRoom/RoomIdInput", pos[1]);
        Click(menu, "MultiplayerPage/PrivateRoom/Join");
      }
    }
    // Also accepts started, because the game may begin within one pump, before the loop ever sees
    // the page named "room".
    PumpUntil(queue, page, deadline, [&] { return started || page.pageName() == "room"; });
    // The flush puts the room id out before the waits below, so that whoever wants to join can
    // read it in time.
    out << "room " << Multiplayer::roomID << ", " << Multiplayer::overs << " overs" << std::endl;
    if (how == "create") {
      // The wait also ends if the game starts before enough players are in; Continue is then
      // skipped, as the page has moved past that step.
      PumpUntil(queue, page, deadline, [&] { return started || Multiplayer::playerCount >= players; });
      if (!started) Click(menu, "MultiplayerPage/Room/Continue");
    }
    PumpUntil(queue, page, deadline, [&] { return started; });
  } catch (const Failure& f) {
    out << f.what() << "\n";
    return 1;
  }

  // The match: the bots bat the room's overs.
  crease::SimOptions o;
  o.mode = 6;
  // Taken from the room, not from --overs, since a player who joins by id plays the overs that
  // room was created with.
  o.overs = Multiplayer::overs;
  o.seed = static_cast<uint64_t>(args.GetInt("seed", 1, 0, 0x7fffffffffffffffLL));
  o.skill = static_cast<float>(args.GetDouble("skill", 0.7, 0, 1));
  crease::LoadSimTeams(o, *stores.secure);
  crease::SetUpSimMatch(o, *stores.secure);
  crease::SimMatch match(o, *stores.secure);
  crease::MultiplayerMatch race(server, board, match);
  bool lost = false;
  // Both events only set a flag. The match loop polls it after each step and does the clean-up
  // itself, outside the callback.
  struct Lost : crease::MultiplayerEvents {
    bool* lost;
    void OnConnectionLost() override { *lost = true; }
    void OnConnectionError(const std::string&) override { *lost = true; }
  } watch;
  // Must be set before AddListener, as the handlers write through this pointer.
  watch.lost = &lost;
  server.AddListener(&watch);
  // Each ball as the ground bowled it, taken when it reports.
  std::vector<crease::DeliveryOutcome> reported;
  crease::MatchGround& onGround = match.Ground();
  // The handler already in place is kept and called after the outcome is recorded. It is captured
  // by value, so the new handler holds its own copy. The swap comes before Start so that the first
  // ball is caught too.
  auto report = onGround.onReport;
  onGround.onReport = [&, report](const crease::BallReport& r) {
    reported.push_back(onGround.Controller().outcome());
    if (report) report(r);
  };
  match.Start();
  size_t printed = 0;
  while (!race.Finished()) {
    queue.Pump();
    race.Step();
    // One pass may report several balls, so this catches up: with 3 printed and 5 reported it
    // prints balls 4 and 5.
    for (; deliveries && printed < reported.size(); ++printed) {
      const auto& d = reported[printed];
      out << "ball " << printed + 1 << ": spot " << d.spot.x << " " << d.spot.z << " speed " << d.speed
          << (d.wide ? " wide" : "") << "\n";
    }
    if (lost) {
      // The watcher lives on this stack frame, so each return from the loop must remove it from
      // the server first.
      server.RemoveListener(&watch);
      out << "the connection to the room was lost\n";
      return 1;
    }
    if (!match.Outcome().error.empty()) {
      server.RemoveListener(&watch);
      out << match.Outcome().error << "\n";
      return 1;
    }
    if (Clock::now() > deadline) {
      server.RemoveListener(&watch);
      out << "the room did not finish in time\n";
      return 1;
    }
    // Sleeps only while waiting on the room; otherwise the simulation steps on at full speed.
    if (race.WaitingForRoom()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server.RemoveListener(&watch);
  out << "final table\n";
  for (const auto& s : Multiplayer::playerScores) {
    if (s.PlayerId == -1) continue;
    out << crease::RankText(s.Rank) << " " << s.Username << " " << s.Score << "/" << s.Wickets << "\n";
  }
  out << "you: " << crease::RankText(server.FinalRank()) << ", " << server.FinalWinnings() << " coins, "
      << board.arcadeXP() << " arcade XP; balance " << CONTROLLER::tickets << " tickets, " << CONTROLLER::Coins
      << " coins\n";
  // Closed only after the final rank and winnings have been read from the server.
  server.Close();
  return 0;
}

// The defaults named in these help texts are only words; the real ones are the literals in Run,
// such as 600 for timeout, and both must be changed together.
apps::Command MakeMpCommand() {
  apps::Command c;
  c.name = "mp";
  c.summary = "play an online batting race headless: quick room, create a room, or join one by its id";
  c.usage = "quick|create|join [ID]";
  c.max_positional = 2;
  c.options = {
      {"overs", "2|5", "the room's overs (quick and create; default 2)"},
      {"server", "URL", "the multiplayer server (default http://127.0.0.1:3000)"},
      {"players", "N", "create: start the room once N players are in (default 2)"},
      {"bot", "", "the batting bot plays the innings (the only way headless)"},
      {"id", "N", "play as this player id instead of the account (or a guest)"},
      {"name", "NAME", "the name that goes with --id"},
      {"seed", "N", "seed of the player's own match (default 1)"},
      {"skill", "X", "the batting bot, 0 to 1 (default 0.7)"},
      {"deliveries", "", "print each ball's spot and speed"},
      {"tickets", "N", "add N tickets to your balance first (a room takes its entry in tickets)"},
      {"timeout", "S", "give up after S seconds (default 600)"},
      {"connect-timeout-ms", "MS", "the connect time-out (default 10000)"},
  };
  c.run = Run;
  return c;
}

}  // namespace

CREASE_COMMAND(MakeMpCommand());
