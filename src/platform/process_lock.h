// The one process-wide re-entrant lock of the archive engine: selection-driven operations of
// all components hold it for their whole run.
#pragma once
#include <mutex>

std::recursive_mutex& ProcessLock();
