// The SHA-1 compression function over whole 64-byte blocks, FIPS 180-4 section 6.1.2.
#pragma once
#include <cstddef>
#include <cstdint>

// Uses the processor's SHA instructions when they are available and allowed.
void Sha1Compress(uint32_t state[5], const uint8_t* blocks, size_t count);

void Sha1CompressPortable(uint32_t state[5], const uint8_t* blocks, size_t count);
void Sha1CompressShaNi(uint32_t state[5], const uint8_t* blocks, size_t count);
