#!/usr/bin/env bash
# Starts the updater on the demo package: builds it when needed, makes the demo package when
# it is missing, puts the program into the package (it reads res/config.ini next to itself),
# points ALLUSERSPROFILE at the demo profile and runs it from the package folder.
#   scripts/run-demo.sh [package folder]      (default build/demo)
# UPDATE_BUILD_DIR names another build folder than build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
package=${1:-build/demo}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run-demo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run it on a desktop, under Xvfb (xvfb-run bash scripts/run-demo.sh)," >&2
  echo "or headless with QT_QPA_PLATFORM=offscreen." >&2
  exit 1
fi

build=${UPDATE_BUILD_DIR:-build}
if [ ! -x "$build/update" ]; then
  cmake -S . -B "$build" -G Ninja > /dev/null
  cmake --build "$build" --target update
fi
[ -d "$package/res" ] || bash scripts/make-demo.sh "$package"
cp "$build/update" "$package/update"

export ALLUSERSPROFILE="$root/$package/profile"
case "$package" in /*) export ALLUSERSPROFILE="$package/profile" ;; esac
cd "$package"
exec ./update
