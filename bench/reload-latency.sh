#!/usr/bin/env bash
# Measures how fast a change of a data file on disk reaches the plot window (Reload on Change):
# runs build/bench/bench_reload_latency under a virtual X display of its own, or on Qt's offscreen
# platform when Xvfb is not installed. Usage: bench/reload-latency.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/bench_reload_latency
[[ -x $bench ]] || cmake --build build --target bench_reload_latency
if command -v Xvfb >/dev/null; then
  source scripts/virtual-display.sh
  work=$(mktemp -d)
  xvfb=
  trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
  start_virtual_display "$work" || { echo "Xvfb did not start" >&2; exit 2; }
  export XDG_RUNTIME_DIR=$work
  DISPLAY=$virtual_display QT_QPA_PLATFORM=xcb "$bench" "$@"
else
  QT_QPA_PLATFORM=offscreen "$bench" "$@"
fi
