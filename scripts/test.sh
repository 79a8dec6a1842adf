#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the format and the naming rule,
# and runs the whole test suite: every test in the normal build, an install into a temporary prefix
# with the installed program run once and the package made, then one clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer for the headless unit tests and a bounded fuzz run
# of the data-file reader, the picture pipeline and the table reader. Exits non-zero on any failure,
# warning, style fault or sanitizer report.
# After the normal build, its checks and the sanitizer build with its checks run side by side:
# each has stretches where it leaves a core idle (single links, configure steps, the end-to-end
# tests' waits, the fuzzers), which the other fills. Each side's output is shown when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD
fi

normal_checks() {
  scripts/check-style.sh
  ctest --test-dir build --output-on-failure -j2
  # The installed program and the Debian package.
  scripts/test-install.sh build
}

# Sanitizers: the headless unit tests and the fuzz targets, from one build.
sanitizer_checks() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" -DORBINAX_SANITIZE=ON -DORBINAX_FUZZ=ON >/dev/null
  cmake --build build-sanitize --target orbinax_unit_tests fuzz_reader fuzz_picture fuzz_table
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-sanitize -L unit --output-on-failure -j2
  fuzz/run.sh build-sanitize
}

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# run NAME FUNCTION: FUNCTION in the background, its output into $logs/NAME.
run() { (set -euo pipefail; "$2") >"$logs/$1" 2>&1 & }
# finish NAME PID TITLE: waits for it, shows its output and when it ended; false when it failed.
finish() {
  local status=0
  wait "$2" || status=$?
  echo "=== $3: ended $(($(date +%s) - started)) s after the build, status $status"
  cat "$logs/$1"
  return "$status"
}
started=$(date +%s)
run normal normal_checks
normal=$!
run sanitizer sanitizer_checks
sanitizer=$!
status=0
finish normal "$normal" "The normal build's checks" || status=1
finish sanitizer "$sanitizer" "The sanitizer build's checks" || status=1
if ((status)); then
  echo "Some checks failed." >&2
  exit 1
fi
echo "All tests passed."
