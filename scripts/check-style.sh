#!/usr/bin/env bash
# The style checks of the CI: every C++ source formatted by .clang-format, and the naming rule of
# .clang-tidy over the program's and the tools' sources (needs build/compile_commands.json). The
# compiler's own warnings are the build's business, so clang-tidy is told to ignore them (-w).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! git ls-files '*.cpp' | grep -E '^(app|plot|platform|about|tools)/' |
  xargs run-clang-tidy -p build -quiet -j "$(nproc)" -extra-arg=-w >"$log" 2>&1; then
  grep -E 'error:' -A3 "$log" || tail -20 "$log"
  echo "The naming check failed." >&2
  exit 1
fi
