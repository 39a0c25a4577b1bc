// The one Qt backend of the Qt test binary (QT_QPA_PLATFORM=offscreen), created on first use.
#pragma once
#include "ui/qt/qt_backend.h"

inline TQtBackend& TestQtBackend() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static TQtBackend backend(argc, argv);
  return backend;
}
