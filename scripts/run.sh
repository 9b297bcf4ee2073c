#!/usr/bin/env bash
# Set up, build a release and start the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec ./build/release/bin/pellumo "$@"
