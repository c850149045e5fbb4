// `crease play`: the game in a window. It opens on the main menu; --quick starts a quick
// match at once with the remembered teams, --demo lets the bots play a match (an attract
// mode). With no display it says so in one line and plays the headless match of `crease sim`
// in the terminal instead.
#include <iostream>
#include <ostream>

#include "apps/cli.h"
#include "desktop/display.h"
#include "desktop/play_options.h"
#include "desktop/play_window.h"

namespace {

// The options `crease play` shares with `crease sim`.
const char* const kMatchOptions[] = {"mode", "overs", "my-team", "opp-team", "bat-first", "difficulty",
                                     "skill", "seed", "replays", "hash"};

// Turns the command line into PlayOptions and throws UsageError for combinations or formats it
// cannot accept. The numeric getters take the default first, then the lowest and highest value
// allowed.
desktop::PlayOptions ReadOptions(const apps::Args& args) {
  desktop::PlayOptions o;
  if (args.Has("quick") && args.Has("demo")) throw apps::UsageError("--quick and --demo do not go together");
  if (args.Has("quick")) o.start = desktop::PlayStart::Quick;
  if (args.Has("demo")) o.start = desktop::PlayStart::Demo;
  crease::SimOptions& m = o.match;
  m.mode = static_cast<int>(args.GetInt("mode", 0, 0, 5));
  m.overs = static_cast<int>(args.GetInt("overs", 5, 2, 50));
  m.myTeam = args.Get("my-team");
  m.oppTeam = args.Get("opp-team");
  m.batFirst = args.GetChoice("bat-first", "me", {"me", "opp", "toss"});
  m.difficulty = args.GetChoice("difficulty", "medium", {"easy", "medium", "hard"});
  m.skill = static_cast<float>(args.GetDouble("skill", 0.7, 0, 1));
  // The upper bound is the largest signed 64-bit number, so the cast to unsigned changes no
  // accepted seed.
  m.seed = static_cast<uint64_t>(args.GetInt("seed", 1, 0, 0x7fffffffffffffffLL));
  // The default depends on o.start, so --demo has to be read before this line.
  m.replays = args.GetChoice("replays", o.start == desktop::PlayStart::Demo ? "on" : "off", {"on", "off"}) == "on";
  o.hash = args.Has("hash");
  // Width and height are written only when the option is given; otherwise the defaults of
  // PlayOptions stand.
  if (args.Has("size")) {
    auto size = desktop::ParseSize(args.Get("size"));
    if (!size) throw apps::UsageError("--size must be WIDTHxHEIGHT, e.g. 1280x720 (320x200 to 7680x4320)");
    o.width = size->first;
    o.height = size->second;
  }
  // The Has test keeps "not given" apart from "off". Without the option the field is left alone,
  // so the "off" default here does not come into play.
  if (args.Has("fullscreen")) o.fullscreen = args.GetChoice("fullscreen", "off", {"on", "off"}) == "on";
  o.scriptPath = args.Get("script");
  for (const std::string& text : args.GetAll("screenshot")) {
    auto shot = desktop::ParseScreenshot(text);
    if (!shot) throw apps::UsageError("--screenshot must be FRAME:PATH, e.g. 120:/tmp/toss.png");
    o.screenshots.push_back(*shot);
  }
  // The default of -1 lies below the lowest value a user may give, so it can only mean that no
  // limit was asked for. The 0 of steps-per-frame works the same way.
  o.frames = args.GetInt("frames", -1, 1, 1LL << 40);
  o.frameStatsPath = args.Get("frame-stats");
  o.stepsPerFrame = static_cast<int>(args.GetInt("steps-per-frame", 0, 1, 600));
  return o;
}

// The options are read before the display is checked, so a mistyped option is refused on a machine
// without a display too. The result of the window or of the terminal match becomes the command's
// result.
int Run(const apps::Args& args, std::ostream& out) {
  const desktop::PlayOptions options = ReadOptions(args);
  std::string why;
  if (!desktop::DisplayAvailable(&why)) {
    out << "crease play: " << why << "; playing the match in the terminal instead\n";
    apps::Args sim;
    // Only options the user really gave are copied, which leaves the others to the defaults of
    // `crease sim`. The replays that --demo turns on by default are therefore not passed on, and
    // neither are window options such as --size.
    for (const char* name : kMatchOptions)
      if (args.Has(name)) sim.values_[name] = args.Get(name);
    return apps::Commands().at("sim").run(sim, out);
  }
  return desktop::RunPlayWindow(options, out, std::cerr);
}

// Builds the command's name, help and entry point. An option added here also needs reading in
// ReadOptions, and a place in kMatchOptions if the terminal match should honour it.
apps::Command MakePlayCommand() {
  apps::Command c;
  c.name = "play";
  c.summary = "play in a window: the main menu, a quick match (--quick) or the bots' demo (--demo)";
  // Each entry holds the name, the value's placeholder and the help text. An empty placeholder
  // marks a flag without a value, and the final true on screenshot lets it be repeated, which is
  // why ReadOptions fetches it with GetAll.
  c.options = {
      {"quick", "", "start a quick match at once with the remembered teams"},
      {"demo", "", "the bots play both sides (an attract mode); ends after the result"},
      {"mode", "N", "--demo: 0 quick match ... 5 chase, as `crease sim` (default 0)"},
      {"overs", "N", "--quick and --demo: overs per innings, 2, 5, 10, 20, 30 or 50 (default 5)"},
      {"my-team", "NAME", "--quick and --demo: the player's team (default the remembered one or the first)"},
      {"opp-team", "NAME", "--quick and --demo: the opponent"},
      {"bat-first", "me|opp|toss", "--quick and --demo: who bats first (default me)"},
      {"difficulty", "easy|medium|hard", "the computer's level (default medium)"},
      {"skill", "X", "the bots playing the player's side, 0 to 1 (default 0.7)"},
      {"seed", "N", "seed of the match's draws (default 1)"},
      {"replays", "on|off", "action replays after boundaries and wickets (default on for --demo, else off)"},
      {"hash", "", "--demo: print the state hash after every ball, as `crease sim --hash`"},
      {"size", "WxH", "the window's size in pixels (default 1280x720)"},
      {"fullscreen", "on|off", "fullscreen (default the stored setting; F11 switches and stores it)"},
      {"script", "FILE", "timed input events, one a line, stamped with the game step they happen on"},
      {"screenshot", "FRAME:PATH", "save drawn frame FRAME (from 0) as a PNG; may be repeated", true},
      {"frames", "N", "quit after N drawn frames"},
      {"frame-stats", "FILE", "write the time of every frame and the game logic's share as JSON"},
      {"steps-per-frame", "N", "take exactly N game steps a frame instead of following the clock (tests)"},
  };
  c.run = Run;
  return c;
}

}  // namespace

CREASE_COMMAND(MakePlayCommand());
