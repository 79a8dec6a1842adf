#!/usr/bin/env bash
# The time from starting the program to its plot of the largest legal file being visible in a
# window, against the same for a bare Qt window, on a virtual X display (Xvfb, white root so that
# an unpainted window is not mistaken for a painted one): alternating, medians with quartiles.
# Usage: bench/start_to_visible.sh [BUILD_DIR [RUNS]]   (defaults: build, 15)
set -euo pipefail
source "$(dirname "$0")/summary.sh"
source "$(dirname "$0")/../scripts/virtual-display.sh"
export LC_ALL=C
build=${1:-build}
runs=${2:-15}
program=$build/app/orbinax
bare=$build/bench/bench_bare_window
watch=$build/bench/bench_until_visible
cmake --build "$build" --target orbinax orbinax_benchmarks >/dev/null
for file in "$program" "$bare" "$watch"; do [[ -x $file ]] || { echo "missing $file: the build failed" >&2; exit 2; }; done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
start_virtual_display "$work" -wr -screen 0 1280x1024x24 || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=$virtual_display
export XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
bash "$(dirname "$0")/make_largest_file.sh" "$work/largest.dat"

plot=() window=()
"$watch" largest.dat "$program" "$work/largest.dat" >/dev/null # warm the file cache
for ((i = 0; i < runs; i++)); do
  plot+=("$("$watch" largest.dat "$program" "$work/largest.dat")")
  window+=("$("$watch" "Bare window" "$bare" "Bare window")")
done

read -r plot_median plot_q1 plot_q3 <<<"$(summary 1 "${plot[@]}")"
read -r bare_median bare_q1 bare_q3 <<<"$(summary 1 "${window[@]}")"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $runs runs each, alternating"
printf 'plot of the largest file  median %6.1f ms  (quartiles %.1f .. %.1f; goal: at most 150)\n' \
  "$plot_median" "$plot_q1" "$plot_q3"
printf 'bare Qt window            median %6.1f ms  (quartiles %.1f .. %.1f)\n' "$bare_median" "$bare_q1" "$bare_q3"
