#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer, in
# BUILD_DIR (configured with ORBINAX_FUZZ=ON) or else in a core-only build of their own, and runs
# each for a bounded share of FUZZ_SECONDS (45 in all) on a copy of its seeds: the data-file reader
# alone, beside it the whole headless pipeline from the data file to the SVG picture, and the table
# reader with its summaries and the table's picture. Fails on any crash, sanitizer report or broken
# invariant.
# Usage: fuzz/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-45}"
reader_seconds=$((seconds * 2 / 9))
picture_seconds=$((seconds * 3 / 9))
table_seconds=$((seconds - reader_seconds - picture_seconds))

build=${1:-}
if [[ -z $build ]]; then
  build=build-fuzz
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBINAX_FUZZ=ON -DORBINAX_CORE_ONLY=ON \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$build" --target fuzz_reader fuzz_picture fuzz_table

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/reader" "$work/picture" "$work/table" "$work/artifacts"
cp fuzz/corpus/reader/* "$work/reader/"
cp fuzz/corpus/table/* "$work/table/"
# Seeds at the limits, too large to keep in the repository: a set past 1249 points and a row past
# 65 columns. (Lines past the line buffer would slow every run down; the unit tests cover them.)
awk 'BEGIN { for (i = 0; i < 1300; i++) print i, i % 7; print "***"; print "###" }' >"$work/reader/rows.dat"
awk 'BEGIN { for (i = 0; i < 1300; i++) printf "%d ", i; print ""; print "***"; print "###" }' >"$work/reader/wide.dat"
# The pipeline starts from files the reader accepts: its seeds and every example.
cp fuzz/corpus/reader/* "$work/picture/"
for example in examples/*.dat; do cp "$example" "$work/picture/example-${example##*/}"; done

# run TARGET CORPUS SECONDS DICTIONARY: -rss_limit_mb bounds a run on this small machine.
run() {
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz/$1" "$2" -dict="$4" -max_total_time="$3" \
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
# The targets run side by side, each on a core of its own for its whole share of the time (the
# table target's check on two threads takes a second one now and then).
run fuzz_reader "$work/reader" "$reader_seconds" fuzz/reader.dict >"$work/reader.out" &
reader=$!
run fuzz_picture "$work/picture" "$picture_seconds" fuzz/reader.dict >"$work/picture.out" &
picture=$!
run fuzz_table "$work/table" "$table_seconds" fuzz/table.dict >"$work/table.out" &
table=$!
status=0
wait "$reader" || status=1
wait "$picture" || status=1
wait "$table" || status=1
cat "$work/reader.out" "$work/picture.out" "$work/table.out"
exit "$status"
