// `crease stats`: plays N matches on the simulated ground, one independent match per worker
// process on every core, and prints the figures a cricket analyst reads matches by, beside
// those of a folder of real matches (`--compare DIR`). Each match is fixed by its number
// alone (its seed, teams and who bats first), so the table is the same for any number of
// workers.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/cli.h"
#include "engine/random.h"
#include "engine/store/memory_store.h"
#include "game/core/controller.h"
#include "game/persistence/saved_match.h"
#include "game/sim/cricsheet_match.h"
#include "game/sim/match_tally.h"
#include "game/sim/sim_match.h"

namespace {

using crease::CONTROLLER;
using crease::TalliedMatch;

// One match to play: everything that decides it.
struct MatchSpec {
  crease::SimOptions options;
};

// The teams of the World Cup data, by name, with their ranks.
struct TeamEntry {
  std::string name;
  // Stays 0 when the rank text in the data does not begin with a number.
  int rank = 0;
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string Lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Loads the teams into the shared CONTROLLER state with a throwaway memory store, then copies out
// the names and ranks. The caller can use the copies after that state is reset for a match.
std::vector<TeamEntry> ReadTeams(const crease::SimOptions& base) {
  engine::MemoryStore store;
  CONTROLLER::ResetToDefaults();
  crease::LoadSimTeams(base, store);
  std::vector<TeamEntry> teams;
  for (const crease::TeamInfo& t : CONTROLLER::TeamList) {
    int rank = 0;
    try {
      // std::stoi accepts trailing text, so "3rd" gives 3, but throws on empty, non-numeric or
      // out-of-range text. Such a team is kept with rank 0.
      rank = std::stoi(t.rank);
    } catch (...) {
      rank = 0;
    }
    teams.push_back({t.teamName, rank});
  }
  return teams;
}

// Plays one match in this process, from a clean match state.
TalliedMatch PlayOne(const MatchSpec& spec) {
  // Each match gets its own store in memory, so its saves do not touch the player's stored data or
  // meet those of another match.
  engine::MemoryStore store;
  CONTROLLER::ResetToDefaults();
  crease::AutoSave::SetStore(&store);
  // The saver's state is cleared along with the controller's, because one worker process plays
  // several matches in a row and nothing may carry over between them.
  crease::AutoSave::ResetSavedOverState();
  crease::LoadSimTeams(spec.options, store);
  crease::SetUpSimMatch(spec.options, store);
  const crease::SimOutcome out = crease::RunSimMatch(spec.options, store);
  // The store is a local variable, so the saver has to let go of it before this function returns
  // or throws the error below.
  crease::AutoSave::SetStore(nullptr);
  if (!out.error.empty()) throw std::runtime_error(out.error);
  TalliedMatch m;
  m.overs = spec.options.overs;
  // Who batted first is read from the match state after play, not from the options, so the teams
  // are listed in the order they really batted.
  const bool meFirst = CONTROLLER::meFirstBatting == 1;
  const std::string& mine = CONTROLLER::TeamList.at(CONTROLLER::myTeamIndex).teamName;
  const std::string& theirs = CONTROLLER::TeamList.at(CONTROLLER::opponentTeamIndex).teamName;
  m.battingTeams = {meFirst ? mine : theirs, meFirst ? theirs : mine};
  // Sized to two up front, so an innings that never began is present but empty.
  m.innings.resize(2);
  for (const crease::SimDelivery& d : out.deliveries)
    if (d.innings >= 0 && d.innings < 2) m.innings[d.innings].push_back(d);
  int runs[2] = {0, 0};
  for (int i = 0; i < 2; ++i)
    for (const auto& d : m.innings[i]) runs[i] += d.Total();
  // The winner is worked out from the runs of the deliveries: 150 against 151 picks index 1, the
  // side batting second. Equal totals leave the name empty, which Run treats as undecided.
  if (runs[0] != runs[1]) m.winner = m.battingTeams[runs[1] > runs[0] ? 1 : 0];
  return m;
}

// Together with FromJson this is the format between worker and parent, so a key changed in one has
// to change in the other. Each delivery travels as a single text line inside the array.
nlohmann::json ToJson(const TalliedMatch& m) {
  nlohmann::json j = {{"overs", m.overs}, {"teams", m.battingTeams}, {"winner", m.winner}};
  j["innings"] = nlohmann::json::array();
  for (const auto& inn : m.innings) {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& d : inn) lines.push_back(crease::DeliveryLine(d));
    j["innings"].push_back(lines);
  }
  return j;
}

TalliedMatch FromJson(const nlohmann::json& j) {
  TalliedMatch m;
  m.overs = j.at("overs").get<int>();
  m.battingTeams = j.at("teams").get<std::vector<std::string>>();
  m.winner = j.at("winner").get<std::string>();
  for (const auto& inn : j.at("innings")) {
    m.innings.emplace_back();
    for (const auto& line : inn) {
      auto d = crease::DeliveryFromLine(line.get<std::string>());
      // A line that does not parse yields an empty optional. Throwing here keeps a match with a
      // missing ball out of the figures.
      if (!d) throw std::runtime_error("a worker sent a damaged delivery");
      m.innings.back().push_back(*d);
    }
  }
  return m;
}

// Plays every spec on `workers` processes, match i on worker i % workers; each worker sends
// one JSON line per match back through its pipe.
std::vector<TalliedMatch> PlayAll(const std::vector<MatchSpec>& specs, int workers, bool progress) {
  // No more workers than matches, and at least one: 16 jobs for 3 matches start 3 processes. The
  // lower bound also keeps the stride of the workers' loop above zero.
  workers = std::max(1, std::min<int>(workers, static_cast<int>(specs.size())));
  struct Worker {
    pid_t pid = -1;
    // The parent's read end of the pipe, set back to -1 once the worker has finished sending.
    int fd = -1;
    // Bytes received but not yet ended by a newline.
    std::string buffer;
  };
  std::vector<Worker> pool(workers);
  // fork copies unwritten output buffers into the child, so they are emptied first to keep text
  // from being printed twice.
  std::cout.flush();
  std::cerr.flush();
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot open a pipe to a worker");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a worker process");
    if (pid == 0) {
      close(fds[0]);
      // The child inherits the parent's read ends for the workers started earlier. While it held
      // them open, those workers would not notice that the parent had gone.
      for (int other = 0; other < w; ++other) close(pool[other].fd);
      int status = 0;
      // Worker 1 of 4 plays matches 1, 5, 9 and so on, counted from 0. The split is fixed in
      // advance, so the processes need no coordination.
      for (size_t i = w; i < specs.size(); i += workers) {
        std::string line;
        try {
          line = nlohmann::json({{"i", i}, {"match", ToJson(PlayOne(specs[i]))}}).dump() + "\n";
        } catch (const std::exception& e) {
          // A failed match is reported as a line of its own, and the worker carries on with its
          // next match. Status 1 tells the parent that the process itself ran to its end.
          line = nlohmann::json({{"i", i}, {"error", e.what()}}).dump() + "\n";
          status = 1;
        }
        // A pipe may accept part of a long line, so the rest is sent in further writes.
        for (size_t sent = 0; sent < line.size();) {
          const ssize_t n = write(fds[1], line.data() + sent, line.size() - sent);
          if (n <= 0) _exit(2);
          sent += static_cast<size_t>(n);
        }
      }
      close(fds[1]);
      // Ends the child without running the exit handlers or flushing the buffers it inherited from
      // the parent.
      _exit(status);
    }
    // As long as the parent kept the write end open, reading this pipe would never reach its end.
    // Closing it before the next fork also keeps it out of later workers.
    close(fds[1]);
    pool[w] = {pid, fds[0], ""};
  }
  // One slot per match, filled by index, so the output follows the order of the specs whatever
  // order the lines arrive in.
  std::vector<std::optional<TalliedMatch>> results(specs.size());
  std::string firstError;
  size_t done = 0;
  int open = workers;
  while (open > 0) {
    std::vector<pollfd> fds;
    // Position k in the poll list belongs to worker owner[k]. The two lists are rebuilt on each
    // round because finished workers drop out.
    std::vector<int> owner;
    for (int w = 0; w < workers; ++w)
      if (pool[w].fd >= 0) {
        fds.push_back({pool[w].fd, POLLIN, 0});
        owner.push_back(w);
      }
    // A poll interrupted by a signal returns a negative value and is tried again.
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    for (size_t k = 0; k < fds.size(); ++k) {
      // A hang-up also leads to a read, since data the worker wrote before it ended may still wait
      // in the pipe. The pipe is closed when read returns 0 or fails.
      if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& wk = pool[owner[k]];
      char chunk[65536];
      const ssize_t n = read(wk.fd, chunk, sizeof chunk);
      if (n <= 0) {
        close(wk.fd);
        wk.fd = -1;
        --open;
        continue;
      }
      wk.buffer.append(chunk, static_cast<size_t>(n));
      // One chunk may hold several lines and the start of another. The loop takes each complete
      // line off the front and leaves the unfinished part for the next read.
      for (size_t nl; (nl = wk.buffer.find('\n')) != std::string::npos;) {
        // With exceptions turned off, bad input gives a discarded value, which is tested below.
        const nlohmann::json j = nlohmann::json::parse(wk.buffer.substr(0, nl), nullptr, false);
        wk.buffer.erase(0, nl + 1);
        if (j.is_discarded() || !j.contains("i")) {
          if (firstError.empty()) firstError = "a worker sent a damaged line";
          continue;
        }
        const size_t i = j["i"].get<size_t>();
        if (j.contains("error")) {
          // Keeps the first error to arrive, and numbers the match from 1 for the user: index 0 is
          // reported as "match 1".
          if (firstError.empty()) firstError = "match " + std::to_string(i + 1) + ": " + j["error"].get<std::string>();
        } else if (i < results.size()) {
          results[i] = FromJson(j["match"]);
        }
        ++done;
        if (progress) {
          std::fprintf(stderr, "\r\033[Kmatch %zu of %zu", done, specs.size());
          std::fflush(stderr);
        }
      }
    }
  }
  bool crashed = false;
  for (const Worker& wk : pool) {
    int status = 0;
    // Collects the exit status, so that no finished child is left behind as a zombie. The errors
    // are thrown after this loop for the same reason.
    waitpid(wk.pid, &status, 0);
    // 0 and 1 are the normal endings of a worker. A signal, or the 2 it uses when a write fails,
    // counts as a crash.
    crashed |= !WIFEXITED(status) || WEXITSTATUS(status) > 1;
  }
  if (progress) std::fprintf(stderr, "\r\033[K");
  if (!firstError.empty()) throw std::runtime_error(firstError);
  std::vector<TalliedMatch> played;
  for (size_t i = 0; i < results.size(); ++i) {
    if (!results[i]) throw std::runtime_error("match " + std::to_string(i + 1) + " was not played" +
                                              (crashed ? " (a worker stopped)" : ""));
    played.push_back(std::move(*results[i]));
  }
  return played;
}

// Returns the matches of the wanted length. Files that do not parse, have another number of overs
// or have fewer than two innings add to `skipped`; an unreadable folder or one without a usable
// match throws.
std::vector<TalliedMatch> ReadFolder(const std::string& dir, int overs, int& skipped) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) throw std::runtime_error("cannot read the folder " + dir + ": " + ec.message());
  // A directory is listed in no particular order, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<TalliedMatch> matches;
  for (const auto& f : files) {
    std::ifstream in(f);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::string error;
    std::optional<TalliedMatch> m = doc.is_discarded() ? std::nullopt : crease::ReadCricsheetMatch(doc, error);
    if (!m || m->overs != overs || m->innings.size() < 2) {
      ++skipped;
      continue;
    }
    matches.push_back(std::move(*m));
  }
  if (matches.empty()) throw std::runtime_error("no " + std::to_string(overs) + "-over matches in " + dir);
  return matches;
}

// The stronger side's share of the wins over `n` matches of the two teams, alternating who bats
// first and which side is the player's.
struct StrengthRun {
  std::string stronger, weaker;
  // A percentage from 0 to 100 of the decided matches, not a count.
  double strongerWins = 0;
  int matches = 0;
};

std::string Fixed(double v, int digits) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Builds the full list of matches first, plays it in a single PlayAll call, then divides the
// results by position into the main table and the strength runs. The real matches are tallied by
// the same functions, so both columns mean the same thing.
int Run(const apps::Args& args, std::ostream& out) {
  const int matches = static_cast<int>(args.GetInt("matches", 100, 1, 100000));
  crease::SimOptions base;
  base.overs = static_cast<int>(args.GetInt("overs", 20, 2, 50));
  base.difficulty = args.GetChoice("difficulty", "medium", {"easy", "medium", "hard"});
  base.skill = static_cast<float>(args.GetDouble("skill", 0.7, 0, 1));
  const uint64_t seed = static_cast<uint64_t>(args.GetInt("seed", 1, 0, 0x7fffffffffffffffLL));
  // hardware_concurrency may return 0 when the number is not known, hence the floor of 1.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int workers = static_cast<int>(args.GetInt("jobs", cores, 1, 1024));
  const bool json = args.Has("json");
  const bool strength = args.Has("strength");
  const std::string compare = args.Get("compare");
  const bool progress = !json && isatty(STDERR_FILENO);

  const std::vector<TeamEntry> teams = ReadTeams(base);
  if (teams.size() < 2) throw std::runtime_error("the team data has fewer than two teams");
  // Ignores case but returns the spelling of the team data, so later comparisons of names can be
  // exact.
  auto teamNamed = [&](const std::string& wanted) -> std::string {
    for (const auto& t : teams)
      if (t.name == wanted || Lowered(t.name) == Lowered(wanted)) return t.name;
    throw apps::UsageError("no team named '" + wanted + "'");
  };
  const std::string myTeam = args.Has("my-team") ? teamNamed(args.Get("my-team")) : "";
  const std::string oppTeam = args.Has("opp-team") ? teamNamed(args.Get("opp-team")) : "";

  // Match i: its own seed, a pair of teams drawn for it (or the ones given), and the sides
  // taking turns to bat first.
  std::vector<MatchSpec> specs;
  for (int i = 0; i < matches; ++i) {
    MatchSpec s{base};
    s.options.seed = seed + static_cast<uint64_t>(i);
    // The teams come from a stream made of the seed and the match number, so match i draws the
    // same pair however many matches are played.
    engine::Random draw = engine::Random::Stream(seed, {0x57a75ull, static_cast<uint64_t>(i)});
    const int a = draw.Range(0, static_cast<int>(teams.size()));
    int b = draw.Range(0, static_cast<int>(teams.size()) - 1);
    // b is drawn from one value fewer and then steps over a. With ten teams and a = 3, a draw of 2
    // stays 2, 3 becomes 4 and 8 becomes 9, so a team is not paired with itself.
    if (b >= a) ++b;
    s.options.myTeam = myTeam.empty() ? teams[a].name : myTeam;
    s.options.oppTeam = oppTeam.empty() ? teams[b == a ? (a + 1) % teams.size() : b].name : oppTeam;
    if (s.options.myTeam == s.options.oppTeam) throw apps::UsageError("the two teams must differ");
    s.options.batFirst = i % 2 == 0 ? "me" : "opp";
    specs.push_back(s);
  }
  std::vector<MatchSpec> strengthSpecs;
  std::vector<StrengthRun> runs;
  if (strength) {
    std::vector<TeamEntry> byRank = teams;
    std::sort(byRank.begin(), byRank.end(), [](const TeamEntry& x, const TeamEntry& y) { return x.rank < y.rank; });
    // The lower rank number is taken as the stronger side. With ten teams `middle` is 5, so the
    // second pair is the fifth and sixth in rank order.
    const size_t middle = byRank.size() / 2;
    runs = {{byRank.front().name, byRank.back().name}, {byRank[middle - 1].name, byRank[middle].name}};
    for (const StrengthRun& r : runs) {
      for (int i = 0; i < matches; ++i) {
        MatchSpec s{base};
        s.options.seed = seed + static_cast<uint64_t>(i);
        // Alternate who bats first and which side is the player's.
        const bool strongerIsMine = (i / 2) % 2 == 0;
        s.options.myTeam = strongerIsMine ? r.stronger : r.weaker;
        s.options.oppTeam = strongerIsMine ? r.weaker : r.stronger;
        s.options.batFirst = i % 2 == 0 ? "me" : "opp";
        strengthSpecs.push_back(s);
      }
    }
  }
  std::vector<MatchSpec> all = specs;
  // The order matters when the results are read back: first `matches` entries for the table, then
  // `matches` for each strength run.
  all.insert(all.end(), strengthSpecs.begin(), strengthSpecs.end());

  const auto wallStart = std::chrono::steady_clock::now();
  const std::vector<TalliedMatch> played = PlayAll(all, workers, progress);
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const std::vector<TalliedMatch> table(played.begin(), played.begin() + matches);
  const crease::TallyTable game = crease::Tally(table);
  for (size_t r = 0; r < runs.size(); ++r) {
    int wins = 0, decided = 0;
    for (int i = 0; i < matches; ++i) {
      // Skips the table's matches and the earlier runs: with 100 matches, run 1 and i = 5 give
      // index 205.
      const TalliedMatch& m = played[matches + r * matches + i];
      if (m.winner.empty()) continue;
      ++decided;
      wins += m.winner == runs[r].stronger;
    }
    runs[r].matches = matches;
    // Matches without a winner are left out of the divisor: 60 wins in 96 decided matches make
    // 62.5. When none was decided the share is 0, which avoids dividing by zero.
    runs[r].strongerWins = decided > 0 ? 100.0 * wins / decided : 0;
  }

  std::optional<crease::TallyTable> real;
  int skipped = 0;
  if (!compare.empty()) real = crease::Tally(ReadFolder(compare, base.overs, skipped));

  const auto gameFigures = crease::Figures(game);
  // Both lists come from crease::Figures, and the text table below pairs them by index. Without
  // real matches this one is empty and must not be indexed.
  const auto realFigures = real ? crease::Figures(*real) : decltype(gameFigures){};
  if (json) {
    nlohmann::json doc;
    doc["matches"] = game.matches;
    doc["overs"] = base.overs;
    doc["workers"] = std::min<int>(workers, static_cast<int>(all.size()));
    doc["wallSeconds"] = wallSeconds;
    for (const auto& [name, value] : gameFigures) doc["game"][name] = value;
    if (real) {
      doc["realMatches"] = real->matches;
      for (const auto& [name, value] : realFigures) doc["real"][name] = value;
    }
    // With no strength runs the loop does nothing, and the document has no "strength" key.
    for (const StrengthRun& r : runs)
      doc["strength"].push_back(
          {{"stronger", r.stronger}, {"weaker", r.weaker}, {"matches", r.matches}, {"strongerWins", r.strongerWins}});
    out << doc.dump(2) << "\n";
    return 0;
  }
  char head[160];
  std::snprintf(head, sizeof head, "%-42s %10s", "per innings", "game");
  out << head << (real ? "       real" : "") << "\n";
  for (size_t i = 0; i < gameFigures.size(); ++i) {
    char line[160];
    std::snprintf(line, sizeof line, "%-42s %10s", gameFigures[i].first.c_str(), Fixed(gameFigures[i].second, 2).c_str());
    out << line;
    // Right-aligns the figure in ten columns: "7.25" gets six blanks. The min keeps the unsigned
    // subtraction from wrapping when a figure is longer than ten characters.
    if (real) out << " " << std::string(10 - std::min<size_t>(10, Fixed(realFigures[i].second, 2).size()), ' ')
                  << Fixed(realFigures[i].second, 2);
    out << "\n";
  }
  out << game.matches << " matches of " << base.overs << " overs";
  if (real) out << "; " << real->matches << " real matches from " << compare;
  out << "\n";
  for (const StrengthRun& r : runs)
    out << r.stronger << " beat " << r.weaker << " in " << Fixed(r.strongerWins, 1) << " % of " << r.matches
        << " matches\n";
  out << "wall time " << Fixed(wallSeconds, 1) << " s on " << std::min<int>(workers, static_cast<int>(all.size()))
      << " workers\n";
  return 0;
}

// As with the simulation command, the defaults quoted here repeat the values in Run by hand.
apps::Command MakeStatsCommand() {
  apps::Command c;
  c.name = "stats";
  c.summary = "play many matches on the simulated ground in parallel and print the figures of the cricket they make";
  c.options = {
      {"matches", "N", "matches to play (default 100)"},
      {"overs", "N", "overs per innings (default 20)"},
      {"seed", "N", "seed of the first match; match i plays seed + i (default 1)"},
      {"jobs", "N", "worker processes (default one per core)"},
      {"my-team", "NAME", "the player's team in every match (default a pair drawn per match)"},
      {"opp-team", "NAME", "the opponent in every match"},
      {"difficulty", "easy|medium|hard", "the computer's level (default medium)"},
      {"skill", "X", "the player's bots, 0 to 1 (default 0.7)"},
      {"compare", "DIR", "a folder of real ball-by-ball matches (JSON) to print beside the game's"},
      {"strength", "", "also the top side against the bottom one, and two sides of the middle ranks"},
      {"json", "", "print one JSON document"},
  };
  c.run = Run;
  return c;
}

}  // namespace

CREASE_COMMAND(MakeStatsCommand());
