// AES key expansion (FIPS 197 section 5.2) and the round keys of the equivalent inverse cipher
// (section 5.3.5).
#pragma once
#include <cstdint>

constexpr int kAesMaxKeySize = 32;
constexpr int kAesMaxScheduleWords = 60;  // 4 * (14 + 1)

// The number of rounds for a key of keySize bytes (0..32): 10 up to 16 bytes, 12 up to 24, else 14.
int AesRounds(int keySize);

// Expands a zero-padded 32-byte key block for the given round count into the encryption round
// keys and the decryption round keys, both in the order the rounds use them.
void AesExpandKey(const uint8_t (&key)[kAesMaxKeySize], int rounds, uint32_t* encryption, uint32_t* decryption);
