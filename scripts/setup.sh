#!/usr/bin/env bash
# Installs on Debian 12 what is needed to build and run the program, skipping what is there.
#
#   scripts/setup.sh           the program: compiler, Qt, SQLite, libzip, OpenCV, Chinese fonts and
#                              Qt's Chinese translations
#   scripts/setup.sh --tests   the same, and what the tests and benchmarks need as well
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl1-mesa-dev
  libsqlite3-dev libzip-dev libopencv-dev libzxing-dev libpoppler-qt6-dev
  fonts-noto-cjk fonts-arphic-uming qt6-translations-l10n
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(
    googletest libgtest-dev libbenchmark-dev libmuparser-dev
    poppler-utils opencv-doc
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
