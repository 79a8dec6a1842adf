#!/usr/bin/env bash
# The whole process, start to exit, of a batch run that writes the largest legal file as SVG,
# against a Qt application that only starts and quits on the offscreen platform: both on the same
# machine, alternating, each run timed by the shell; medians with quartiles, and the ratio of the
# medians. Then the peak memory of the batch run (with GNU time, when installed).
# Usage: bench/whole_process.sh [BUILD_DIR [RUNS]]   (defaults: build, 21)
set -euo pipefail
source "$(dirname "$0")/summary.sh"
export LC_ALL=C
build=${1:-build}
runs=${2:-21}
program=$build/app/orbinax
bare_app=$build/bench/bench_bare_application
cmake --build "$build" --target orbinax orbinax_benchmarks >/dev/null
for file in "$program" "$bare_app"; do [[ -x $file ]] || { echo "missing $file: the build failed" >&2; exit 2; }; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$(dirname "$0")/make_largest_file.sh" "$work/largest.dat"
unset DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work

# "wall cpu": the microseconds one command takes, start to exit, and the processor time (user and
# system) it used. Run in a subshell of its own, whose children are that command alone.
elapsed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  local end=$EPOCHREALTIME
  times >"$work/times" # a builtin with a redirection runs in this shell, not in a child
  echo $((${end/./} - ${start/./})) "$(tail -n1 "$work/times" | sed 's/m/ /g; s/s//g' |
    awk '{ printf "%d", (($1 + $3) * 60 + $2 + $4) * 1e6 }')"
}
batch=("$program" "$work/largest.dat" 110000 360 0 0 0 0 "$work/largest.svg")
batch_run() { "${batch[@]}"; }
bare_run() { QT_QPA_PLATFORM=offscreen "$bare_app"; }

batch_wall=() batch_cpu=() bare_wall=() bare_cpu=()
batch_run >/dev/null 2>&1 && bare_run >/dev/null 2>&1 # warm the file cache
for ((i = 0; i < runs; i++)); do
  read -r wall cpu <<<"$(elapsed batch_run)"
  batch_wall+=("$wall") batch_cpu+=("$cpu")
  read -r wall cpu <<<"$(elapsed bare_run)"
  bare_wall+=("$wall") bare_cpu+=("$cpu")
done

report() { # report WHAT BATCH_VALUES... -- BARE_VALUES...
  local what=$1 batch=() bare=()
  shift
  while [[ $1 != -- ]]; do batch+=("$1"); shift; done
  shift
  read -r batch_median batch_q1 batch_q3 <<<"$(summary 1000 "${batch[@]}")"
  read -r bare_median bare_q1 bare_q3 <<<"$(summary 1000 "$@")"
  echo "$what"
  printf '  batch SVG run       median %6.1f ms  (quartiles %.1f .. %.1f)\n' "$batch_median" "$batch_q1" "$batch_q3"
  printf '  bare QApplication   median %6.1f ms  (quartiles %.1f .. %.1f)\n' "$bare_median" "$bare_q1" "$bare_q3"
  awk -v a="$batch_median" -v b="$bare_median" 'BEGIN { printf "  ratio of medians    %.2f  (goal: at most 0.35)\n", a / b }'
}
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $runs runs each, alternating"
report "start to exit" "${batch_wall[@]}" -- "${bare_wall[@]}"
report "processor time, user and system" "${batch_cpu[@]}" -- "${bare_cpu[@]}"
if [[ -x /usr/bin/time ]]; then
  peak=$(/usr/bin/time -f %M "${batch[@]}" 2>&1 >/dev/null | tail -n1)
  awk -v k="$peak" 'BEGIN { printf "batch SVG peak memory %.1f MiB  (goal: at most 16)\n", k / 1024 }'
fi
