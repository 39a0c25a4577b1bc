// Authentication codes are compared in time independent of where they differ, so a forger
// learns nothing from how long a rejection takes.
#pragma once
#include <cstddef>
#include <cstdint>

bool MacEqual(const uint8_t* a, const uint8_t* b, size_t length);
