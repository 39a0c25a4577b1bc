// DecodeStoredName on arbitrary bytes: any byte sequence is a possible stored name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "extract/names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeStoredName(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
