#pragma once
// The `crease` command line: subcommands register themselves from their own files with
// CREASE_COMMAND; options are declared per command so that a misspelt or unknown option is an
// error, never silently ignored.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace apps {

// A bad command line: printed with the command's usage, exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct OptionSpec {
  std::string name;      // without the leading dashes
  std::string value;     // placeholder shown in help ("N", "DIR"); empty for a flag
  std::string help;
  bool repeatable = false;  // given more than once, every value is kept (GetAll)
};

class Args {
 public:
  bool Has(const std::string& name) const { return values_.count(name) > 0; }
  std::string Get(const std::string& name, const std::string& fallback = "") const;
  // Integer option within [min, max]; a non-number or out-of-range value is a UsageError.
  long long GetInt(const std::string& name, long long fallback, long long min, long long max) const;
  double GetDouble(const std::string& name, double fallback, double min, double max) const;
  // One of the listed words; anything else is a UsageError naming the choices.
  std::string GetChoice(const std::string& name, const std::string& fallback,
                        const std::vector<std::string>& choices) const;
  // Every value of a repeatable option, in the order given.
  std::vector<std::string> GetAll(const std::string& name) const;
  const std::vector<std::string>& Positional() const { return positional_; }

  std::map<std::string, std::string> values_;
  std::vector<std::string> positional_;
};

struct Command {
  std::string name;
  std::string summary;                 // one line for `crease --help`
  std::string usage;                   // e.g. "[FILE]", shown after the name
  std::vector<OptionSpec> options;
  size_t max_positional = 0;
  std::function<int(const Args&, std::ostream& out)> run;
};

bool RegisterCommand(Command command);
const std::map<std::string, Command>& Commands();

// The commands that play stop before they start when progress could not be saved in the data
// folder (it is a file, unwritable, in use by another process, or its store key is unusable):
// a runtime_error naming the folder and the reason.
void RequireSavable(const std::string& problem, const std::string& data_dir);

struct ParsedCommandLine {
  const Command* command = nullptr;  // null when none was named
  Args args;                         // the command's options and arguments
  Args globals;                      // the global options
  bool help = false;
};
// Reads a command line (argv[0] is the program name) into parsed without running anything; a
// bad one throws UsageError, parsed then holding what was read up to the error.
void ParseCommandLine(int argc, const char* const* argv, ParsedCommandLine& parsed);

// Runs a whole command line (argv[0] is the program name). Returns the exit status.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace apps

#define CREASE_CLI_CONCAT2(a, b) a##b
#define CREASE_CLI_CONCAT(a, b) CREASE_CLI_CONCAT2(a, b)
// Registers a command at start-up: CREASE_COMMAND(MakeScoreCommand());
#define CREASE_COMMAND(expr) \
  static const bool CREASE_CLI_CONCAT(crease_command_registered_, __LINE__) = ::apps::RegisterCommand(expr)
