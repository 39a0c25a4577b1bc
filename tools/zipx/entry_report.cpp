/*
 * Gives each entry one line on out_, either "ok name" or a JSON object, and also writes a message
 * to err_ for skipped and failed entries. The per-entry counters feed Summary and ExitCode, so
 * Summary belongs after every entry has been reported.
 */
#include "entry_report.h"

#include "json_line.h"

void EntryReport::Entry(const String& name, const char* status) {
  if (json_) {
    out_ << JsonLine().Add("name", name).Add("status", status).Text() << '\n';
  } else {
    out_ << status << ' ' << StringToUtf8(name) << '\n';
  }
}

void EntryReport::Ok(const String& name) {
  ++ok_;
  Entry(name, "ok");
}

void EntryReport::Skipped(const String& name) {
  ++skipped_;
  err_ << StringToUtf8(name) << ": skipped, no password fits\n";
  Entry(name, "skipped");
}

void EntryReport::Failed(const String& name, int native, const String& message) {
  ++failed_;
  err_ << StringToUtf8(name) << ": " << StringToUtf8(message) << '\n';
  // The JSON line carries the native code and the message. The plain line names only the entry,
  // because the message already went to err_.
  if (json_) {
    out_ << JsonLine().Add("name", name).Add("status", "failed").Add("native", native).Add("message", message).Text()
         << '\n';
  } else {
    out_ << "failed " << StringToUtf8(name) << '\n';
  }
}

void EntryReport::Summary() {
  if (json_) {
    out_ << JsonLine()
                .Add("summary", operation_)
                .Add("ok", ok_)
                .Add("failed", failed_)
                .Add("skipped", skipped_)
                .Text()
         << '\n';
  } else {
    out_ << ok_ << " ok, " << failed_ << " failed, " << skipped_ << " skipped\n";
  }
  // Flushed so that everything reported is written before the exit code is returned.
  out_.flush();
}
