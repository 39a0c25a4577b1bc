/*
 * Returns a function-local static lock, created on first call.
 */
#include "platform/process_lock.h"

std::recursive_mutex& ProcessLock() {
  static std::recursive_mutex lock;
  return lock;
}
