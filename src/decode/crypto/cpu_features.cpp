/*
 * Reads the processor's CPUID and XCR0 once and combines them into three feature switches. Each
 * switch is also gated by a process-wide flag that can turn acceleration off. Off x86, every
 * feature stays false.
 */
#include "decode/crypto/cpu_features.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

struct CpuFeatures {
  bool sha = false;
  bool aes = false;
  bool vaes = false;  // 256-bit AES instructions, with the operating system saving ymm registers
};

#if defined(__x86_64__) || defined(__i386__)
// XCR0: which register states the operating system saves (bit 1 xmm, bit 2 ymm). Only valid
// to read when CPUID reports OSXSAVE.
unsigned XcrLow() {
  unsigned eax, edx;
  asm volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
  return eax;
}
#endif

CpuFeatures Detect() {
  CpuFeatures features;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax, ebx, ecx, edx;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return features;
  const bool ssse3 = ecx & (1u << 9);
  const bool sse41 = ecx & (1u << 19);
  const bool aesni = ecx & (1u << 25);
  // The && order runs xgetbv only after both CPUID bits pass; masking with 6 requires both the xmm
  // and ymm states to be saved.
  const bool osSavesYmm = (ecx & (1u << 27)) && (ecx & (1u << 28)) && (XcrLow() & 6) == 6;
  features.aes = aesni && sse41;
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) {
    features.sha = (ebx & (1u << 29)) && ssse3 && sse41;
    features.vaes = features.aes && osSavesYmm && (ebx & (1u << 5)) && (ecx & (1u << 9));
  }
#endif
  return features;
}

const CpuFeatures& Detected() {
  // A function-local static is initialised once, even with concurrent first callers.
  static const CpuFeatures features = Detect();
  return features;
}

// Relaxed order suffices: the flag guards no other data, only which of two equivalent code paths
// runs.
std::atomic<bool> accelerationEnabled{true};

}  // namespace

void SetCryptoAccelerationEnabled(bool enabled) { accelerationEnabled.store(enabled, std::memory_order_relaxed); }
bool CryptoAccelerationEnabled() { return accelerationEnabled.load(std::memory_order_relaxed); }

bool UseShaInstructions() { return CryptoAccelerationEnabled() && Detected().sha; }
bool UseAesInstructions() { return CryptoAccelerationEnabled() && Detected().aes; }
bool UseVaesInstructions() { return CryptoAccelerationEnabled() && Detected().vaes; }
