// CRC-32 by carry-less multiplication (PCLMULQDQ): the data is folded 64 bytes at a time and
// reduced once at the end, after Intel's "Fast CRC Computation for Generic Polynomials Using
// PCLMULQDQ Instruction" (2009), with the constants of the reflected polynomial 0xEDB88320.
#pragma once
#include <cstddef>
#include <cstdint>

// Whether this processor has the instructions FoldCRC32 needs.
bool CRC32FoldingAvailable();

// The CRC step (no inversion) over Count bytes; Count is at least 64 and a multiple of 16.
uint32_t FoldCRC32(uint32_t Crc, const uint8_t* Data, size_t Count);
