// The updater: brings the installed "Зоривенто-Медиа" program to the release in ./res.
#include <cstdlib>
#include <iostream>

#include "app/start_up.h"
#include "ui/qt/qt_backend.h"

namespace {

// Qt aborts with a terse message when no display can be reached; say what to do instead.
bool DisplayAvailable() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::cerr << "update: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it on a desktop, under Xvfb (xvfb-run), or with QT_QPA_PLATFORM=offscreen.\n";
    return 1;
  }
  TQtBackend qt(argc, argv);
  TBackendScope useQt(qt);
  TApplication application;
  RunUpdater(application);
  return 0;
}
