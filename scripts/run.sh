#!/usr/bin/env bash
# Set up, build a release of the program (no tests, no benchmarks) and start it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target pellumo pellumo-cli
exec ./build/release/bin/pellumo "$@"
