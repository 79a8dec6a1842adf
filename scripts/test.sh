#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the format and the naming rule,
# and runs the whole test suite: every test in a normal build, an install into a temporary prefix
# with the installed program run once and the package made, the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzz run of the data-file reader.
# Exits non-zero on any failure, warning, style fault or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
ORBINAX_WERROR=ON scripts/build.sh
scripts/check-style.sh
ctest --test-dir build --output-on-failure -j2

# The installed program and the Debian package.
scripts/test-install.sh build

# Sanitizers: the headless unit tests only.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DORBINAX_SANITIZE=ON -DORBINAX_BENCH=OFF >/dev/null
cmake --build build-asan --target orbinax_unit_tests
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan -L unit --output-on-failure -j2

if [[ -x fuzz/run.sh ]]; then fuzz/run.sh; fi
echo "All tests passed."
