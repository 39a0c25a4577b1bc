// AES block operations over an expanded key: one block forward or back (FIPS 197), and the
// counter-mode keystream over whole blocks. Each uses the processor's AES instructions when
// they are available and allowed, the table-driven code otherwise.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kAesBlockSize = 16;

struct AesSchedule {
  const uint32_t* encryption;  // 4 * (rounds + 1) words, in the order the rounds use them
  const uint32_t* decryption;  // the same for the equivalent inverse cipher
  int rounds;
};

void AesEncryptBlock(const AesSchedule& schedule, const uint8_t* in, uint8_t* out);
void AesDecryptBlock(const AesSchedule& schedule, const uint8_t* in, uint8_t* out);
// out := in xor E(counter) for `blocks` successive counter values. Before each block the counter,
// bytes 0..7 of counterBlock read as a little-endian number, goes up by one; bytes 8..15 stay.
void AesCounterModeXor(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in, uint8_t* out,
                       size_t blocks);

void AesEncryptBlockPortable(const AesSchedule& schedule, const uint8_t* in, uint8_t* out);
void AesDecryptBlockPortable(const AesSchedule& schedule, const uint8_t* in, uint8_t* out);
void AesCounterModeXorPortable(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in, uint8_t* out,
                               size_t blocks);

void AesEncryptBlockNi(const AesSchedule& schedule, const uint8_t* in, uint8_t* out);
void AesDecryptBlockNi(const AesSchedule& schedule, const uint8_t* in, uint8_t* out);
void AesCounterModeXorNi(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in, uint8_t* out,
                         size_t blocks);
void AesCounterModeXorVaes(const AesSchedule& schedule, uint8_t* counterBlock, const uint8_t* in, uint8_t* out,
                           size_t blocks);
