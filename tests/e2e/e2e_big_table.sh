#!/usr/bin/env bash
# A million-row table end to end: the batch program turns a generated CSV with spikes and gaps into
# a PNG of the asked size and into an SVG small and sound enough for other programs to open.
# Usage: e2e_big_table.sh ORBINAX MAKE_BIG_TABLE
set -uo pipefail
orbinax=$1
make_table=$2
command -v xmllint >/dev/null || { echo "SKIP: xmllint is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work

passed=0
failed=0
check() { # check NAME COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); else echo "FAIL: $1"; failed=$((failed + 1)); fi
}
run() { # run ARGS...: status in $status, standard error in $work/err
  timeout 120 "$orbinax" "$@" >/dev/null 2>"$work/err"
  status=$?
}
# The width and height a PNG file's header gives, as "W H"; empty when it is no PNG.
png_size() {
  [[ $(head -c 8 "$1" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || return 0
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
# The length of the longest attribute value of an XML file.
longest_attribute() { LC_ALL=C awk -v RS='"' 'NR % 2 == 0 && length($0) > m { m = length($0) } END { print m + 0 }' "$1"; }

table=$work/run.csv
bash "$make_table" "$table" 1000000 || { echo "FAIL: the table could not be made"; exit 1; }
check "the table has a header and a million rows" test "$(wc -l <"$table")" -eq 1000001

run "$table" -o "$work/out.png"
check "PNG: status 0" test "$status" -eq 0
check "PNG: nothing on standard error" test ! -s "$work/err"
check "PNG: 500 x 375 pels by default" test "$(png_size "$work/out.png")" = "500 375"
run "$table" --size 1600x900 -o "$work/large.png"
check "PNG --size 1600x900: status 0" test "$status" -eq 0
check "PNG --size 1600x900: of that size" test "$(png_size "$work/large.png")" = "1600 900"

run "$table" -o "$work/out.svg"
check "SVG: status 0" test "$status" -eq 0
check "SVG: nothing on standard error" test ! -s "$work/err"
check "SVG: under 2 MB" test "$(stat -c %s "$work/out.svg" 2>/dev/null || echo 0)" -gt 0 -a \
  "$(stat -c %s "$work/out.svg" 2>/dev/null || echo 0)" -lt 2000000
check "SVG: no attribute over 1 MB" test "$(longest_attribute "$work/out.svg")" -le 1000000
check "SVG: well-formed" xmllint --noout "$work/out.svg"
# Both sets are drawn, each as a long path: thinned, not left out.
check "SVG: two long curves" test "$(LC_ALL=C awk -v RS='"' 'NR % 2 == 0 && length($0) > 20000' "$work/out.svg" | grep -c .)" -ge 2
if command -v rsvg-convert >/dev/null; then
  check "SVG: renders" rsvg-convert -o "$work/rendered.png" "$work/out.svg"
fi

echo "$passed passed, $failed failed"
((failed == 0))
