#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ with clang 14.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=None >/dev/null
cmake --build build-fuzz -j "${FUZZ_JOBS:-2}"
