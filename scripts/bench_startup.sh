#!/usr/bin/env bash
# Start-up time and peak memory of pellumo next to a minimal Qt Widgets program: both start on
# the offscreen platform, show their first window and quit (--quit-after-show). Release build in
# build/bench-release; the runs alternate between the two programs after one warm-up run each.
#
#   scripts/bench_startup.sh [runs]     (default 20)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench-release}"
runs="${1:-20}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELLUMO_BUILD_TESTS=OFF \
  -DPELLUMO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-2}" --target pellumo minimal_window

export QT_QPA_PLATFORM=offscreen
results="$(mktemp)"
trap 'rm -f "$results"' EXIT

# One run: "<program> <wall ms> <peak KiB>".
measure() {
  local name="$1" program="$2" start end peak
  start=$(date +%s%N)
  peak=$(/usr/bin/time -f '%M' "$program" --quit-after-show 2>&1 >/dev/null | tail -n 1)
  end=$(date +%s%N)
  echo "$name $(((end - start) / 1000000)) $peak" >>"$results"
}

"$build/bin/pellumo" --quit-after-show >/dev/null 2>&1 || true
"$build/bin/minimal_window" --quit-after-show >/dev/null 2>&1 || true
for ((i = 0; i < runs; i++)); do
  measure pellumo "$build/bin/pellumo"
  measure minimal "$build/bin/minimal_window"
done

python3 - "$results" "$runs" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
def figures(name):
    wall = [int(r[1]) for r in rows if r[0] == name]
    peak = [int(r[2]) for r in rows if r[0] == name]
    return statistics.median(wall), min(wall), statistics.median(peak)
p, m = figures("pellumo"), figures("minimal")
print(f"runs each: {sys.argv[2]}")
print(f"{'':10}{'median ms':>12}{'best ms':>10}{'peak MiB':>10}")
for name, (wall, best, peak) in (("pellumo", p), ("minimal", m)):
    print(f"{name:10}{wall:>12.1f}{best:>10}{peak / 1024:>10.1f}")
print(f"ratio     {p[0] / m[0]:>12.2f}{p[1] / m[1]:>10.2f}{p[2] / m[2]:>10.2f}")
PY
