// The command line of zipx: one command, its options and its operands.
//
//   ZipxArguments args = ParseArguments({"extract", "-d", "out", "a.zip", "*.txt"});
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "archiver/zip_types.h"

enum class ZipxCommand { Help, Version, List, Test, Extract, Cat };

struct ZipxArguments {
  ZipxCommand command = ZipxCommand::Help;
  bool json = false;
  std::optional<std::string> password;  // UTF-8, as typed
  std::optional<std::string> passwordFile;
  std::optional<std::string> targetDir;
  TZipOverwriteMode overwrite = omAlways;
  bool noDirs = false;
  bool stopOnError = false;
  std::vector<std::string> exclusions;
  std::string archive;
  std::vector<std::string> operands;  // masks, or the entry name for cat
};

// A command line that cannot be obeyed; the message is one line for the user.
class UsageError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

ZipxArguments ParseArguments(const std::vector<std::string>& args);
