// `crease nets`: deliveries on the ground with nobody in the field, one line per ball.
#include <ostream>

#include "apps/cli.h"
#include "engine/asset_reader.h"
#include "engine/scene/scene_object.h"
#include "game/ground/delivery/nets.h"
#include "game/ground/fielding/ground_fielding.h"
#include "game/ground/fielding/ground_replay.h"

namespace {

apps::Command MakeNetsCommand() {
  apps::Command c;
  c.name = "nets";
  c.summary = "bowl deliveries on the ground and print what became of each";
  c.options = {
      {"balls", "N", "deliveries to bowl (default 6)"},
      {"bowler", "KIND", "fast, medium or spin (default fast)"},
      {"hand", "HAND", "the bowler's arm: right or left (default right)"},
      {"batsman", "WHO", "computer, bot or leave (default computer)"},
      {"batting-hand", "HAND", "right or left (default right)"},
      {"bowling", "WHO", "computer or bot: who works the bowling meters (default computer)"},
      {"skill", "S", "the bots' skill from 0 to 1 (default 0.7)"},
      {"seed", "N", "random seed (default 1)"},
      {"field", "", "put the fielders, the keeper and the runners on the ground"},
      {"replays", "ON", "on or off: replay the balls that get one (default on; needs --field)"},
      {"skip-replays", "SEED", "skip every replay at a moment drawn from SEED (needs --replays on)"},
      {"json", "", "print one JSON document instead of text"},
  };
  c.run = [](const apps::Args& args, std::ostream& out) {
    crease::NetsOptions o;
    o.balls = static_cast<int>(args.GetInt("balls", 6, 1, 1000000));
    o.bowler = args.GetChoice("bowler", "fast", {"fast", "medium", "spin"});
    o.hand = args.GetChoice("hand", "right", {"right", "left"});
    o.batsman = args.GetChoice("batsman", "computer", {"computer", "bot", "leave"});
    o.battingHand = args.GetChoice("batting-hand", "right", {"right", "left"});
    o.bowling = args.GetChoice("bowling", "computer", {"computer", "bot"});
    // Only one side belongs to the player, so a bowling bot is accepted against the computer
    // batsman alone: --bowling bot with --batsman bot or leave ends in a usage error before any
    // ball is bowled.
    if (o.bowling == "bot" && o.batsman != "computer")
      throw apps::UsageError("--bowling bot needs --batsman computer (one side is the player's)");
    o.skill = static_cast<float>(args.GetDouble("skill", 0.7, 0, 1));
    o.seed = static_cast<uint64_t>(args.GetInt("seed", 1, 0, 1LL << 62));
    const bool replays = args.GetChoice("replays", "on", {"on", "off"}) == "on";
    // Without --field no hook is filled in and the NetsOptions defaults stay: --replays is still
    // checked for a valid choice but changes nothing, and --skip-replays is not read.
    if (args.Has("field")) {
      const float skill = o.skill;
      const uint64_t seed = o.seed;
      // The lambda captures by value and cannot assign to its own copies, so the bot sits in a
      // slot behind a shared pointer. This also keeps the bot alive after the lambda returns,
      // which matters because Input is given a bare pointer to it.
      auto bot = std::make_shared<std::unique_ptr<crease::RunningBot>>();
      o.fielding = [=](crease::GroundController& g, engine::Input& input, engine::InputSource* inner) {
        crease::GroundFieldingOptions f;
        f.seed = seed;
        auto fielding = std::make_unique<crease::GroundFielding>(input, f);
        // The bot takes over as the input source and is handed the previous one. When there is no
        // inner source, no bot is made and the input is left alone.
        if (inner) {
          *bot = std::make_unique<crease::RunningBot>(*fielding, g, inner, skill);
          input.SetSource(bot->get());
        }
        // Moving the pointer hands ownership to the caller but leaves the object where it is, so
        // the reference the bot was given still holds.
        return std::unique_ptr<crease::FieldingHook>(std::move(fielding));
      };
      // The replay goes on the ground with the fielders: the balls that get one are
      // replayed, or skipped at once with --replays off, and their waiting reports made.
      o.replays = replays;
      o.replaySkipSeed = static_cast<uint64_t>(args.GetInt("skip-replays", 0, 0, 1LL << 62));
      o.replay = [=](crease::GroundController& g, engine::FrameLoop& loop, engine::Input& input,
                     crease::FieldingHook* fielding) {
        // The hook arrives as the base type. The cast finds the GroundFielding made by the lambda
        // above and would give null for another kind of hook.
        return std::unique_ptr<crease::ReplayHook>(std::make_unique<crease::GroundReplay>(
            g, loop, input, dynamic_cast<crease::GroundFielding*>(fielding), seed));
      };
    }
    crease::NetsResult r = crease::RunNets(o);
    out << (args.Has("json") ? crease::FormatNetsJson(r) : crease::FormatNetsText(r));
    // A script can tell from the exit code whether each ball was decided: one undecided ball is
    // enough for 1.
    return r.totals.undecided == 0 ? 0 : 1;
  };
  return c;
}

}  // namespace

CREASE_COMMAND(MakeNetsCommand());
