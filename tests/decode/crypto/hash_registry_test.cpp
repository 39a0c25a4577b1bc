/*
 * Tests the process-wide hash descriptor registry: lookup by slot number and by name, its contents
 * at start-up, registrations it refuses, and how much of a name it compares. Tests that register
 * use slots 7 and 8, which are expected to start empty. They use static descriptors because the
 * registry hands back the very pointer it was given.
 */
#include "decode/crypto/hash_registry.h"

#include <gtest/gtest.h>

#include "decode/crypto/sha1.h"

namespace {

TEST(HashRegistry, HoldsOnlySha1InSlotThreeAtStartUp) {
  EXPECT_EQ(HashDescriptorById(3), &Sha1Descriptor());
  for (int slot : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(HashDescriptorById(slot), nullptr) << slot;
  // Numbers of 9 and above, and negative numbers, are outside the slots and give null.
  for (int outside : {9, 100, -1}) EXPECT_EQ(HashDescriptorById(outside), nullptr) << outside;
}

TEST(HashRegistry, FindsByNameIgnoringAsciiCase) {
  for (const char* name : {"SHA1", "sha1", "Sha1"}) EXPECT_EQ(HashDescriptorByName(name), &Sha1Descriptor()) << name;
  for (const char* name : {"", "SHA", "SHA-1", "SHA1 ", "SHA256"}) EXPECT_EQ(HashDescriptorByName(name), nullptr) << name;
}

// The descriptor starts as a copy of SHA-1's so that every check passes. Only the slot number and
// name are then changed.
THashDesc ValidDescriptor(int algNum, std::string_view name) {
  THashDesc d = Sha1Descriptor();
  d.AlgNum = algNum;
  d.Name = name;
  return d;
}

TEST(HashRegistry, IgnoresDescriptorsThatFailAnyCheck) {
  struct Case {
    const char* what;
    void (*spoil)(THashDesc&);
  };
  // Each case spoils one field. Algorithm number 6 fails because it must equal the slot number, 7.
  const Case cases[] = {
      {"signature", [](THashDesc& d) { d.Signature = 0x3D7B; }},
      {"version", [](THashDesc& d) { d.DescVersion = 0x00010002; }},
      {"size", [](THashDesc& d) { d.DescSize = 81; }},
      {"algorithm number", [](THashDesc& d) { d.AlgNum = 6; }},
  };
  for (const Case& c : cases) {
    // The descriptor is static so its address stays valid after the test returns, in case the
    // registry keeps it.
    static THashDesc spoilt;
    spoilt = ValidDescriptor(7, "SPOILT");
    c.spoil(spoilt);
    RegisterHashDescriptor(7, &spoilt);
    EXPECT_EQ(HashDescriptorById(7), nullptr) << c.what;
    EXPECT_EQ(HashDescriptorByName("SPOILT"), nullptr) << c.what;
  }
  RegisterHashDescriptor(9, &Sha1Descriptor());
  // Registering at 9, outside the slots, and registering null at 7 must both leave slot 7 empty.
  RegisterHashDescriptor(7, nullptr);
  EXPECT_EQ(HashDescriptorById(7), nullptr);
}

TEST(HashRegistry, NameLookUpComparesAtMostNineteenCharacters) {
  static const THashDesc longName = ValidDescriptor(8, "ABCDEFGHIJKLMNOPQRS");
  RegisterHashDescriptor(8, &longName);
  ASSERT_EQ(HashDescriptorById(8), &longName);
  EXPECT_EQ(HashDescriptorByName("abcdefghijklmnopqrs"), &longName);
  // Only the first 19 characters are compared, so a longer query that starts with the registered
  // name still matches. The 18-character query misses because it is one character short of the
  // name.
  EXPECT_EQ(HashDescriptorByName("abcdefghijklmnopqrsTUVWXYZ"), &longName);
  EXPECT_EQ(HashDescriptorByName("abcdefghijklmnopqr"), nullptr);
}

}  // namespace
