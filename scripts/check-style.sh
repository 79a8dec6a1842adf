#!/usr/bin/env bash
# The style checks of the CI: every C++ source formatted by .clang-format, and the naming rule of
# .clang-tidy over the program's and the tools' sources (needs a build in build/, for its
# compile_commands.json and its record of the headers each source includes). The compiler's own
# warnings are the build's business, so clang-tidy is told to ignore them (-w).
# A source that passed the naming check is remembered by a hash of all the check depends on
# (scripts/tidy-keys.py), in ORBINAX_TIDY_CACHE (default ~/.cache/orbinax/clang-tidy), and is not
# checked again until one of those changes.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

cache=${ORBINAX_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbinax/clang-tidy}
mkdir -p "$cache"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git ls-files '*.cpp' | grep -E '^(app|plot|platform|about|tools)/' >"$work/sources"
xargs scripts/tidy-keys.py build <"$work/sources" >"$work/keys"
# The sources to check: those without a key, or whose key no earlier check passed with.
declare -A passed
while read -r key file; do
  if [[ -e $cache/$key ]]; then passed[$file]=1; fi
done <"$work/keys"
while read -r file; do
  if [[ -z ${passed[$file]:-} ]]; then echo "$file"; fi
done <"$work/sources" >"$work/check"
echo "Naming check: $(wc -l <"$work/check") of $(wc -l <"$work/sources") sources changed since they last passed."
if [[ -s $work/check ]]; then
  if ! xargs run-clang-tidy -p build -quiet -j "$(nproc)" -extra-arg=-w <"$work/check" >"$work/log" 2>&1; then
    grep -E 'error:' -A3 "$work/log" || tail -20 "$work/log"
    echo "The naming check failed." >&2
    exit 1
  fi
  declare -A checked
  while read -r file; do checked[$file]=1; done <"$work/check"
  while read -r key file; do
    if [[ -n ${checked[$file]:-} ]]; then touch "$cache/$key"; fi
  done <"$work/keys"
fi
