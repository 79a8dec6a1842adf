#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the format and the naming rule,
# and runs the whole test suite: every test in the normal build, an install into a temporary prefix
# with the installed program run once and the package made, then one clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer for the headless unit tests and a bounded fuzz run
# of the data-file reader and the picture pipeline. Exits non-zero on any failure, warning, style
# fault or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/check-style.sh
ctest --test-dir build --output-on-failure -j2

# The installed program and the Debian package.
scripts/test-install.sh build

# Sanitizers: the headless unit tests and the fuzz targets, from one build.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD
fi
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" -DORBINAX_SANITIZE=ON -DORBINAX_FUZZ=ON >/dev/null
cmake --build build-sanitize --target orbinax_unit_tests fuzz_reader fuzz_picture
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize -L unit --output-on-failure -j2
fuzz/run.sh build-sanitize
echo "All tests passed."
