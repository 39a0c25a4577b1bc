// Bytes from the operating system's cryptographically secure random source.
#pragma once
#include <cstddef>
#include <cstdint>

// Raises ECipherError when the source cannot deliver.
void FillSecureRandom(uint8_t* data, size_t size);
