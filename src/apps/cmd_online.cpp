// `crease online`: the player's online account from the command line. `status` registers as
// the game does at start-up and prints the account and balances; `signin NAME` signs in under
// a player name (the guest's data synced first); `signout` syncs and signs out; `sync` sends
// the tallies; `leaderboard [--arcade]` prints this week's board. Against --server URL, or a
// local crease-server started for the data folder when none answers on the default port.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <thread>

#include "apps/cli.h"
#include "engine/log.h"
#include "engine/net/http_client.h"
#include "engine/paths.h"
#include "engine/services/local_sign_in.h"
#include "engine/store/preference_stores.h"
#include "engine/time/wall_clock.h"
#include "game/core/controller.h"
#include "game/online/online_account.h"
#include "game/online/server_connection.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/save_player_prefs.h"

namespace {

using crease::CONTROLLER;
namespace fs = std::filesystem;

// Tried first when --server is not given. The help text of that option repeats the port, so the
// two must change together.
constexpr const char* kDefaultServer = "http://127.0.0.1:8470";

// A crease-server of our own for the data folder, stopped when the command ends.
class LocalServer {
 public:
  // Does nothing unless a child was started. The test for a positive id matters: kill with -1
  // would signal every process the user may signal, and -1 is both the initial value and what a
  // failed fork returns. Waiting after SIGTERM reaps the child, so the command does not end before
  // its server has.
  ~LocalServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  // Starts the server as a child process and learns its address from a file: the child is told
  // where to write its port, and the parent polls until a positive number can be read there.
  // Returns the base URL, or throws when no program is found or no port turns up.
  std::string Start(const std::string& data_dir) {
    std::string bin = Binary();
    if (bin.empty()) throw std::runtime_error("no crease-server found (set CREASE_SERVER_BIN)");
    fs::path dir = fs::path(data_dir) / "server";
    fs::create_directories(dir);
    fs::path port_file = dir / "port";
    // A port file left by an earlier run would be read at once and give the wrong port, so it goes
    // before the fork.
    fs::remove(port_file);
    std::string log = (dir / "server.log").string();
    pid_ = fork();
    if (pid_ == 0) {
      // In the child, the error output is appended to the log that the exception below points to.
      FILE* out = freopen(log.c_str(), "a", stderr);
      (void)out;
      execl(bin.c_str(), bin.c_str(), "--port", "0", "--port-file", port_file.c_str(), "--data-dir",
            dir.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit leaves without running the parent's exit handlers or
      // flushing its copied output buffers a second time.
      _exit(127);
    }
    // 500 tries 10 ms apart give the server about five seconds. A child that could not run its
    // program is noticed only through this limit.
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(port_file);
      int port = 0;
      if (in >> port && port > 0) return "http://127.0.0.1:" + std::to_string(port);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("the local crease-server did not start (see " + log + ")");
  }

 private:
  // The environment variable wins and is taken as it is, without a look at the disk. Otherwise two
  // places beside the running executable are tried in order, and an empty string means neither
  // exists.
  static std::string Binary() {
    if (const char* env = std::getenv("CREASE_SERVER_BIN")) return env;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (fs::path p : {self / "servers/game/crease-server", self / "crease-server"})
      if (fs::exists(p)) return p.string();
    return "";
  }
  pid_t pid_ = -1;
};

// True only for a completed request with status 204, so some other program answering on the port
// with a different status does not pass for the game server.
bool Answers(const std::string& base) {
  engine::MainLoopQueue queue;
  auto http = engine::MakeCurlHttpClient(queue, 1, 2);
  bool done = false, ok = false;
  http->Get(crease::ServerEndpoints::Under(base).check, [&](const engine::HttpResult& r) {
    ok = r.transport_ok && r.status == 204;
    done = true;
  });
  // The callback writes to locals of this function, so it must have run before the function
  // returns. Pumping the queue here is what lets it run on this thread.
  while (!done) {
    queue.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return ok;
}

bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 32) return false;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // hold for bytes above 127.
  for (char c : name)
    if (!isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

// Arguments are checked in full before a server is started or a store opened, so a usage error
// there leaves nothing behind. Then the account registers, the chosen action runs, and apart from
// leaderboard and a refused signout the actions end in the same account report.
int Run(const apps::Args& args, std::ostream& out) {
  const auto& pos = args.Positional();
  if (pos.empty()) throw apps::UsageError("say what to do: status, signin NAME, signout, sync or leaderboard");
  std::string what = pos[0];
  if (what == "signin" && (pos.size() != 2 || !ValidName(pos[1])))
    throw apps::UsageError("signin takes one player name: 1 to 32 letters, digits, '.', '_' or '-'");
  if (what != "signin" && pos.size() != 1) throw apps::UsageError("too many arguments");
  if (what != "status" && what != "signin" && what != "signout" && what != "sync" && what != "leaderboard")
    throw apps::UsageError("unknown action " + what);
  if (args.Has("arcade") && what != "leaderboard") throw apps::UsageError("--arcade goes with leaderboard");

  // Declared first so that it is destroyed last: a server started here outlives the account object
  // that talks to it.
  LocalServer local;
  std::string base = args.Get("server");
  if (base.empty()) base = Answers(kDefaultServer) ? kDefaultServer : local.Start(engine::paths::DataDir());

  auto stores = engine::OpenPreferenceStores(engine::paths::DataDir());
  crease::ProgressStores::Install(stores.secure.get(), stores.plain.get());
  // Declared after the stores, so it runs before they are destroyed and ProgressStores is not left
  // with dangling pointers. It also clears them when an exception leaves the function.
  struct Uninstall {
    ~Uninstall() { crease::ProgressStores::Install(nullptr, nullptr); }
  } uninstall;
  CONTROLLER::ResetToDefaults();
  crease::LoadPlayerPrefs::LoadProgress();
  crease::SavePlayerPrefs::SaveWeeklyXps();
  crease::SavePlayerPrefs::SaveWeeklyArcadeXps();

  engine::MainLoopQueue queue;
  engine::SystemWallClock clock;
  engine::LocalSignIn platform(queue);
  std::vector<std::string> popups;
  crease::OnlineHooks hooks;
  hooks.popup = [&](const std::string& p) { popups.push_back(p); };
  crease::OnlineAccount online(queue, clock, platform, base, hooks);
  crease::Server_Connection& server = online.Server();
  crease::Google_SignIn& account = online.Account();

  // Runs queued work and account updates until the account is idle or 60 seconds have passed. The
  // body runs once before Busy is asked. Running out of time raises no error here; callers judge
  // by the state they find afterwards.
  auto pump = [&] {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
      queue.Pump();
      online.Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (online.Busy() && std::chrono::steady_clock::now() < give_up);
  };

  online.Start(true);
  pump();

  if (what == "signin") {
    // Signing in again under the same name is allowed. With ann signed in, "signin ann" goes on
    // while "signin bob" is refused.
    if (account.googleAuthenticated == 1 && CONTROLLER::username != pos[1])
      throw apps::UsageError("signed in as " + CONTROLLER::username + "; sign out first");
    platform.SetAccount({pos[1], pos[1], ""});
    account.GoogleSignIn();
    pump();
  } else if (what == "signout") {
    if (account.googleAuthenticated != 1) {
      out << "not signed in\n";
      return 1;
    }
    account.GoogleSignOut();
    pump();
  } else if (what == "sync") {
    server.SyncPoints();
    pump();
  } else if (what == "leaderboard") {
    bool arcade = args.Has("arcade");
    // Stays empty until the answer arrives. The callback copies the answer, and an empty value
    // after pumping is reported as a failure with exit code 1.
    std::optional<crease::LeaderboardAnswer> board;
    auto shown = [&](const crease::LeaderboardAnswer& a) { board = a; };
    if (arcade) server.Get_User_ArcadeLeaderboard(shown);
    else server.Get_User_Leaderboard(shown);
    pump();
    for (const auto& p : popups) out << "popup: " << p << "\n";
    if (!board) {
      out << "no leaderboard from the server\n";
      return 1;
    }
    out << (arcade ? "arcade XP" : "XP") << " leaderboard, week " << server.weekNumber << "\n";
    out << "you: rank " << board->myRank << "  " << board->myName << "  " << board->myXp << "\n";
    for (size_t i = 0; i < board->rows.size(); ++i) {
      const auto& row = board->rows[i];
      std::string rank = crease::LeaderboardRank(*board, i);
      if (rank.empty()) rank = "-";
      out << rank << "  " << row.uname << "  " << row.xp << "\n";
    }
    return 0;
  }

  using C = CONTROLLER;
  for (const auto& p : popups) out << "popup: " << p << "\n";
  // All three must agree before a user name is printed; otherwise the guest id is shown, or none
  // when there is no guest either.
  bool signed_in = account.googleAuthenticated == 1 && !server.guestUser && C::userID > 0;
  if (signed_in) out << "account: " << C::username << " (user " << C::userID << ")\n";
  else if (server.guestUser) out << "account: guest " << crease::Google_SignIn::guestUserID << "\n";
  else out << "account: none (offline)\n";
  out << "server status: " << C::GetUserStatus << "\n";
  out << "coins: " << C::Coins << "\ntickets: " << C::tickets << "\nxp: " << C::XPs
      << "\narcade xp: " << C::ArcadeXPs << "\nspins: " << C::FreeSpin << "\nsixes: " << C::sixMeterCount
      << "\nweek: " << server.weekNumber << "\n";
  out << "unsynced: earned coins " << C::earnedCoins << ", spent coins " << C::spendCoins
      << ", earned tickets " << C::earnedTickets << ", spent tickets " << C::spendTickets
      << ", earned xp " << C::earnedXPs << "\n";
  // Popups from start-up count as well as those of the action. Just these two texts turn the exit
  // code to 1; others are printed and leave it at 0.
  bool failed = std::find(popups.begin(), popups.end(), crease::popups::kServerError) != popups.end() ||
                std::find(popups.begin(), popups.end(), crease::popups::kNoInternet) != popups.end();
  return failed ? 1 : 0;
}

// The limit of 2 positional words is there for "signin NAME"; Run itself turns down a second word
// for the other actions.
apps::Command MakeOnlineCommand() {
  return {"online",
          "the online account: status, signin NAME, signout, sync, leaderboard [--arcade]",
          "status|signin NAME|signout|sync|leaderboard",
          {{"server", "URL", "the game server (default: one on 127.0.0.1:8470, else a local one started for the data folder)"},
           {"arcade", "", "the arcade XP leaderboard"}},
          2,
          Run};
}

CREASE_COMMAND(MakeOnlineCommand());

}  // namespace
