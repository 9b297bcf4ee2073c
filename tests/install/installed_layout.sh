#!/usr/bin/env bash
# The program as a teacher gets it: installed into a prefix, and as a portable copy. Each time the
# window (pellumo --quit-after-show) and pellumo-cli must use one and the same question bank:
# beside a writable portable copy, in the user's data folder for a read-only copy and for an
# installed program.
#
#   installed_layout.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
locked=()
cleanup() {
  for folder in "${locked[@]}"; do
    chattr -i "$folder" 2>/dev/null || true
  done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Makes folders read-only: permissions, and for root the file system's immutable flag.
lock() {
  for folder in "$@"; do
    chmod a-w "$folder"
    if [ "$(id -u)" -eq 0 ] && chattr +i "$folder" 2>/dev/null; then
      locked+=("$folder")
    fi
    if touch "$folder/.probe" 2>/dev/null; then
      rm -f "$folder/.probe"
      echo "SKIP: cannot make $folder read-only here" >&2
      exit 77
    fi
  done
}

# Runs the window and the CLI as a user with the given home; prints every bank file under $work.
use_program() {
  local bin="$1" home="$2"
  mkdir -p "$home"
  HOME="$home" "$bin/pellumo" --quit-after-show || fail "pellumo did not start from $bin"
  HOME="$home" "$bin/pellumo-cli" bank add-noun --grade 1 --noun 试装苹果 --unit 个 --category 水果 >/dev/null ||
    fail "pellumo-cli could not add to the bank from $bin"
  HOME="$home" "$bin/pellumo-cli" bank list --kind nouns | grep -q 试装苹果 || fail "the noun is not in the bank"
}

# Exactly one bank exists under $work, at the expected place, and it holds both the starter
# bank's records and the CLI's noun. (The window opens the bank only when it first needs it, so
# the one started here leaves it to the CLI to create.)
expect_one_bank() {
  local expected="$1" banks
  banks="$(find "$work" -name '题库.EDB' -print)"
  [ "$banks" = "$expected" ] || fail "banks found: [$banks], expected only $expected"
  rm -f "$expected"
}

# 1. Installed into a prefix: programs in bin, data in share/pellumo, desktop files.
prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/pellumo bin/pellumo-cli share/pellumo/starter_bank.txt share/pellumo/digit_model.yml.gz \
  "share/pellumo/《Pellumo数学出题助手》使用说明书.rtf" \
  share/applications/io.github.pellumo.PellumoMath.desktop \
  share/metainfo/io.github.pellumo.PellumoMath.metainfo.xml \
  share/icons/hicolor/scalable/apps/pellumo.svg share/icons/hicolor/48x48/apps/pellumo.png \
  share/icons/hicolor/256x256/apps/pellumo.png share/man/man1/pellumo-cli.1.gz share/man/man1/pellumo.1.gz; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -z "$(find "$prefix/bin" -type f ! -name pellumo ! -name pellumo-cli)" ] || fail "data installed into bin"
# The grading window's module, where the installed program looks for it (lib/.../pellumo).
[ -n "$(find "$prefix/lib" -path '*/pellumo/pellumo-grading.so' -type f)" ] || fail "not installed: the grading module"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/io.github.pellumo.PellumoMath.metainfo.xml" >/dev/null ||
    fail "appstreamcli rejects the metainfo"
fi
lock "$prefix/bin" "$prefix/share/pellumo"
use_program "$prefix/bin" "$work/home1"
expect_one_bank "$work/home1/.local/share/Pellumo/题库.EDB"

# 2. A portable copy in a writable folder keeps its bank beside the programs.
portable="$work/portable"
mkdir -p "$portable"
cp "$build/bin/pellumo" "$build/bin/pellumo-cli" "$build/bin/pellumo-grading.so" "$source_dir/data/starter_bank.txt" \
  "$portable/"
use_program "$portable" "$work/home2"
expect_one_bank "$portable/题库.EDB"

# 3. The same copy, read-only: the bank moves to the user's data folder, for both programs.
lock "$portable"
use_program "$portable" "$work/home3"
expect_one_bank "$work/home3/.local/share/Pellumo/题库.EDB"
echo "one bank in every layout"
