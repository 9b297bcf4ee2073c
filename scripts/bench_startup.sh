#!/usr/bin/env bash
# Start-up time and peak memory of pellumo next to a minimal Qt Widgets program. Both programs
# start, show their first window, paint it once and quit (--quit-after-show); the figures cover
# that whole span, from exec to exit.
#
# Both run alike: the release preset's compiler and linker flags (build/bench-release), the same
# Qt platform with one 1280 × 800 screen at 96 dpi (offscreen unless QT_QPA_PLATFORM is set, e.g.
# xcb on an Xvfb display), the same installed fonts, and the same empty home, settings and
# runtime folders (so that no remembered settings of the user change pellumo's window). The runs
# alternate between the two programs after two warm-up runs each; the report gives medians.
#
#   scripts/bench_startup.sh [runs]     (default 20, at least 20)
#
# wall: elapsed time; cpu: user + system time of the process, which a busy machine disturbs less;
# peak: the largest resident set (VmHWM).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench-release}"
runs="${1:-20}"
if ((runs < 20)); then
  echo "bench_startup.sh: at least 20 runs (asked for $runs)" >&2
  exit 2
fi

cmake --preset release -B "$build" -DPELLUMO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-2}" --target pellumo minimal_window

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/home" "$scratch/runtime"
cat >"$scratch/screen.json" <<'JSON'
{"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96}]}
JSON
platform="${QT_QPA_PLATFORM:-offscreen}"
if [ "$platform" = offscreen ]; then
  platform="offscreen:configfile=$scratch/screen.json"
fi

env -i PATH="$PATH" LANG="${LANG:-C.UTF-8}" DISPLAY="${DISPLAY:-}" QT_QPA_PLATFORM="$platform" \
  HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
  XDG_CACHE_HOME="$scratch/home/.cache" XDG_RUNTIME_DIR="$scratch/runtime" \
  python3 - "$runs" "$build/bin/pellumo" "$build/bin/minimal_window" <<'PY'
import os, statistics, subprocess, sys, time

runs = int(sys.argv[1])
programs = {"pellumo": sys.argv[2], "minimal": sys.argv[3]}

def run(path):
    """One start: (wall ms, cpu ms, peak KiB)."""
    start = time.perf_counter()
    child = subprocess.Popen([path, "--quit-after-show"], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{path} --quit-after-show failed (status {status})")
    return wall, (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_maxrss

for path in programs.values():
    run(path)
    run(path)
results = {name: [] for name in programs}
for _ in range(runs):
    for name, path in programs.items():
        results[name].append(run(path))

def medians(rows):
    return [statistics.median(row[i] for row in rows) for i in range(3)]

p, m = medians(results["pellumo"]), medians(results["minimal"])
print(f"runs each: {runs}, platform: {os.environ['QT_QPA_PLATFORM'].split(':')[0]}")
print(f"{'':10}{'wall ms':>10}{'cpu ms':>10}{'peak MiB':>10}")
for name, (wall, cpu, peak) in (("pellumo", p), ("minimal", m)):
    print(f"{name:10}{wall:>10.1f}{cpu:>10.1f}{peak / 1024:>10.1f}")
print(f"{'ratio':10}{p[0] / m[0]:>10.2f}{p[1] / m[1]:>10.2f}{p[2] / m[2]:>10.2f}")
PY
