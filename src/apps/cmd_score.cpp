// `crease score`: plays a whole match from a file of ball reports, one JSON object per line,
// in the order the ground would send them, saving the match after every ball as the game
// does. A report that cannot be applied stops the run with an error naming its line; the
// saved match then stays as it was before that line.
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "apps/cli.h"
#include "apps/score_document.h"
#include "apps/score_file.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "engine/store/preference_stores.h"
#include "game/core/controller.h"
#include "game/core/xml_reader.h"
#include "game/match/scripted_match.h"
#include "game/persistence/saved_match.h"

namespace {

using crease::CONTROLLER;

const std::vector<int> kOversChoices = {2, 5, 10, 20, 30, 50};

int FindTeam(const std::string& wanted, int fallback) {
  if (wanted.empty()) return fallback;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (size_t i = 0; i < CONTROLLER::TeamList.size(); ++i) {
    const auto& t = CONTROLLER::TeamList[i];
    if (lower(t.teamName) == lower(wanted) || lower(t.abbrevation) == lower(wanted)) return static_cast<int>(i);
  }
  throw apps::UsageError("no team named '" + wanted + "'");
}

bool LoadTeams(int mode, engine::KeyValueStore& store) {
  engine::FolderResources resources(engine::paths::AssetsDir());
  crease::XMLReader reader(resources, store);
  if (mode == 2) {
    CONTROLLER::tournamentType = "Zenith";
    return reader.LoadTeams(0);
  }
  auto text = resources.LoadText(crease::XMLReader::kWorldCupTeams);
  return text && reader.ParseWorldCupTeams(*text);
}

int Run(const apps::Args& args, std::ostream& out) {
  if (args.Positional().empty()) throw apps::UsageError("give the file of ball reports (or - for stdin)");
  int mode = static_cast<int>(args.GetInt("mode", 0, 0, 3));
  int overs = static_cast<int>(args.GetInt("overs", 20, 2, 50));
  auto oversAt = std::find(kOversChoices.begin(), kOversChoices.end(), overs);
  if (oversAt == kOversChoices.end()) throw apps::UsageError("--overs must be 2, 5, 10, 20, 30 or 50");
  std::string batFirst = args.GetChoice("bat-first", "me", {"me", "opp"});
  uint64_t seed = static_cast<uint64_t>(args.GetInt("seed", 1, 0, 0x7fffffffffffffffLL));
  long long stopAfter = args.GetInt("stop-after", -1, 0, 1LL << 40);
  bool resume = args.Has("resume");
  // The file is opened before anything else is touched: a folder or an unreadable path
  // leaves the saved match as it is.
  std::unique_ptr<std::istream> input = apps::OpenScoreFile(args.Positional()[0]);
  apps::ScoreLines lines(*input);

  engine::PreferenceStores stores = engine::OpenPreferenceStores(engine::paths::DataDir());
  apps::RequireSavable(stores.problem, engine::paths::DataDir());
  engine::KeyValueStore& store = *stores.secure;
  crease::AutoSave::SetStore(&store);

  CONTROLLER::PlayModeSelected = mode;
  if (!LoadTeams(mode, store) || CONTROLLER::TeamList.size() < 2) throw std::runtime_error("the team data cannot be read");
  CONTROLLER::Overs = {2, 5, 10, 20, 30, 50, 0};
  // The match shortens the names for the screens; the printout names the players in full.
  const apps::SquadNames fullNames = apps::CaptureSquadNames();
  CONTROLLER::GameStartsFromSave = resume;
  if (resume) {
    if (crease::AutoSave::ReadFile().empty()) throw std::runtime_error("there is no saved match for this mode");
  } else {
    CONTROLLER::oversSelectedIndex = static_cast<int>(oversAt - kOversChoices.begin());
    CONTROLLER::myTeamIndex = FindTeam(args.Get("my-team"), 0);
    CONTROLLER::opponentTeamIndex = FindTeam(args.Get("opp-team"), CONTROLLER::myTeamIndex == 1 ? 0 : 1);
    if (CONTROLLER::myTeamIndex == CONTROLLER::opponentTeamIndex) throw apps::UsageError("the two teams must differ");
    CONTROLLER::meFirstBatting = batFirst == "me" ? 1 : 0;
    // A new match of the mode replaces its unfinished one.
    crease::AutoSave::DeleteFile();
  }

  crease::ScriptedMatch match(store);
  if (!match.Start(seed)) throw std::runtime_error("the saved match cannot be read");

  // A resumed match has already taken the reports it saved; the rest of the file follows.
  long long skip = resume ? crease::ScriptedMatch::ReportsPlayed() : 0;
  long long applied = 0;
  std::string line;
  while (lines.Next(line)) {
    if (skip > 0) {
      --skip;
      continue;
    }
    if (stopAfter >= 0 && applied >= stopAfter) break;
    std::string where = "line " + std::to_string(lines.number()) + ": ";
    if (match.Over()) throw std::runtime_error(where + "a report after the match has ended");
    std::string error;
    auto report = crease::ParseBallReport(line, error);
    if (!report) throw std::runtime_error(where + error);
    error = match.Deliver(*report);
    if (!error.empty()) throw std::runtime_error(where + error);
    ++applied;
  }
  if (skip > 0) throw std::runtime_error("the file holds fewer reports than the saved match has played");

  if (args.Has("json")) out << apps::ScoreDocument(fullNames).dump(2) << "\n";
  else out << apps::ScoreText(fullNames);
  return 0;
}

apps::Command MakeScoreCommand() {
  apps::Command c;
  c.name = "score";
  c.summary = "play a match from a file of ball reports and print the cards and the result";
  c.usage = "FILE";
  c.max_positional = 1;
  c.options = {
      {"mode", "N", "mode number: 0 quick match, 1 knockout, 2 league, 3 World Cup (default 0)"},
      {"overs", "N", "overs per innings: 2, 5, 10, 20, 30 or 50 (default 20)"},
      {"my-team", "NAME", "the player's team, by name or abbreviation (default the first team)"},
      {"opp-team", "NAME", "the opponent (default the next team)"},
      {"bat-first", "me|opp", "who bats first (default me)"},
      {"seed", "N", "seed of the match's random draws (default 1)"},
      {"stop-after", "N", "stop after N reports, leaving the saved match"},
      {"resume", "", "continue the saved match of the mode with the rest of the file"},
      {"json", "", "print one JSON document"},
  };
  c.run = Run;
  return c;
}

}  // namespace

CREASE_COMMAND(MakeScoreCommand());
