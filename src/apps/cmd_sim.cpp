// `crease sim`: a whole match on the simulated ground, no window. The player's side is played
// by the bots, the computer's side by the game's own computer; the match is saved after every
// ball and can be stopped and resumed. Prints the cards and the result as `crease score` does,
// with the game time simulated and the wall time it took.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <ostream>

#include "apps/cli.h"
#include "apps/delivery_json.h"
#include "apps/score_document.h"
#include "engine/paths.h"
#include "engine/store/preference_stores.h"
#include "game/core/controller.h"
#include "game/persistence/saved_match.h"
#include "game/sim/sim_match.h"

namespace {

using crease::CONTROLLER;

// Pads to 16 digits, so hashes line up and compare as text: 255 becomes 00000000000000ff. The
// buffer holds those digits and the terminator.
std::string Hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string Fixed(double v, int digits) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Works in a fixed order: options, store, teams, full names, match set-up, play, then one of two
// printouts. Failures leave by exception, as a UsageError for bad input and a runtime_error for
// the rest; both printouts return 0, also for a match stopped early.
int Run(const apps::Args& args, std::ostream& out) {
  crease::SimOptions o;
  o.mode = static_cast<int>(args.GetInt("mode", 0, 0, 5));
  o.overs = static_cast<int>(args.GetInt("overs", 5, 2, 50));
  o.myTeam = args.Get("my-team");
  o.oppTeam = args.Get("opp-team");
  o.batFirst = args.GetChoice("bat-first", "me", {"me", "opp", "toss"});
  o.difficulty = args.GetChoice("difficulty", "medium", {"easy", "medium", "hard"});
  o.skill = static_cast<float>(args.GetDouble("skill", 0.7, 0, 1));
  o.seed = static_cast<uint64_t>(args.GetInt("seed", 1, 0, 0x7fffffffffffffffLL));
  o.replays = args.GetChoice("replays", "off", {"on", "off"}) == "on";
  o.acceptOffers = args.Has("accept-offers");
  o.edition = static_cast<int>(args.GetInt("edition", 0, 0, 1));
  o.level = static_cast<int>(args.GetInt("level", 0, 0, 17));
  // The default of -1 lies below the range a user may give, so a missing option stays distinct
  // from an explicit 0.
  o.stopAfterBalls = args.GetInt("stop-after-balls", -1, 0, 1LL << 40);
  o.resume = args.Has("resume");
  const bool json = args.Has("json");
  const bool commentary = args.Has("commentary");
  const bool hashes = args.Has("hash");
  // The range check above has to admit 17 for mode 4, so the narrower limit of mode 5 is tested
  // here: level 7 passes with mode 4 and is refused with mode 5.
  if (o.mode == 5 && o.level > 4) throw apps::UsageError("--level must be 0 to 4 for the chase");

  // Started before the store is opened, so the wall time covers loading and set-up as well as
  // play. A steady clock is not moved by changes to the system time.
  const auto wallStart = std::chrono::steady_clock::now();
  engine::PreferenceStores stores = engine::OpenPreferenceStores(engine::paths::DataDir());
  apps::RequireSavable(stores.problem, engine::paths::DataDir());
  // Refers to an object held by `stores`, which therefore has to live until the match has been
  // played and saved.
  engine::KeyValueStore& store = *stores.secure;
  crease::AutoSave::SetStore(&store);

  apps::SquadNames fullNames;
  crease::SimOutcome result;
  try {
    crease::LoadSimTeams(o, store);
    // The match shortens the names for the screens; the printout names the players in full.
    fullNames = apps::CaptureSquadNames();
    // Has to come after the names are captured, and needs the teams loaded by the call before it.
    crease::SetUpSimMatch(o, store);
  } catch (const crease::SimSetupError& e) {
    const std::string what = e.what();
    // The kind of failure is told apart by the wording of the message: a saved match that is
    // missing or unreadable is a runtime error, and any other set-up error counts as wrong usage.
    // Rewording those messages where they are thrown changes which error the user gets.
    if (what.find("no saved match") != std::string::npos || what.find("cannot be read") != std::string::npos)
      throw std::runtime_error(what);
    throw apps::UsageError(what);
  }
  // A progress line on a terminal only.
  const bool progressLine = !json && isatty(STDOUT_FILENO) && isatty(STDERR_FILENO);
  crease::SimProgress progress;
  if (progressLine) {
    // The carriage return and the erase-line sequence make each report overwrite the one before,
    // so a shorter line leaves no tail. With no newline in the text, the flush makes sure it shows
    // at once.
    progress = [](int reports, const std::string& score, const std::string& overs) {
      std::fprintf(stderr, "\r\033[Kball %d  %s  overs %s", reports, score.c_str(), overs.c_str());
      std::fflush(stderr);
    };
  }
  result = crease::RunSimMatch(o, store, progress);
  // Clears the progress line before anything else is printed, including the error thrown below.
  if (progressLine) std::fprintf(stderr, "\r\033[K");
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (!result.error.empty()) throw std::runtime_error(result.error);

  if (json) {
    nlohmann::json doc = apps::ScoreDocument(fullNames);
    // The challenge modes carry their own result text, so it replaces the two-innings result the
    // document was built with, and the player of the match is blanked.
    if (o.mode == 4 || o.mode == 5) {
      doc["result"] = result.challengeResult;
      doc["manOfTheMatch"] = "";
    }
    doc["finished"] = result.finished;
    doc["balls"] = result.balls.size();
    // Every delivery of the match, in order, under its innings.
    for (auto& inn : doc["innings"]) inn["deliveries"] = nlohmann::json::array();
    for (const crease::SimDelivery& d : result.deliveries) {
      // The document lists just the innings that have begun, so a delivery whose index has no
      // entry there is passed over instead of indexing beyond the array.
      if (d.innings < 0 || d.innings >= static_cast<int>(doc["innings"].size())) continue;
      doc["innings"][d.innings]["deliveries"].push_back(apps::DeliveryJson(d));
    }
    doc["gameSeconds"] = result.gameSeconds;
    doc["wallSeconds"] = wallSeconds;
    doc["replays"] = result.replays;
    doc["replayDivergences"] = result.replayDivergences;
    if (commentary) {
      doc["commentary"] = nlohmann::json::array();
      for (const auto& b : result.balls) doc["commentary"].push_back(b.commentary);
    }
    if (hashes) {
      doc["hashes"] = nlohmann::json::array();
      // Written as a hex string because many JSON readers hold numbers as doubles, which cannot
      // represent every 64-bit value exactly.
      for (const auto& b : result.balls) doc["hashes"].push_back({{"ball", b.number}, {"hash", Hex(b.hash)}});
    }
    out << doc.dump(2) << "\n";
    return 0;
  }
  if (commentary)
    for (const auto& b : result.balls) out << b.commentary << "\n";
  if (hashes)
    for (const auto& b : result.balls) out << "ball " << b.number << " hash " << Hex(b.hash) << "\n";
  if (commentary || hashes) out << "\n";
  std::string text = apps::ScoreText(fullNames);
  if (o.mode == 4 || o.mode == 5) {
    // The challenges have their own result: the line after the score lines.
    const size_t at = text.rfind("Match not finished\n");
    // Cuts from the marker to the end of the text. The line printed after this block supplies the
    // ending again, either the challenge's result or the same words, so it appears once.
    if (at != std::string::npos) text.erase(at);
    else if (result.finished) {
      // Drop the two-innings result and player-of-the-match lines the cards end with.
      size_t lines = 0;
      // Each pass removes the final newline and then everything after the newline before it, which
      // is one whole line. From "A: 50/1\nB: 40/3\nA won\nBest: X\n" the first pass drops "Best:
      // X", the second drops "A won", and the score lines remain.
      while (!text.empty() && lines < 2) {
        text.pop_back();
        const size_t nl = text.rfind('\n');
        if (nl == std::string::npos) break;
        text.erase(nl + 1);
        ++lines;
      }
    }
    out << text << (result.finished ? result.challengeResult : std::string("Match not finished")) << "\n";
  } else {
    out << text;
  }
  if (!result.finished) out << "Stopped after " << result.balls.size() << " balls; the match is saved (--resume)\n";
  out << "game time " << Fixed(result.gameSeconds, 1) << " s, wall time " << Fixed(wallSeconds, 3) << " s";
  if (result.replays > 0) out << ", " << result.replays << " replays";
  out << "\n";
  return 0;
}

// The defaults and ranges quoted in these help texts are typed by hand. The values in force are
// the ones in Run, so the two have to be changed together.
apps::Command MakeSimCommand() {
  apps::Command c;
  c.name = "sim";
  c.summary = "play a whole match on the simulated ground, bots for the player, and print the cards";
  c.options = {
      {"mode", "N", "0 quick match, 1 knockout, 2 league, 3 World Cup, 4 super over, 5 chase (default 0)"},
      {"overs", "N", "overs per innings: 2, 5, 10, 20, 30 or 50 (default 5; the chase's length in mode 5)"},
      {"my-team", "NAME", "the player's team, by name or abbreviation (default the first team)"},
      {"opp-team", "NAME", "the opponent (default the next team)"},
      {"bat-first", "me|opp|toss", "who bats first (default me)"},
      {"difficulty", "easy|medium|hard", "the computer's level (default medium)"},
      {"skill", "X", "the player's bots, 0 to 1 (default 0.7)"},
      {"seed", "N", "seed of the match's random draws (default 1)"},
      {"replays", "on|off", "action replays after boundaries and wickets (default off)"},
      {"accept-offers", "", "watch the video of every second-chance offer (default: decline)"},
      {"edition", "N", "mode 2: 0 the India edition, 1 the Pakistan edition (default 0)"},
      {"level", "N", "mode 4: the super-over task 0-17; mode 5: the target range 0-4 (default 0)"},
      {"stop-after-balls", "N", "stop after N balls, leaving the saved match"},
      {"resume", "", "continue the saved match of the mode"},
      {"json", "", "print one JSON document"},
      {"commentary", "", "one line per ball: over.ball, bowler to batsman, what happened"},
      {"hash", "", "a hash of the whole match state after every ball"},
  };
  c.run = Run;
  return c;
}

}  // namespace

CREASE_COMMAND(MakeSimCommand());
