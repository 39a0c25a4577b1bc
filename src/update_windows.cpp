// The updater on Windows: the same program as update.cpp, drawn with the Windows API.
#include "app/start_up.h"
#include "ui/win32/win32_backend.h"

// After the window layer's headers: windows.h defines macros of the same names as its charsets.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  TWin32Backend win32;
  TBackendScope useWin32(win32);
  TApplication application;
  RunUpdater(application);
  return 0;
}
