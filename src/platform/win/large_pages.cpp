#include "platform/large_pages.h"

// Large pages need a privilege that programs do not hold by default: the hint does nothing here.
void AdviseLargePages(void*, std::size_t) {}
