#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer, in
# BUILD_DIR (configured with ORBINAX_FUZZ=ON) or else in a core-only build of their own, and runs
# each for a bounded share of FUZZ_SECONDS (45 in all) on a copy of its seeds: the data-file reader
# alone, and beside it the whole headless pipeline from the data file to the SVG picture. Fails on
# any crash, sanitizer report or broken invariant.
# Usage: fuzz/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-45}"
reader_seconds=$((seconds * 4 / 9))
picture_seconds=$((seconds - reader_seconds))

build=${1:-}
if [[ -z $build ]]; then
  build=build-fuzz
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBINAX_FUZZ=ON -DORBINAX_CORE_ONLY=ON \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$build" --target fuzz_reader fuzz_picture

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/reader" "$work/picture" "$work/artifacts"
cp fuzz/corpus/reader/* "$work/reader/"
# Seeds at the limits, too large to keep in the repository: a set past 1249 points and a row past
# 65 columns. (Lines past the line buffer would slow every run down; the unit tests cover them.)
awk 'BEGIN { for (i = 0; i < 1300; i++) print i, i % 7; print "***"; print "###" }' >"$work/reader/rows.dat"
awk 'BEGIN { for (i = 0; i < 1300; i++) printf "%d ", i; print ""; print "***"; print "###" }' >"$work/reader/wide.dat"
# The pipeline starts from files the reader accepts: its seeds and every example.
cp fuzz/corpus/reader/* "$work/picture/"
for example in examples/*.dat; do cp "$example" "$work/picture/example-${example##*/}"; done

# run TARGET CORPUS SECONDS: -rss_limit_mb bounds a run on this small machine.
run() {
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz/$1" "$2" -dict=fuzz/reader.dict -max_total_time="$3" \
    -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" 2>"$work/$1.log" || {
    tail -n 60 "$work/$1.log"
    for artifact in "$work"/artifacts/*; do
      [[ -e "$artifact" ]] || continue
      echo "fuzz: input that failed: $artifact (base64 follows)"
      base64 "$artifact" | head -c 4000
    done
    echo "fuzz: the run of $1 failed" >&2
    exit 1
  }
  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' "$work/$1.log" || true
  echo "fuzz: $1 ran $3 s without a fault"
}
# The two targets run side by side, each on a core of its own for its whole share of the time.
run fuzz_reader "$work/reader" "$reader_seconds" >"$work/reader.out" &
reader=$!
run fuzz_picture "$work/picture" "$picture_seconds" >"$work/picture.out" &
picture=$!
status=0
wait "$reader" || status=1
wait "$picture" || status=1
cat "$work/reader.out" "$work/picture.out"
exit "$status"
