/*
 * Keeps one resolver set by the window layer and asks it for a component's native window; null
 * when unset or absent.
 */
#include "platform/shell.h"

namespace {

TNativeWindowOf& Resolver() {
  static TNativeWindowOf resolver;
  return resolver;
}

}  // namespace

void SetNativeWindowOf(TNativeWindowOf resolver) { Resolver() = std::move(resolver); }

void* NativeWindowOf(const TComponent* window) { return window && Resolver() ? Resolver()(*window) : nullptr; }
