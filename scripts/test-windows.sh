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

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZIP_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" -j2
wait "$prefix_pid" || { cat "$build/wineboot.log" >&2; exit 1; }

# One server for the whole run, so that each test's Wine process does not start its own.
wineserver -p
trap 'wineserver -k 2> /dev/null || true' EXIT
ctest --test-dir "$build" --output-on-failure -j2
