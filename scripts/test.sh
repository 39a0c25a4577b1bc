#!/usr/bin/env bash
# Builds everything and runs the test suites.
#   scripts/test.sh             normal build in build/ (inflating with ISA-L when it is installed)
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   scripts/test.sh --zlib      normal build in build-zlib/ that inflates with zlib
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
flags=()
case "${1:-}" in
  --sanitize)
    build=build-asan
    flags=(-DZIP_SANITIZE=ON -DZIP_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ;;
  --zlib)
    build=build-zlib
    flags=(-DZIP_INFLATE=zlib -DZIP_BUILD_BENCH=OFF)
    ;;
esac
cmake -S . -B "$build" -G Ninja "${flags[@]}" > /dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j2
