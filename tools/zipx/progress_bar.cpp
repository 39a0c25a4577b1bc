/*
 * Keeps one line on stderr. StartEntry resets the per-entry count and redraws at once, EntryBytes
 * updates that count, Overall redraws at most every 100 ms, and Clear erases the line. The rate is
 * all bytes done so far divided by the time since construction.
 */
#include "progress_bar.h"

#include <cstdio>

namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

std::string Rate(double bytesPerSecond) {
  const char* units[] = {"B/s", "KiB/s", "MiB/s", "GiB/s"};
  int unit = 0;
  // Divides by 1024 up to GiB, so 1536000 B/s gives "1.5 MiB/s".
  while (bytesPerSecond >= 1024 && unit < 3) {
    bytesPerSecond /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", bytesPerSecond, units[unit]);
  return text;
}

}  // namespace

void ProgressBar::StartEntry(const String& name) {
  // Adds the previous entry's bytes to the total so the rate counts every entry; the first call
  // adds 0.
  finishedBytes_ += entryBytes_;
  entryBytes_ = 0;
  entry_ = StringToUtf8(name);
  Draw();
}

void ProgressBar::Overall(double percent) {
  percent_ = percent;
  // Throttled so that frequent progress events do not flood the terminal.
  if (Clock::now() - lastDraw_ >= kRedrawInterval) Draw();
}

void ProgressBar::Draw() {
  // When disabled, nothing is drawn and drawn_ stays false, so Clear writes nothing either.
  if (!enabled_) return;
  lastDraw_ = Clock::now();
  const double seconds = std::chrono::duration<double>(lastDraw_ - started_).count();
  const double rate = seconds > 0 ? static_cast<double>(finishedBytes_ + entryBytes_) / seconds : 0;
  // For example, 50% fills 15 of the 30 cells.
  const int filled = static_cast<int>(percent_ / 100 * kBarWidth);
  const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, ' ');
  // "\r\033[K" returns to the start of the line and erases it before redrawing.
  std::fprintf(stderr, "\r\033[K[%s] %3.0f%% %s  %s", bar.c_str(), percent_, Rate(rate).c_str(), entry_.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressBar::Clear() {
  if (!drawn_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
}
