#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  zlib1g-dev qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-14 libclang-rt-14-dev
  zip unzip 7zip libarchive-tools python3 openssl libssl-dev
  fonts-liberation fonts-dejavu-core xvfb xauth
  libisal-dev time
  g++-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64 libwine fonts-wine xdotool imagemagick locales
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
