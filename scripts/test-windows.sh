#!/usr/bin/env bash
# Cross-builds the Windows programs and test suites with mingw-w64 in build-win/ and runs the
# suites under Wine in a fresh prefix of their own (build-win/wineprefix).
#   scripts/test-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-win
mkdir -p "$build"

export WINEPREFIX=$PWD/$build/wineprefix
export WINEDEBUG=-all
# No .NET or Gecko installers in a fresh prefix; no debugger, so a crash fails its test.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
rm -rf "$WINEPREFIX"
# The prefix is made while the build runs.
(wineboot -i && wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f) \
  > "$build/wineboot.log" 2>&1 &
prefix_pid=$!

# A test build: -O1 without debug information compiles the test suites about five times faster
# than -O2 -g, and the Windows build measures no speed.
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZIP_BUILD_GUI=ON -DZIP_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" > /dev/null
nice cmake --build "$build" -j2
wait "$prefix_pid" || { cat "$build/wineboot.log" >&2; exit 1; }
wineserver -w

# One server for the whole run, and the prefix's own services (services.exe, winedevice.exe,
# explorer.exe) started by wineboot before the first test. Otherwise the first test's Wine
# starts them, they inherit the output pipe of that test and live as long as the server, and
# ctest waits for the end of that output forever.
wineserver -p
trap 'wineserver -k 2> /dev/null || true' EXIT
wine wineboot >> "$build/wineboot.log" 2>&1
ctest --test-dir "$build" --output-on-failure -j2
