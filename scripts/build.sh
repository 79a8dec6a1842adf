#!/usr/bin/env bash
# Configures and builds into build/: every target, or only the TARGETs given. Compiler warnings are
# errors unless ORBINAX_WERROR=OFF; the run-example and test commands configure alike, so switching
# between them rebuilds nothing that did not change. Compilation goes through ccache where it is
# installed, keyed on paths relative to the checkout so that another clone reuses the cache.
# Usage: scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${ORBINAX_WERROR:-ON}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build "${targets[@]}"
