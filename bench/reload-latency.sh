#!/usr/bin/env bash
# Measures how fast a change of a data file on disk reaches the plot window (Reload on Change):
# runs build/bench/bench_reload_latency under a virtual X display of its own, or on Qt's offscreen
# platform when Xvfb is not installed. Usage: bench/reload-latency.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench/bench_reload_latency
[[ -x $bench ]] || cmake --build build --target bench_reload_latency
if command -v Xvfb >/dev/null; then
  display=:$((100 + RANDOM % 800))
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  sleep 1
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$bench" "$@"
else
  QT_QPA_PLATFORM=offscreen "$bench" "$@"
fi
