// `crease profile`: the player's progress in the data folder. `show` prints what the game
// loads at start-up (balances, upgrade grades, settings and which mode states exist); `reset`
// deletes the progress after a confirmation; `get` and `set` read and write one stored value.
#include <charconv>
#include <iostream>
#include <ostream>
#include <vector>

#include "apps/cli.h"
#include "engine/paths.h"
#include "engine/store/preference_stores.h"
#include "game/core/controller.h"
#include "game/persistence/load_player_prefs.h"
#include "game/persistence/progress_stores.h"
#include "game/persistence/progress_texts.h"

namespace {

using crease::CONTROLLER;

// The stores of the data folder, installed as the game's progress stores while it lives.
class OpenedProgress {
 public:
  OpenedProgress() : stores_(engine::OpenPreferenceStores(engine::paths::DataDir())) {
    crease::ProgressStores::Install(stores_.secure.get(), stores_.plain.get());
  }
  // The destructor body runs before the members are destroyed, so the game's pointers are cleared
  // while the stores they point to still exist.
  ~OpenedProgress() { crease::ProgressStores::Install(nullptr, nullptr); }
  engine::PreferenceStores& stores() { return stores_; }

 private:
  engine::PreferenceStores stores_;
};

// Names the stored keys that show a mode has something saved. The keys are split by store because
// Show looks each one up only in the store it is listed under; a key in the wrong list would go
// unreported.
struct ModeState {
  const char* mode;
  std::vector<std::pair<const char*, const char*>> secure_keys;  // key, what it holds
  std::vector<std::pair<const char*, const char*>> plain_keys;
};

// The table is built on the first call and shared afterwards. Its keys must match the stored names
// letter for letter, since they are used for exact lookups.
const std::vector<ModeState>& ModeStates() {
  static const std::vector<ModeState> states = {
      {"quick play", {{"Exhibition", "saved match"}, {"0Refund", "entry fee to give back"}}, {}},
      {"knockout tournament",
       {{"tour", "tournament"}, {"Tournament", "saved match"}, {"1Refund", "entry fee to give back"}},
       {}},
      {"league (India edition)",
       {{"ZenithIndiaLeague", "league stage"},
        {"ZenithIndiaPlayOff", "play-offs"},
        {"Tour-ZENITHINDIA", "saved match"},
        {"2Refund", "entry fee to give back"}},
       {}},
      {"league (Pakistan edition)", {}, {{"ZenithPAK", "league stage"}, {"ZenithPakPlayoffs", "play-offs"}}},
      {"World Cup",
       {{"worldcup", "group stage"},
        {"wcplayoff", "play-offs"},
        {"Tour-WC", "saved match"},
        {"3Refund", "entry fee to give back"}},
       {}},
      {"super over",
       {{"SuperOverLevelDetail", "ladder progress"},
        {"SuperOver", "saved match"},
        {"4Refund", "entry fee to give back"}},
       {}},
      {"chase the target",
       {{"ChaseTargetLevelDetail", "ladder progress"},
        {"SuperChase", "saved match"},
        {"5Refund", "entry fee to give back"}},
       {}},
  };
  return states;
}

// Prints a mix of two sources: fields of CONTROLLER after the game's own loading code has filled
// them, and some values read straight from the encrypted store. The store object must live to the
// end, because the lookups go through it.
int Show(std::ostream& out) {
  OpenedProgress progress;
  auto& stores = progress.stores();
  // Defaults come first and the stored values are loaded over them; the other way round would wipe
  // what was loaded.
  CONTROLLER::ResetToDefaults();
  crease::LoadPlayerPrefs::LoadProgress();
  crease::LoadPlayerPrefs::LoadSettings(crease::SceneKind::Preloader);
  const auto& secure = crease::ProgressStores::Secure();
  // Bypasses CONTROLLER and takes 0 for a key that is not there, so a fresh data folder prints
  // zeros in these places.
  auto stored = [&](const char* key) { return crease::ReadInt(secure, key, 0); };

  out << "data folder: " << engine::paths::DataDir() << '\n';
  // These warnings come ahead of the figures and do not stop the report, which still ends with
  // exit code 0.
  if (!stores.secure->available())
    out << "warning: the encrypted store has no usable key; its values cannot be read\n";
  if (auto foreign = stores.secure->ForeignValueCount(); foreign > 0)
    out << "warning: " << foreign << " stored values were written with another store key\n";
  if (!stores.database->writable()) out << "warning: the preference database is read-only\n";

  // Two separate facts share a name here: the CONTROLLER field tells whether this is the first
  // start, while the stored key with value 1 means the bonus was claimed.
  out << "new player: " << (CONTROLLER::newUser ? "yes (first start)" : "no")
      << ", new-player bonus " << (stored("newUser") == 1 ? "claimed" : "not claimed") << '\n';
  out << "balances:\n"
      << "  coins        " << CONTROLLER::Coins << " (since the last sync: earned "
      << CONTROLLER::earnedCoins << ", spent " << stored("userSpendCoins") << ")\n"
      << "  tickets      " << CONTROLLER::tickets << " (since the last sync: earned "
      << stored("userEarnedTickets") << ", spent " << stored("userSpendTickets") << ")\n"
      << "  XP           " << CONTROLLER::XPs << " (since the last sync: earned "
      << CONTROLLER::earnedXPs << ")\n"
      << "  arcade XP    " << stored(CONTROLLER::ArcadeXPKey.c_str()) << " (since the last sync: earned "
      << stored("userEarnedArcadeXP") << ")\n"
      << "  spins        " << CONTROLLER::FreeSpin << '\n'
      << "  sixes meter  " << CONTROLLER::sixMeterCount << "/30\n";
  out << "upgrades:\n";
  // Copies the values into rows so that one loop prints them. The names are padded to seven
  // characters to keep the grades in one column.
  struct Row {
    const char* name;
    int grade, earned, bought, total;
  } rows[] = {
      {"power  ", CONTROLLER::powerGrade, CONTROLLER::earnedPowerSubGrade,
       CONTROLLER::boughtPowerSubGrade, CONTROLLER::totalPowerSubGrade},
      {"control", CONTROLLER::controlGrade, CONTROLLER::earnedControlSubGrade,
       CONTROLLER::boughtControlSubGrade, CONTROLLER::totalControlSubGrade},
      {"agility", CONTROLLER::agilityGrade, CONTROLLER::earnedAgilitySubGrade,
       CONTROLLER::boughtAgilitySubGrade, CONTROLLER::totalAgilitySubGrade},
  };
  for (const Row& r : rows)
    out << "  " << r.name << "      grade " << r.grade << "/10 (points: earned " << r.earned
        << " + bought " << r.bought << " = " << r.total << ")\n";
  out << "settings:\n"
      << "  music " << (CONTROLLER::bgMusicVal ? "on" : "off") << ", crowd "
      << (CONTROLLER::ambientVal ? "on" : "off") << ", menu volume "
      << crease::FormatFloat(CONTROLLER::menuBgVolume) << ", effects volume "
      << crease::FormatFloat(CONTROLLER::sfxVolume) << ", tutorial "
      << (CONTROLLER::tutorialToggle ? "on" : "off") << '\n';

  out << "mode states:\n";
  bool any = false;
  for (const ModeState& m : ModeStates()) {
    std::string held;
    // Appends a key's description when the store has it, with a comma from the second entry on.
    // With both quick play keys present the line reads: saved match ("Exhibition"), entry fee to
    // give back ("0Refund"). Only the presence of a key is tested, not its value.
    auto add = [&](const engine::KeyValueStore& store, const char* key, const char* what) {
      if (store.HasKey(key)) held += (held.empty() ? "" : ", ") + std::string(what) + " (\"" + key + "\")";
    };
    for (const auto& [key, what] : m.secure_keys) add(*stores.secure, key, what);
    for (const auto& [key, what] : m.plain_keys) add(*stores.plain, key, what);
    // Modes with nothing stored are left out, and "none" is printed when that is true of all of
    // them.
    if (held.empty()) continue;
    any = true;
    out << "  " << m.mode << ": " << held << '\n';
  }
  if (!any) out << "  none\n";
  std::string squads;
  for (const char* key : {"teamlist", "teamlistZenith", "teamlistPak", "teamlistWC", "teamlistArcade"})
    if (stores.secure->HasKey(key)) squads += (squads.empty() ? "" : ", ") + std::string(key);
  out << "edited squads: " << (squads.empty() ? "none" : squads) << '\n';
  return 0;
}

// Asks before the stores are opened, so a refusal touches nothing. Returns 1 when cancelled or
// when a deletion fails, 0 when done.
int Reset(const apps::Args& args, std::ostream& out) {
  if (!args.Has("yes")) {
    // The prompt ends without a newline, so it is flushed to be visible before the read waits.
    out << "This deletes all progress kept in " << engine::paths::DataDir()
        << ": coins, tickets, XP, upgrades, settings, tournaments and saved matches.\n"
        << "Type 'yes' to go on: " << std::flush;
    std::string answer;
    // End of input counts as a refusal, so a script without --yes and with no input deletes
    // nothing. The match is exact: "Yes" cancels too.
    if (!std::getline(std::cin, answer) || (answer != "yes" && answer != "y")) {
      out << "\nreset cancelled: nothing was deleted\n";
      return 1;
    }
  }
  OpenedProgress progress;
  auto& stores = progress.stores();
  bool ok = stores.plain->DeleteAll();
  // The deletion stands to the left of "&& ok" so that it runs even when the plain store has
  // failed. An encrypted store that is not available is skipped and does not count as a failure.
  ok = (stores.secure->available() ? stores.secure->DeleteAll() : true) && ok;
  if (!ok) {
    out << "reset failed: the progress could not be deleted (see the errors above)\n";
    return 1;
  }
  out << "progress reset\n";
  // Asked after the deletion, so the number is of values that remain. They are reported but do not
  // change the exit code.
  if (auto foreign = stores.secure->ForeignValueCount(); foreign > 0)
    out << foreign << " values written with another store key were kept\n";
  return 0;
}

// The reference points into the given stores and must not be used after they are gone. Get and Set
// keep their OpenedProgress for the whole call for this reason.
engine::KeyValueStore& ChosenStore(const apps::Args& args, engine::PreferenceStores& stores) {
  if (args.GetChoice("store", "encrypted", {"encrypted", "plain"}) == "plain") return *stores.plain;
  return *stores.secure;
}

// The caller does not name a type: the value is tried as an integer, then as a float, then as
// text, and the first that succeeds is printed. A key that fits none is reported as not set, with
// exit code 1.
int Get(const apps::Args& args, std::ostream& out) {
  // The count includes the action word itself, so "get KEY" is 2 and "set KEY VALUE" is 3.
  if (args.Positional().size() != 2) throw apps::UsageError("get needs a KEY");
  const std::string& key = args.Positional()[1];
  OpenedProgress progress;
  engine::KeyValueStore& store = ChosenStore(args, progress.stores());
  if (auto v = store.GetInt(key)) {
    out << *v << '\n';
  } else if (auto f = store.GetFloat(key)) {
    out << crease::FormatFloat(static_cast<float>(*f)) << '\n';
  } else if (auto s = store.GetString(key)) {
    out << *s << '\n';
  } else {
    out << key << " is not set\n";
    return 1;
  }
  return 0;
}

// Writes one value under the type given by --type. Text is the default, so "set KEY 5" stores the
// text "5", and a number needs --type int or float.
int Set(const apps::Args& args, std::ostream& out) {
  if (args.Positional().size() != 3) throw apps::UsageError("set needs a KEY and a VALUE");
  const std::string& key = args.Positional()[1];
  const std::string& text = args.Positional()[2];
  std::string type = args.GetChoice("type", "text", {"int", "float", "text"});
  OpenedProgress progress;
  engine::KeyValueStore& store = ChosenStore(args, progress.stores());
  bool ok = false;
  if (type == "int") {
    int value = 0;
    // Text that does not parse throws before the write, so the stored value stays as it was.
    if (!crease::ParseIntField(text, value))
      throw apps::UsageError("'" + text + "' is not a whole number");
    ok = store.SetInt(key, value);
  } else if (type == "float") {
    float value = 0;
    if (!crease::ParseFloatField(text, value)) throw apps::UsageError("'" + text + "' is not a number");
    ok = store.SetFloat(key, value);
  } else {
    ok = store.SetString(key, text);
  }
  if (!ok) {
    out << key << " was not stored (see the errors above)\n";
    return 1;
  }
  return 0;
}

apps::Command MakeProfileCommand() {
  apps::Command c;
  c.name = "profile";
  c.summary = "show, reset, read or write the player's stored progress";
  c.usage = "show | reset | get KEY | set KEY VALUE";
  // Three words is the longest form, "set KEY VALUE"; the shorter actions check their own counts.
  c.max_positional = 3;
  c.options = {
      {"yes", "", "reset without asking"},
      {"store", "STORE", "get/set: encrypted (default) or plain"},
      {"type", "TYPE", "set: int, float or text (default)"},
  };
  c.run = [](const apps::Args& args, std::ostream& out) {
    const auto& words = args.Positional();
    if (words.empty()) throw apps::UsageError("profile needs an action: show, reset, get or set");
    const std::string& action = words[0];
    // show and reset are checked here because their functions do not look at the word count, while
    // Get and Set do.
    if ((action == "show" || action == "reset") && words.size() > 1)
      throw apps::UsageError("unexpected argument '" + words[1] + "' for '" + action + "'");
    if (action == "show") return Show(out);
    if (action == "reset") return Reset(args, out);
    if (action == "get") return Get(args, out);
    if (action == "set") return Set(args, out);
    throw apps::UsageError("unknown action '" + action + "' (show, reset, get or set)");
  };
  return c;
}

}  // namespace

CREASE_COMMAND(MakeProfileCommand());
