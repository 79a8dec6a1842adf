#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the data-file reader's target for a bounded time on a copy of its seed corpus. Fails on any
# crash, sanitizer report or broken invariant.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-45}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBINAX_FUZZ=ON -DORBINAX_CORE_ONLY=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --target fuzz_reader

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r fuzz/corpus/reader "$work/corpus"
mkdir "$work/artifacts"
# Seeds at the limits, too large to keep in the repository: a set past 1249 points and a row past
# 65 columns. (Lines past the line buffer would slow every run down; the unit tests cover them.)
awk 'BEGIN { for (i = 0; i < 1300; i++) print i, i % 7; print "***"; print "###" }' >"$work/corpus/rows.dat"
awk 'BEGIN { for (i = 0; i < 1300; i++) printf "%d ", i; print ""; print "***"; print "###" }' >"$work/corpus/wide.dat"

# -rss_limit_mb bounds a run on this small machine.
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build-fuzz/fuzz/fuzz_reader "$work/corpus" -dict=fuzz/reader.dict -max_total_time="$seconds" \
  -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" 2>"$work/log" || {
  tail -n 60 "$work/log"
  for artifact in "$work"/artifacts/*; do
    [[ -e "$artifact" ]] || continue
    echo "fuzz: input that failed: $artifact (base64 follows)"
    base64 "$artifact" | head -c 4000
  done
  echo "fuzz: the reader's fuzz run failed" >&2
  exit 1
}
grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' "$work/log" || true
echo "fuzz: the reader ran ${seconds} s without a fault"
