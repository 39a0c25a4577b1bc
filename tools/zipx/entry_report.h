// What `zipx test` and `zipx extract` say about each entry they processed, and the summary:
// lines on standard output (plain or JSON), failures and skips also on standard error.
#pragma once
#include <ostream>
#include <string>

#include "platform/text.h"

class EntryReport {
 public:
  EntryReport(std::string operation, bool json, std::ostream& out, std::ostream& err)
      : operation_(std::move(operation)), json_(json), out_(out), err_(err) {}

  void Ok(const String& name);
  // Nobody could give the password the entry needs.
  void Skipped(const String& name);
  void Failed(const String& name, int native, const String& message);
  void Summary();
  // 0 when every entry succeeded, 1 when one failed or was skipped.
  int ExitCode() const { return failed_ + skipped_ > 0 ? 1 : 0; }

 private:
  void Entry(const String& name, const char* status);

  std::string operation_;
  bool json_;
  std::ostream& out_;
  std::ostream& err_;
  int ok_ = 0;
  int failed_ = 0;
  int skipped_ = 0;
};
