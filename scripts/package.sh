#!/usr/bin/env bash
# Builds a release of the program and its Debian package (CPack), then checks the package with
# lintian and the AppStream metadata with appstreamcli where they are installed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
(cd build/release && cpack -G DEB)
deb="$(ls -t build/release/pellumo_*.deb | head -n 1)"
echo "package: $deb"
if command -v lintian >/dev/null; then
  lintian --info "$deb" || true
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net packaging/io.github.pellumo.PellumoMath.metainfo.xml || true
fi
