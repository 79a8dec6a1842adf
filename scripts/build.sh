#!/usr/bin/env bash
# Configures and builds the program, its tools and tests into build/. ORBINAX_WERROR=ON makes every
# compiler warning an error (the CI build).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" -DCMAKE_COMPILE_WARNING_AS_ERROR="${ORBINAX_WERROR:-OFF}" >/dev/null
cmake --build build
