/*
 * Keeps the table of subcommands and turns argv into one command's run. Commands enter a shared
 * registry at start-up; RunCli then has ParseCommandLine sort the words into the command, its own
 * arguments and the global options, answers a request for help, applies the globals and calls the
 * command. Option values stay text until the command asks for them through the Args getters, so a
 * malformed number is reported while the command runs, not while the line is parsed.
 */
#include "apps/cli.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

#include "engine/log.h"
#include "engine/paths.h"

namespace apps {
namespace {

// Commands register from static initialisers in other files, whose order is not fixed. A
// function-local static is built on first use, so the map exists whichever file comes first.
std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> commands;
  return commands;
}

const std::vector<OptionSpec>& GlobalOptions() {
  static const std::vector<OptionSpec> options = {
      {"data-dir", "DIR", "where the player's data lives (default: $XDG_DATA_HOME/crease)"},
      {"assets", "DIR", "where the game's shipped data lives"},
      {"log-file", "FILE", "append the debug log to FILE"},
      {"quiet", "", "do not echo warnings to stderr"},
      {"help", "", "show help"},
  };
  return options;
}

// The pointer leads into the given list and is valid only as long as that list is; null means no
// such option.
const OptionSpec* FindOption(const std::vector<OptionSpec>& options, const std::string& name) {
  for (const auto& o : options)
    if (o.name == name) return &o;
  return nullptr;
}

void PrintOptions(std::ostream& out, const std::vector<OptionSpec>& options) {
  for (const auto& o : options) {
    std::string left = "  --" + o.name + (o.value.empty() ? "" : " " + o.value);
    // Pads to the help column at 28; a longer left side gets two spaces instead, so the texts
    // never touch.
    if (left.size() < 28) left.resize(28, ' ');
    else left += "  ";
    out << left << o.help << '\n';
  }
}

void PrintMainHelp(std::ostream& out) {
  out << "Crease: a cricket game, played ball by ball on a simulated ground.\n\n"
         "usage: crease [global options] <command> [options]\n\ncommands:\n";
  // The map is ordered, so commands are listed by name and not by registration.
  for (const auto& [name, c] : Registry()) {
    std::string left = "  " + name;
    if (left.size() < 18) left.resize(18, ' ');
    out << left << c.summary << '\n';
  }
  out << "\nglobal options:\n";
  PrintOptions(out, GlobalOptions());
  out << "\n`crease <command> --help` shows a command's options.\n";
}

void PrintCommandHelp(std::ostream& out, const Command& c) {
  out << "usage: crease " << c.name << (c.usage.empty() ? "" : " " + c.usage) << " [options]\n"
      << c.summary << "\n";
  if (!c.options.empty()) {
    out << "\noptions:\n";
    PrintOptions(out, c.options);
  }
  out << "\nglobal options:\n";
  PrintOptions(out, GlobalOptions());
}

}  // namespace

std::string Args::Get(const std::string& name, const std::string& fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

// The fallback is returned without a range check, so a caller can pass one outside the range to
// mean "not given": campaign reads --matches with fallback -1 and minimum 0.
long long Args::GetInt(const std::string& name, long long fallback, long long min,
                       long long max) const {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  const std::string& text = it->second;
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so the end must be checked too: "12x"
  // reads as 12 with "x" left over and is refused. Empty text and numbers too big for long long
  // set ec.
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError("--" + name + " wants a whole number, not '" + text + "'");
  if (v < min || v > max)
    throw UsageError("--" + name + " must be between " + std::to_string(min) + " and " +
                     std::to_string(max) + ", not " + text);
  return v;
}

double Args::GetDouble(const std::string& name, double fallback, double min, double max) const {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  const std::string& text = it->second;
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // NaN passes every range check and infinity is no setting: both are refused.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    throw UsageError("--" + name + " wants a number, not '" + text + "'");
  if (v < min || v > max)
    throw UsageError("--" + name + " must be between " + std::to_string(min) + " and " +
                     std::to_string(max) + ", not " + text);
  return v;
}

std::string Args::GetChoice(const std::string& name, const std::string& fallback,
                            const std::vector<std::string>& choices) const {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  if (std::find(choices.begin(), choices.end(), it->second) != choices.end()) return it->second;
  std::string list;
  for (const auto& c : choices) list += (list.empty() ? "" : ", ") + c;
  throw UsageError("--" + name + " must be one of " + list + ", not '" + it->second + "'");
}

// Throws a plain runtime_error, not a UsageError, so that RunCli exits with 1 instead of 2.
void RequireSavable(const std::string& problem, const std::string& data_dir) {
  if (problem.empty()) return;
  throw std::runtime_error("progress cannot be saved in " + data_dir + ": " + problem);
}

bool RegisterCommand(Command command) {
  // The name is copied before the command is moved from. If the name is already taken, emplace
  // keeps the first command and the result is false.
  std::string name = command.name;
  return Registry().emplace(name, std::move(command)).second;
}

const std::map<std::string, Command>& Commands() { return Registry(); }

// Undoes the joining in ParseCommandLine: "a\nb" gives "a" and "b". An absent option gives an
// empty list, but one given with an empty value gives a single empty string.
std::vector<std::string> Args::GetAll(const std::string& name) const {
  std::vector<std::string> all;
  auto it = values_.find(name);
  if (it == values_.end()) return all;
  size_t start = 0;
  while (true) {
    const size_t nl = it->second.find('\n', start);
    all.push_back(it->second.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return all;
    start = nl + 1;
  }
}

void ParseCommandLine(int argc, const char* const* argv, ParsedCommandLine& parsed) {
  parsed = ParsedCommandLine{};
  // These refer into parsed, so what was read before a throw stays with the caller; RunCli needs
  // the command to print its usage line.
  const Command*& command = parsed.command;
  Args& args = parsed.args;
  Args& globals = parsed.globals;
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "-h") word = "--help";
    // A bare "--" or a single-dash word such as "-5" is not an option here; it goes on to be the
    // command name or an argument.
    if (word.rfind("--", 0) == 0 && word.size() > 2) {
      std::string name = word.substr(2);
      std::optional<std::string> inline_value;
      if (auto eq = name.find('='); eq != std::string::npos) {
        inline_value = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      // Globals are looked up first and are accepted on either side of the command. A command's
      // own options are known only once its name has been read, so they must follow it.
      const OptionSpec* option = FindOption(GlobalOptions(), name);
      Args* target = &globals;
      if (!option && command) {
        option = FindOption(command->options, name);
        target = &args;
      }
      if (!option)
        throw UsageError("unknown option --" + name + (command ? " for '" + command->name + "'" : ""));
      if (option->value.empty()) {
        if (inline_value) throw UsageError("--" + name + " takes no value");
        target->values_[name] = "1";
      } else {
        if (!inline_value && i + 1 >= argc) throw UsageError("--" + name + " needs a value (" + option->value + ")");
        // The next word is taken as the value whatever it looks like, so "--skill -1" passes -1 on
        // to the getter's range check.
        std::string value = inline_value ? *inline_value : argv[++i];
        // A repeatable option keeps its values one a line; any other keeps the last.
        const bool again = option->repeatable && target->Has(name);
        auto& slot = target->values_[name];
        slot = again ? slot + "\n" + value : value;
      }
      if (name == "help") parsed.help = true;
      continue;
    }
    if (!command) {
      auto it = Registry().find(word);
      if (it == Registry().end()) throw UsageError("unknown command '" + word + "' (see `crease --help`)");
      command = &it->second;
      continue;
    }
    // max_positional is 0 unless the command sets it, so by default a stray word is an error.
    if (args.positional_.size() >= command->max_positional)
      throw UsageError("unexpected argument '" + word + "' for '" + command->name + "'");
    args.positional_.push_back(word);
  }
}

// Exit status is 2 for a bad command line or no command, 1 when the command throws another
// exception, 0 for help, and otherwise what the command returns.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ParsedCommandLine parsed;
  try {
    ParseCommandLine(argc, argv, parsed);
  } catch (const UsageError& e) {
    err << "crease: " << e.what() << '\n';
    if (const Command* c = parsed.command) err << "usage: crease " << c->name << " " << c->usage << " [options]\n";
    return 2;
  }
  const Command* command = parsed.command;
  const Args& args = parsed.args;
  const Args& globals = parsed.globals;
  const bool help = parsed.help;

  if (help || !command) {
    if (command) PrintCommandHelp(out, *command);
    else PrintMainHelp(out);
    // With neither a command nor --help the main help is still printed, but the run counts as an
    // error.
    if (!command && !help) {
      err << "crease: no command given\n";
      return 2;
    }
    return 0;
  }

  // Set before the command runs, because commands read these while running; campaign opens its
  // stores in DataDir().
  if (globals.Has("data-dir")) engine::paths::SetDataDir(globals.Get("data-dir"));
  if (globals.Has("assets")) engine::paths::SetAssetsDir(globals.Get("assets"));
  if (globals.Has("log-file")) engine::log::SetFile(globals.Get("log-file"));
  if (globals.Has("quiet")) engine::log::SetQuiet(true);

  try {
    return command->run(args, out);
  } catch (const UsageError& e) {
    err << "crease " << command->name << ": " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    err << "crease " << command->name << ": " << e.what() << '\n';
    return 1;
  }
}

}  // namespace apps
