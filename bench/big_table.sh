#!/usr/bin/env bash
# A 10-million-row table side by side with the peers that are installed: the whole batch run to a
# PNG and to an SVG, and, on a virtual X display, the window from start to its first picture;
# medians with quartiles of RUNS runs each, then the peak memory of each batch run. Each command's
# runs follow a run of its own: on a virtual machine that hands freed memory back to its host, a
# program that starts after another freed much pays for every fresh page it then touches, so each
# program is timed on memory left as its own run leaves it.
# Peers are measuring tools only: one that is not installed is left out, and one that cannot do a
# step says so. With CORES (a list for taskset, "0,1" for two cores) every command runs on those
# cores alone.
# Usage: bench/big_table.sh [BUILD_DIR [RUNS [ROWS [CORES]]]]   (defaults: build, 5, 10000000, all)
set -euo pipefail
source "$(dirname "$0")/summary.sh"
source "$(dirname "$0")/../scripts/virtual-display.sh"
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
rows=${3:-10000000}
cores=${4:-}
program=$build/app/orbinax
watch=$build/bench/bench_until_visible
cmake --build "$build" --target orbinax >/dev/null
[[ -x $program ]] || { echo "missing $program: the build failed" >&2; exit 2; }
pin=
[[ -n $cores ]] && pin="taskset -c $cores "

work=$(mktemp -d)
xvfb=
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
table=$work/big.csv
bash "$(dirname "$0")/make_big_table.sh" "$table" "$rows"
echo "table: $rows rows, $(($(stat -c %s "$table") / 1000000)) MB; cores: ${cores:-all $(nproc)};" \
  "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
export XDG_RUNTIME_DIR=$work

# The commands compared, by name; each writes into $work and is run without a display.
names=() commands=()
add() { names+=("$1"); commands+=("$pin$2"); }
add "orbinax PNG" "'$program' '$table' -o '$work/o.png'"
add "orbinax SVG" "'$program' '$table' -o '$work/o.svg'"
if command -v kst2 >/dev/null; then
  # kst2 splits columns at blanks unless its settings say otherwise: a comma, names from line 1.
  mkdir -p "$work/kst/kst"
  printf '[ASCII%%20file]\nColumn%%20Type=2\nColumn%%20Delimiter=","\nData%%20Start=1\n%s\n' \
    'Read%20Fields=true' 'Fields%20Line=0' 'Use%20Dot=true' >"$work/kst/kst/data.conf"
  kst="env XDG_CONFIG_HOME='$work/kst' HOME='$work/kst' QT_QPA_PLATFORM=offscreen kst2 '$table' -x time"
  add "kst2 PNG" "$kst -y voltage -y current --png '$work/k.png'"
  echo "kst2 SVG: kst2 writes no SVG from its command line, not measured"
fi
if command -v gracebat >/dev/null; then
  # gracebat reads numbers separated by blanks and stops at a row with a missing value: its own
  # copy without those rows, made once, outside the timing.
  awk -F, 'NR == 1 { print "# " $0; next }
    NF == 3 && $2 != "" && $3 != "" && $2 != "NA" { print $1 " " $2 " " $3 }' "$table" >"$work/big.dat"
  add "gracebat PNG" "gracebat -nxy '$work/big.dat' -hdevice PNG -printfile '$work/g.png'"
  add "gracebat SVG" "gracebat -nxy '$work/big.dat' -hdevice SVG -printfile '$work/g.svg'"
fi
if command -v gnuplot >/dev/null; then
  plot="set datafile separator ','; set datafile missing 'NA'; set key autotitle columnhead;"
  add "gnuplot PNG" "gnuplot -e \"$plot set terminal pngcairo; set output '$work/p.png'; \
plot '$table' using 1:2 with lines, '' using 1:3 with lines\""
  add "gnuplot SVG" "gnuplot -e \"$plot set terminal svg; set output '$work/p.svg'; \
plot '$table' using 1:2 with lines, '' using 1:3 with lines\""
fi

elapsed() { # the microseconds one shell command takes, start to exit
  local start=$EPOCHREALTIME
  bash -c "$1" >/dev/null 2>&1 || { echo "failed: $1" >&2; exit 1; }
  local end=$EPOCHREALTIME
  echo $((${end/./} - ${start/./}))
}
declare -A times
for k in "${!commands[@]}"; do
  bash -c "${commands[$k]}" >/dev/null 2>&1 || true # warm the cache
  for ((i = 0; i < runs; i++)); do times[$k]+=" $(elapsed "${commands[$k]}")"; done
done
declare -A medians
for k in "${!commands[@]}"; do
  read -ra values <<<"${times[$k]}"
  read -r median q1 q3 <<<"$(summary 1000 "${values[@]}")"
  medians[$k]=$median
  peak=
  if [[ -x /usr/bin/time ]]; then
    peak=$(/usr/bin/time -f %M bash -c "exec ${commands[$k]}" 2>&1 >/dev/null | tail -n1)
    peak=$(awk -v k="$peak" 'BEGIN { printf "  peak %.0f MiB", k / 1024 }')
  fi
  printf '%-16s median %8.1f ms  (quartiles %.1f .. %.1f)%s\n' "${names[$k]}" "$median" "$q1" "$q3" "$peak"
done
# The fastest peer at each output beside ours.
for output in PNG SVG; do
  ours= fastest= peer=
  for k in "${!commands[@]}"; do
    [[ ${names[$k]} == *" $output" ]] || continue
    if [[ ${names[$k]} == orbinax* ]]; then
      ours=${medians[$k]}
    elif [[ -z $fastest ]] || awk -v a="${medians[$k]}" -v b="$fastest" 'BEGIN { exit !(a < b) }'; then
      fastest=${medians[$k]} peer=${names[$k]% *}
    fi
  done
  [[ -n $fastest ]] && awk -v o="$ours" -v p="$fastest" -v n="$peer" -v f="$output" \
    'BEGIN { printf "%s: the fastest peer, %s, takes %.1f times as long as orbinax\n", f, n, p / o }'
done
echo "goals: orbinax at most 1000 ms, 5 times faster than the fastest peer, at most 300 MB (286 MiB)"

# The window: start to the first picture on the screen.
if command -v Xvfb >/dev/null && cmake --build "$build" --target bench_until_visible >/dev/null 2>&1 &&
  start_virtual_display "$work" -wr -screen 0 1280x1024x24; then
  export DISPLAY=$virtual_display
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  shown=()
  $pin"$watch" big.csv "$program" "$table" >/dev/null || true # warm
  for ((i = 0; i < runs; i++)); do shown+=("$($pin"$watch" big.csv "$program" "$table")"); done
  read -r median q1 q3 <<<"$(summary 1 "${shown[@]}")"
  printf '%-16s median %8.1f ms  (quartiles %.1f .. %.1f; goal: at most 1000)\n' "orbinax window" "$median" "$q1" "$q3"
  echo "peers' windows: not measured: gnuplot-nox has no window, and for kst2 and xmgrace this" \
    "script has no way to see when their picture is complete"
else
  echo "orbinax window: no virtual display here, not measured"
fi
