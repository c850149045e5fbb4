// crease-server: the game server of the online account. Runs in the foreground and logs to
// standard error; scripts/servers.sh runs it in the background on loopback.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "database.h"
#include "game_actions.h"
#include "http_server.h"
#include "leaderboard_page.h"
#include "rate_limiter.h"
#include "request_fields.h"
#include "schema.h"

#include <nlohmann/json.hpp>

namespace cs = crease_server;

namespace {

// The defaults are repeated by hand in kUsage, so change both together.
struct Options {
  std::string bind = "127.0.0.1";
  int port = 8470;
  std::string data_dir = ".";
  std::string db;  // a postgresql:// URL; empty for SQLite in the data folder
  int threads = 2;
  double rate = 20, burst = 60;
  int64_t week_offset = 0;
  std::string settings_file, prizes_file, port_file;
};

const char* kUsage =
    "usage: crease-server [options]\n"
    "  --bind ADDR        address to listen on (default 127.0.0.1)\n"
    "  --port N           port (default 8470; 0 picks a free one)\n"
    "  --port-file FILE   write the port listened on to FILE once serving\n"
    "  --data-dir DIR     folder of the SQLite database (default .)\n"
    "  --db URL           a postgresql:// database instead (also CREASE_SERVER_DB)\n"
    "  --threads N        serving threads (default 2)\n"
    "  --rate N --burst N requests per second and burst allowed per device (default 20, 60;\n"
    "                     a rate of 0 turns the limit off)\n"
    "  --settings FILE    the settings file served as /settings.json\n"
    "  --prizes FILE      the prize file served as /Prize_Json.json\n"
    "  --week-offset N    move the leaderboard week by N (drills and tests)\n";

// Throws on an unknown option, a missing value or a number that does not parse; main turns that
// into the usage text and exit code 2.
bool Parse(int argc, char** argv, Options& o) {
  // Read before the arguments, so --db wins over the environment, and an empty --db goes back to
  // SQLite.
  if (const char* db = std::getenv("CREASE_SERVER_DB")) o.db = db;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and moves i past it, so the loop does not read the value as an
    // option. Whatever follows is taken, even a word that begins with dashes.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--help" || a == "-h") { std::cout << kUsage; std::exit(0); }
    else if (a == "--bind") o.bind = next();
    else if (a == "--port") o.port = std::stoi(next());
    else if (a == "--port-file") o.port_file = next();
    else if (a == "--data-dir") o.data_dir = next();
    else if (a == "--db") o.db = next();
    else if (a == "--threads") o.threads = std::stoi(next());
    else if (a == "--rate") o.rate = std::stod(next());
    else if (a == "--burst") o.burst = std::stod(next());
    else if (a == "--settings") o.settings_file = next();
    else if (a == "--prizes") o.prizes_file = next();
    else if (a == "--week-offset") o.week_offset = std::stoll(next());
    else throw std::invalid_argument("unknown option " + a);
  }
  // Checked here because main later narrows the port to 16 bits, where 65536 would turn into 0.
  if (o.port < 0 || o.port > 65535) throw std::invalid_argument("--port must be 0 to 65535");
  if (o.threads < 1 || o.threads > 64) throw std::invalid_argument("--threads must be 1 to 64");
  return true;
}

// Only an empty path gives the fallback. A path that was named but cannot be opened throws, so a
// mistyped file name stops the start.
std::string ReadFileOr(const std::string& path, const std::string& fallback) {
  if (path.empty()) return fallback;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::invalid_argument("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* kDefaultSettings =
    R"({"Buildno":"5","AppUpdate":"0","AppForceUpdate":"0","MultiplayerUpdate":"0",)"
    R"("MultiplayerMaintain":"0","BannerMenu":"1","BannerGround":"1","Interstitialshow":"12",)"
    R"("Greedy":"1","Zapr":"1","GreedyAdsRefresh":"60","GreedyFloatAd":"1"})";

// Whose bucket a request draws from: the device, else the account, else the address.
std::string RateKey(const engine::ParsedForm& form, const std::string& peer) {
  // The prefix keeps the kinds apart: device 7 draws from "d:7" and account 7 from "u:7". Both
  // spellings of the account field share one prefix, so an account has the same bucket under
  // either.
  if (auto* d = form.Find("deviceid")) return "d:" + *d;
  if (auto* u = form.Find("uid")) return "u:" + *u;
  if (auto* u = form.Find("userid")) return "u:" + *u;
  return "a:" + peer;
}

}  // namespace

// Exit codes: 2 for bad arguments, 1 for a failure while starting or serving, 0 after a normal
// stop. The objects below refer to those made before them, so their order of declaration matters:
// they are destroyed in reverse.
int main(int argc, char** argv) {
  Options o;
  try {
    Parse(argc, argv, o);
  } catch (const std::exception& e) {
    fprintf(stderr, "crease-server: %s\n%s", e.what(), kUsage);
    return 2;
  }
  try {
    std::unique_ptr<cs::Database> db;
    if (!o.db.empty()) {
      // rfind with position 0 only tests the start of the string, so this is a prefix check for
      // either scheme.
      if (o.db.rfind("postgresql://", 0) != 0 && o.db.rfind("postgres://", 0) != 0)
        throw std::invalid_argument("--db takes a postgresql:// URL");
      db = cs::OpenPostgres(o.db);
      // The URL may hold a password, so the log gets the result of RedactedUrl and not the option
      // itself.
      fprintf(stderr, "crease-server: PostgreSQL at %s\n", cs::RedactedUrl(o.db).c_str());
    } else {
      std::filesystem::create_directories(o.data_dir);
      std::string path = (std::filesystem::path(o.data_dir) / "crease-server.sqlite").string();
      db = cs::OpenSqlite(path);
      fprintf(stderr, "crease-server: SQLite at %s\n", path.c_str());
    }
    cs::ConnectionPool pool(*db);
    {
      // The schema is brought up to date before anything serves requests, and the block ends the
      // lease before then.
      auto lease = pool.Borrow();
      int v = cs::MigrateSchema(*lease, db->Kind());
      fprintf(stderr, "crease-server: schema version %d\n", v);
    }
    // Both files are read once, so an edit shows only after a restart.
    std::string settings = ReadFileOr(o.settings_file, kDefaultSettings);
    std::string prizes = ReadFileOr(o.prizes_file, "");
    // Reached with no --prizes option and also with an empty prize file. If the shipped file
    // cannot be read either, the start fails.
    if (prizes.empty()) {
      std::filesystem::path shipped = std::filesystem::path(CREASE_ASSETS) / "Prize_Json.json";
      prizes = ReadFileOr(shipped.string(), "");
    }
    int64_t offset = o.week_offset;
    // The week is worked out at each call, so a running server moves to the new week by itself.
    cs::GameActions actions(pool, [offset] { return cs::WeekOf(std::time(nullptr)) + offset; });
    cs::RateLimiter limiter(o.rate, o.burst);

    cs::HttpLimits limits;
    // The body limit replaces the default in HttpLimits; the header, time and connection limits
    // keep theirs.
    limits.max_body = cs::kMaxBodyBytes;
    engine::FormLimits form_limits;
    form_limits.max_value = cs::kMaxFieldBytes;
    // Called from several serving threads at once. It captures by reference, so all it uses must
    // outlive the server; settings and prizes are only read after this point.
    auto handler = [&](const cs::HttpRequest& req) -> cs::HttpAnswer {
      // Without a query, find gives npos and substr takes the whole target.
      std::string path = req.target.substr(0, req.target.find('?'));
      if (req.method == "POST" && path == "/api") {
        // Decoding comes before the rate check because the bucket's key is taken from the form's
        // fields.
        engine::ParsedForm form = engine::DecodeForm(req.body, form_limits);
        if (!form.ok()) {
          // Built with the JSON library so that quotes in the error text are escaped.
          nlohmann::json err{{"error", form.error}};
          return {400, "application/json", err.dump(), ""};
        }
        if (!limiter.Allow(RateKey(form, req.peer)))
          return {429, "application/json", R"({"error":"too many requests"})", ""};
        cs::Reply reply = actions.Handle(form);
        // Replies belong to one account and change with each action, so no cache may keep them.
        return {reply.http_status, "application/json", reply.json, "no-store"};
      }
      // Answers other methods on /api and anything but GET or HEAD elsewhere, so the paths below
      // need no method check.
      if (path == "/api" || (req.method != "GET" && req.method != "HEAD"))
        return {405, "application/json", R"({"error":"method not allowed"})", ""};
      if (path == "/generate_204") return {204, "", "", "no-store"};
      if (path == "/settings.json") return {200, "application/json", settings, "max-age=60"};
      if (path == "/Prize_Json.json") return {200, "application/json", prizes, "max-age=60"};
      if (path == "/leaderboard") {
        // Read once, so the heading and all four boards agree even if the week turns during the
        // queries. For week 2900 the last two boards are those of 2899.
        int64_t week = actions.CurrentWeek();
        std::vector<cs::BoardSection> sections = {
            {"XP this week", actions.Top(week, false, 50)},
            {"Arcade XP this week", actions.Top(week, true, 50)},
            {"XP last week", actions.Top(week - 1, false, 50)},
            {"Arcade XP last week", actions.Top(week - 1, true, 50)}};
        return {200, "text/html; charset=utf-8", cs::LeaderboardPage(week, sections), "max-age=10"};
      }
      return {404, "application/json", R"({"error":"not found"})", ""};
    };

    cs::HttpServer server(o.bind, static_cast<uint16_t>(o.port), limits, handler);
    if (!o.port_file.empty()) {
      // Written beside the target and then renamed, so a script waiting for the file never reads
      // half a number. The temporary stream closes at the end of its statement, before the rename.
      std::string tmp = o.port_file + ".tmp";
      std::ofstream(tmp) << server.Port() << "\n";
      std::filesystem::rename(tmp, o.port_file);
    }
    fprintf(stderr, "crease-server: serving http://%s:%u/ on %d threads\n", o.bind.c_str(),
            server.Port(), o.threads);
    // Blocks until a signal or Stop.
    server.Run(o.threads);
    fprintf(stderr, "crease-server: stopped\n");
    return 0;
  } catch (const std::exception& e) {
    fprintf(stderr, "crease-server: %s\n", e.what());
    return 1;
  }
}
