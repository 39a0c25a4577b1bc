/*
 * Checks that an owner deletes the components it owns and that one deleted first leaves its owner,
 * counting live instances.
 */
#include "platform/component.h"

#include <gtest/gtest.h>

namespace {

struct Tracked : TComponent {
  Tracked(TComponent* owner, int& alive) : TComponent(owner), alive_(alive) { ++alive_; }
  ~Tracked() override { --alive_; }
  int& alive_;
};

TEST(Component, OwnerDestroysWhatItOwns) {
  int alive = 0;
  {
    TComponent owner(nullptr);
    new Tracked(&owner, alive);
    new Tracked(&owner, alive);
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 0);
}

TEST(Component, AChildDestroyedFirstLeavesItsOwner) {
  int alive = 0;
  TComponent owner(nullptr);
  auto* child = new Tracked(&owner, alive);
  // Deleting the child first takes it off the owner's list, so the owner has none left to delete.
  delete child;
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(alive, 0);
}

}  // namespace
