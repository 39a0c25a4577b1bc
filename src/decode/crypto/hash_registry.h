// The registry of hash descriptors: nine slots indexed by algorithm number. SHA-1 is registered
// in slot 3 before the first look-up; the registry is only read afterwards.
#pragma once
#include <string_view>

#include "decode/crypto/hash_desc.h"

constexpr int kHashRegistrySlots = 9;

// Stores desc in slot algNum. Ignored unless the descriptor carries the family's signature,
// version and size and names algNum as its own algorithm number.
void RegisterHashDescriptor(int algNum, const THashDesc* desc);
// Null for a number outside 0..8, an empty slot, or a slot whose descriptor does not match.
const THashDesc* HashDescriptorById(int algNum);
// The first descriptor in slot order whose name equals name, ASCII letters compared without
// regard to case and only the first 19 characters of name taken.
const THashDesc* HashDescriptorByName(std::string_view name);
