#!/bin/sh
# Takes the manual's pictures from the real windows of the program (offscreen, no display needed),
# makes them small, and writes the help document anew with them:
#
#   scripts/make_help_pictures.sh [BUILD_DIR]      (default build/dev, configured with the dev preset)
#
# Run it after changing a window, so that the manual shows the program as it is.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build/dev}
[ -f "$BUILD/CMakeCache.txt" ] || cmake --preset dev -S "$ROOT"
cmake --build "$BUILD" --target pellumo-help-pictures -j2
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$BUILD/bin/pellumo-help-pictures" "$ROOT/docs/help" "$ROOT/data"
# Screenshots hold few colours: a palette of 64 without dithering keeps the text sharp at a fifth of the size.
for picture in "$ROOT"/docs/help/*.png; do
    convert "$picture" -strip +dither -colors 64 "PNG8:$picture"
done
# The README and the AppStream metadata show the main window too.
cp "$ROOT/docs/help/main-window.png" "$ROOT/docs/main-window.png"
python3 "$ROOT/scripts/make_help_rtf.py"
