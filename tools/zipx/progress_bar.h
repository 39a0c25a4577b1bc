// A one-line progress bar on standard error: current entry, overall percentage, bytes per
// second. It draws nothing when disabled (standard error is not a terminal).
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/text.h"

class ProgressBar {
 public:
  explicit ProgressBar(bool enabled) : enabled_(enabled) {}
  ~ProgressBar() { Clear(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void StartEntry(const String& name);
  // Bytes of the current entry done so far.
  void EntryBytes(int64_t bytes) { entryBytes_ = bytes; }
  void Overall(double percent);
  // Wipes the line so that other output starts on a clean line; the next update redraws it.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;
  void Draw();

  bool enabled_;
  bool drawn_ = false;
  std::string entry_;
  double percent_ = 0;
  int64_t finishedBytes_ = 0;
  int64_t entryBytes_ = 0;
  Clock::time_point started_ = Clock::now();
  Clock::time_point lastDraw_{};
};
