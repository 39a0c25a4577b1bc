/*
 * Keeps a fixed array of descriptor pointers, seeded with SHA-1 when first touched. Registration
 * checks a descriptor's header before storing it. Look-up by number rechecks signature and number;
 * look-up by name scans the slots in order.
 */
#include "decode/crypto/hash_registry.h"

#include <array>

#include "decode/crypto/sha1.h"

namespace {

using Slots = std::array<const THashDesc*, kHashRegistrySlots>;

bool IsSlot(int algNum) { return algNum >= 0 && algNum < kHashRegistrySlots; }

// Filled on first use, so the registry is complete before any caller can see it.
Slots& Registry() {
  static Slots slots = [] {
    Slots initial{};
    initial[kSha1AlgNum] = &Sha1Descriptor();
    return initial;
  }();
  return slots;
}

// Only ASCII a to z are folded; other bytes compare exactly.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualUpperAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

void RegisterHashDescriptor(int algNum, const THashDesc* desc) {
  if (!IsSlot(algNum) || desc == nullptr) return;
  // A later valid registration for the same number replaces the earlier one, SHA-1's included.
  if (desc->Signature != kHashDescSignature || desc->DescVersion != kHashDescVersion ||
      desc->DescSize != kHashDescSize || desc->AlgNum != algNum) {
    return;
  }
  Registry()[algNum] = desc;
}

const THashDesc* HashDescriptorById(int algNum) {
  if (!IsSlot(algNum)) return nullptr;
  const THashDesc* desc = Registry()[algNum];
  if (desc == nullptr || desc->Signature != kHashDescSignature || desc->AlgNum != algNum) return nullptr;
  return desc;
}

const THashDesc* HashDescriptorByName(std::string_view name) {
  // A descriptor name longer than 19 characters can therefore never match; "sha1" finds "SHA1".
  name = name.substr(0, kHashMaxNameLength);
  for (const THashDesc* desc : Registry()) {
    if (desc != nullptr && EqualUpperAscii(desc->Name, name)) return desc;
  }
  return nullptr;
}
