/*
 * Turns zipx's argument vector into a ZipxArguments, or throws UsageError with a one-line message.
 * The first argument picks the command from kCommands, and help and version stop there. For the
 * other commands, Parser walks the remaining arguments once: dashed ones go through Accepts and
 * ApplyOption, and the rest are collected so that TakeOperands can split them into the archive and
 * its operands. Options and operands may be mixed in any order, and "--" makes every later
 * argument an operand.
 */
#include "arguments.h"

#include <map>

namespace {

// Matches are exact and case-sensitive, and "--help" and "-h" both map to Help.
const std::map<std::string, ZipxCommand> kCommands = {
    {"list", ZipxCommand::List},       {"test", ZipxCommand::Test}, {"extract", ZipxCommand::Extract},
    {"cat", ZipxCommand::Cat},         {"--help", ZipxCommand::Help}, {"-h", ZipxCommand::Help},
    {"--version", ZipxCommand::Version}};

// These are the names -o accepts; OverwriteMode rejects anything else.
const std::map<std::string, TZipOverwriteMode> kOverwriteModes = {
    {"always", omAlways}, {"never", omNever}, {"newer", omIfNewer}, {"older", omIfOlder}, {"prompt", omPrompt}};

// Which options each command accepts.
bool Accepts(ZipxCommand command, const std::string& option) {
  // Test and extract share the options that steer how entries are run.
  const bool runsEntries = command == ZipxCommand::Test || command == ZipxCommand::Extract;
  // Help and Version never get here, because Parse returns before reading options for them.
  if (option == "--json") return command != ZipxCommand::Cat;
  if (option == "-p" || option == "--password-file") return runsEntries || command == ZipxCommand::Cat;
  if (option == "-x" || option == "--stop-on-error") return runsEntries;
  if (option == "-d" || option == "-o" || option == "--no-dirs") return command == ZipxCommand::Extract;
  return false;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ZipxArguments Parse() {
    if (args_.empty()) throw UsageError("no command given (try zipx --help)");
    const auto command = kCommands.find(args_[0]);
    if (command == kCommands.end()) throw UsageError("unknown command: " + args_[0]);
    result_.command = command->second;
    // Anything after help or version is ignored, so "zipx --help foo" still prints the help.
    if (result_.command == ZipxCommand::Help || result_.command == ZipxCommand::Version) return result_;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (next_ = 1; next_ < args_.size(); ++next_) {
      const std::string& arg = args_[next_];
      // A lone "-" or any argument not starting with a dash is an operand, and so is every
      // argument after "--".
      if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
        positional.push_back(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else {
        ApplyOption(arg);
      }
    }
    // Operands are checked only after the loop, so they may come before options: "extract a.zip -d
    // out" is accepted.
    TakeOperands(positional);
    return result_;
  }

 private:
  // The next argument is consumed even if it starts with a dash, so "-p -x" sets the password to
  // "-x". For {"extract","-d"}, next_ is 1 and 1 + 1 >= 2, so it throws.
  const std::string& Value(const std::string& option) {
    if (next_ + 1 >= args_.size()) throw UsageError("option " + option + " needs a value");
    return args_[++next_];
  }

  void ApplyOption(const std::string& option) {
    if (!Accepts(result_.command, option)) throw UsageError("option " + option + " is not valid here");
    if (option == "--json") result_.json = true;
    if (option == "--no-dirs") result_.noDirs = true;
    if (option == "--stop-on-error") result_.stopOnError = true;
    // Repeating -p, -d or -o keeps the last value, while each -x adds another exclusion.
    if (option == "-p") result_.password = Value(option);
    if (option == "--password-file") result_.passwordFile = Value(option);
    if (option == "-d") result_.targetDir = Value(option);
    if (option == "-x") result_.exclusions.push_back(Value(option));
    if (option == "-o") result_.overwrite = OverwriteMode(Value(option));
    // This is checked after every option, so whichever of the two comes second throws, in either
    // order.
    if (result_.password && result_.passwordFile) throw UsageError("give either -p or --password-file");
  }

  static TZipOverwriteMode OverwriteMode(const std::string& name) {
    const auto mode = kOverwriteModes.find(name);
    if (mode == kOverwriteModes.end()) throw UsageError("unknown overwrite mode: " + name);
    return mode->second;
  }

  void TakeOperands(const std::vector<std::string>& positional) {
    if (positional.empty()) throw UsageError("no archive given");
    // For example, {"extract","-d","out","a.zip","*.txt"} leaves the archive "a.zip" and the
    // operands {"*.txt"}.
    result_.archive = positional.front();
    result_.operands.assign(positional.begin() + 1, positional.end());
    if (result_.command == ZipxCommand::List && !result_.operands.empty())
      throw UsageError("list takes the archive only");
    // Cat needs exactly one operand, which main relies on when it takes operands.front().
    if (result_.command == ZipxCommand::Cat && result_.operands.size() != 1)
      throw UsageError("cat takes the archive and one entry name");
  }

  // This refers to the caller's vector, which must outlive the Parser; ParseArguments keeps both
  // within one call.
  const std::vector<std::string>& args_;
  // Index of the argument being read; Value moves it past an option's value so the loop does not
  // read that value again.
  size_t next_ = 0;
  ZipxArguments result_;
};

}  // namespace

ZipxArguments ParseArguments(const std::vector<std::string>& args) { return Parser(args).Parse(); }
