#!/usr/bin/env bash
# The named command line of the real program, end to end: every option reaches the picture (the
# same SVG as the positional form where that form can say it, the picture's own marks where it
# cannot), a data file from a pipe, the picture formats by extension, every usage error, and runs
# that never open a dialog, also with a display.
# Usage: e2e_named_command_line.sh ORBINAX EXAMPLES_DIR VERSION
set -uo pipefail
orbinax=$1
examples=$2
version=$3
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
source "$(dirname "$0")/../identify-bitmap.sh"
work=$(mktemp -d)
xvfb=
window_pid=
cleanup() {
  [[ -n $window_pid ]] && kill "$window_pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
display=$virtual_display
export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

passed=0
failed=0
check() { # check NAME COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); else echo "FAIL: $1"; failed=$((failed + 1)); fi
}
run() { # run ARGS...: the program without a display; status in $status, standard error in $work/err
  timeout 60 "$orbinax" "$@" >"$work/out" 2>"$work/err"
  status=$?
}
same() { cmp -s "$1" "$2"; }
# The x positions of the vertical grid lines of an SVG, one per line: the dashed path segments that
# run straight up across the whole frame.
grid_columns() {
  grep '<path ' "$1" | grep 'stroke-dasharray' | grep -oE 'M ?[0-9.]+ [0-9.]+ ?L ?[0-9.]+ [0-9.]+' |
    tr -d 'ML' | awk '$1 == $3 && ($2 - $4 > 250 || $4 - $2 > 250) { print $1 }' | sort -n | uniq
}
# True when the gaps between consecutive values on standard input are not all the same.
uneven() { awk 'NR > 1 { gaps[$1 - last] = 1 } { last = $1 } END { n = 0; for (g in gaps) n++; exit !(n > 1) }'; }
even() { awk 'NR > 1 { gaps[$1 - last] = 1 } { last = $1 } END { n = 0; for (g in gaps) n++; exit !(n == 1) }'; }

voltage=$examples/voltage.dat
bode=$examples/bode.dat
antenna=$examples/antenna.dat

# Help and version.
run --version
check "--version exits with 0" test "$status" -eq 0
check "--version prints the build's version" test "$(cat "$work/out")" = "orbinax $version"
run --help
check "--help exits with 0" test "$status" -eq 0
for option in -o --x-axis --y-axis --polar-turn --x-offset --y-offset --x-modulus --y-modulus \
  --interpolation --markers --line-type --colour --width --labels --watch --version; do
  check "--help has a line for $option" grep -qE "^  (-o, )?$option( |,)|^  -o, --output" "$work/out"
done

# Options the positional form can say give the very same picture.
equivalent() { # equivalent NAME DATAFILE "NAMED OPTIONS" "POSITIONAL VALUES AFTER THE FILE"
  local named=$work/named.svg positional=$work/positional.svg
  rm -f "$named" "$positional"
  # shellcheck disable=SC2086
  run "$2" $3 -o "$named"
  check "$1: named run exits with 0" test "$status" -eq 0
  # shellcheck disable=SC2086
  run "$2" $4 "$positional"
  check "$1: the same picture as the positional form" same "$named" "$positional"
}
equivalent "defaults" "$voltage" "" "110000 360 0 0 0 0"
equivalent "polar ccw" "$antenna" "--y-axis polar-ccw" "110001 360 0 0 0 0"
equivalent "polar cw" "$antenna" "--y-axis polar-cw" "110003 360 0 0 0 0"
equivalent "polar turn" "$antenna" "--y-axis polar-ccw --polar-turn 180" "110001 180 0 0 0 0"
equivalent "black" "$voltage" "--colour black" "110010 360 0 0 0 0"
equivalent "thin" "$voltage" "--width thin" "110020 360 0 0 0 0"
equivalent "solid" "$voltage" "--line-type solid" "110040 360 0 0 0 0"
equivalent "all three line options" "$voltage" "--colour=black --width=thin --line-type=solid" "110070 360 0 0 0 0"
equivalent "smoothed" "$voltage" "--interpolation smoothed" "110100 360 0 0 0 0"
equivalent "spline" "$voltage" "--interpolation spline" "110200 360 0 0 0 0"
equivalent "markers only" "$voltage" "--interpolation none" "110300 360 0 0 0 0"
equivalent "offsets" "$voltage" "--x-offset 10 --y-offset -0.5" "110000 360 10 -0.5 0 0"
equivalent "moduli" "$voltage" "--x-modulus 4 --y-modulus 1" "110000 360 0 0 4 1"

# What the positional form cannot say shows in the picture itself.
run "$bode" -o "$work/linear.svg"
run "$bode" --x-axis log --y-axis db -o "$work/logdb.svg"
check "log/dB run exits with 0" test "$status" -eq 0
check "log/dB run says only which right-axis set it left out" test "$(cat "$work/err")" = \
  "ORBINAX/2: Set 2 (right) left out: the classic style draws right-axis sets only beside a linear Y axis"
run "$bode" --x-axis log --y-axis db --style clear -o "$work/clear-logdb.svg"
check "clear log/dB run exits with 0" test "$status" -eq 0
check "the clear picture names the right-axis set it cannot show" \
  grep -qF '>Set 2 (right) not shown: values &lt;= 0 on a decibel axis</text>' "$work/clear-logdb.svg"
check "and standard error names it too" test "$(cat "$work/err")" = \
  "ORBINAX/2: Set 2 (right) not shown: values <= 0 on a decibel axis"
printf 'f,gain,z\n10,1,50\n100,0.9,100\n1000,0.5,550\n10000,0.01,5050\n' >"$work/right.csv"
run "$work/right.csv" --y2-column z --x-axis log --y-axis log -o "$work/right-log.svg"
check "a table's log plot keeps its right axis, numbered at its decades" \
  grep -qE '<text x="45[0-9]"[^>]*>1000</text>' "$work/right-log.svg"
check "a table's log plot with its right axis says nothing" test ! -s "$work/err"
# The legend: a table of two sets has one in its clear style, named by its columns; --no-legend
# leaves it out, and --legend puts one into a classic file's picture.
run "$work/right.csv" --y2-column z -o "$work/legend.svg"
check "a table's picture names its sets in its legend" grep -qF '>z (right)</text>' "$work/legend.svg"
run "$work/right.csv" --y2-column z --no-legend -o "$work/no-legend.svg"
check "--no-legend leaves the legend out" bash -c "! grep -qF '>z (right)</text>' '$work/no-legend.svg'"
run "$voltage" --legend -o "$work/voltage-legend.svg"
check "--legend names a classic file's sets" grep -qF '>Current (right)</text>' "$work/voltage-legend.svg"
check "a linear X axis has an even grid" even < <(grid_columns "$work/linear.svg")
check "a logarithmic X axis has the logarithmic grid" uneven < <(grid_columns "$work/logdb.svg")
check "the logarithmic grid has lines within a decade" test "$(grid_columns "$work/logdb.svg" | wc -l)" -ge 6
check "a decibel Y axis labels in dB" grep -q '>-10dB</text>' "$work/logdb.svg"
check "a linear Y axis has no dB labels" bash -c "! grep -q 'dB</text>' '$work/linear.svg'"
run "$bode" --y-axis log -o "$work/ylog.svg"
check "a logarithmic Y axis has no dB labels" bash -c "! grep -q '0dB</text>' '$work/ylog.svg'"
check "a logarithmic Y axis differs from a linear one" bash -c "! cmp -s '$work/ylog.svg' '$work/linear.svg'"
run "$voltage" --x-axis db -o "$work/refused.svg"
check "a refused dB axis exits with 3" test "$status" -eq 3
check "the refusal goes to standard error" grep -q "Cannot Plot Log/dB Scale. Negative or zero X value" "$work/err"
check "a refused axis writes no picture" test ! -e "$work/refused.svg"
run "$voltage" -o "$work/voltage.svg"
run "$voltage" --y2-offset 100 -o "$work/y2.svg"
check "--y2-offset moves the right axis" bash -c "! cmp -s '$work/y2.svg' '$work/voltage.svg'"
check "--y2-offset leaves the left axis" grep -q '>2.7</text>' "$work/y2.svg"
run "$voltage" --markers -o "$work/markers.svg"
# Only the right-axis set has markers by default; --markers puts one at every point of both sets.
check "--markers puts a marker at every point" test "$(grep -c '<use' "$work/markers.svg")" -eq $((2 * $(grep -c '<use' "$work/voltage.svg")))
check "--markers keeps the lines" test "$(grep -c '<polyline' "$work/markers.svg")" -eq "$(grep -c '<polyline' "$work/voltage.svg")"
run "$voltage" --labels scientific -o "$work/sci.svg"
check "--labels scientific writes exponents" grep -q '>1.40e+00</text>' "$work/sci.svg"
run "$voltage" --labels none -o "$work/nolabels.svg"
check "--labels none numbers no grid line" bash -c "! grep -q '>2.7</text>' '$work/nolabels.svg'"
check "automatic labels number the grid" grep -q '>2.7</text>' "$work/voltage.svg"
run "$voltage" --labels fixed -o "$work/fixed.svg"
check "--labels fixed changes the labels" bash -c "! cmp -s '$work/fixed.svg' '$work/voltage.svg'"

# A data file from a pipe, in both forms, gives the file's picture.
timeout 60 "$orbinax" - -o "$work/piped.svg" <"$voltage" 2>"$work/err"; status=$?
check "named run from a pipe exits with 0" test "$status" -eq 0
check "named run from a pipe draws the file" same "$work/piped.svg" "$work/voltage.svg"
cat "$voltage" | timeout 60 "$orbinax" - 110000 360 0 0 0 0 "$work/piped2.svg" 2>"$work/err"; status=$?
check "positional run from a pipe exits with 0" test "$status" -eq 0
check "positional run from a pipe draws the file" same "$work/piped2.svg" "$work/voltage.svg"
printf '"x"\n"y"\n"t"\n1 2\n***\n' | timeout 60 "$orbinax" - -o "$work/cut.svg" 2>"$work/err"; status=$?
check "a piped file without end marker exits with 3" test "$status" -eq 3
check "its reason is on standard error" grep -q "File Content Error" "$work/err"
check "and no picture is written" test ! -e "$work/cut.svg"

# The format follows the extension, in any case.
formats() { # formats NAME EXTENSION MAGIC_REGEX
  run "$voltage" --width thin -o "$work/picture.$2"
  check "$1: exits with 0" test "$status" -eq 0
  check "$1: format" bash -c "head -c 16 '$work/picture.$2' | od -An -c | tr -d ' \\n' | grep -qE '$3'"
}
formats "svg" svg '^<\?xml'
formats "upper-case SVG" SVG '^<\?xml'
formats "pdf" pdf '^%PDF'
formats "png" png '^211PNG'
formats "bmp" Bmp '^BM'
check "the bitmap file has the page's size" bash -c "command -v identify >/dev/null || exit 0; source '$(dirname "$0")/../identify-bitmap.sh'; [[ \$(identify_bitmap '$work/picture.Bmp' '%w %h') == '500 375' ]]"

# --size: the pels of a PNG or bitmap file, read from the file's header.
picture_size() { # picture_size FILE: "WIDTH HEIGHT"
  case $1 in
    *.png) od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }' ;;
    *) od -An -tu1 -j18 -N4 "$1" | awk '{ print $1 + $2*256, $3 + $4*256 }' ;;
  esac
}
for extension in png bmp; do
  run "$voltage" --size 1000x750 -o "$work/sized.$extension"
  check "--size $extension: exits with 0" test "$status" -eq 0
  check "--size $extension: 1000 x 750 pels" test "$(picture_size "$work/sized.$extension")" = "1000 750"
done

# Usage errors: status 2, one line naming the problem and the help, no picture.
usage_error() { # usage_error NAME EXPECTED ARGS...
  rm -f "$work/u.svg"
  run "${@:3}"
  check "$1: exits with 2" test "$status" -eq 2
  check "$1: one line" test "$(wc -l <"$work/err")" -eq 1
  check "$1: names the problem" grep -qF "$2" "$work/err"
  check "$1: points to --help" grep -qF "try 'orbinax --help'" "$work/err"
  check "$1: writes nothing" test ! -e "$work/u.svg"
}
usage_error "unknown option" "unknown option --x-scale" "$voltage" --x-scale log -o "$work/u.svg"
usage_error "missing value" "option --y-axis needs a value" "$voltage" -o "$work/u.svg" --y-axis
usage_error "bad choice" "invalid value 'polar' for --y-axis" "$voltage" --y-axis polar -o "$work/u.svg"
usage_error "bad number" "invalid value '1,5' for --x-offset" "$voltage" --x-offset 1,5 -o "$work/u.svg"
usage_error "bad polar turn" "invalid value '-1' for --polar-turn" "$voltage" --polar-turn -1 -o "$work/u.svg"
usage_error "flag with a value" "option --watch takes no value" "$voltage" --watch=1 -o "$work/u.svg"
usage_error "other extension" "invalid value '$work/u.txt' for -o" "$voltage" -o "$work/u.txt"
usage_error "bad picture size" "invalid value '1000' for --size" "$voltage" --size 1000 -o "$work/u.svg"
usage_error "two data files" "more than one data file given" "$voltage" "$bode" -o "$work/u.svg"
usage_error "no data file" "a picture file (-o) needs a data file" -o "$work/u.svg"

# With a display a picture run still shows nothing and asks nothing: a refused file or an
# unwritable picture ends it with 3 and the reason on standard error.
printf 'no data here\n' >"$work/bad.dat"
DISPLAY=$display run "$work/bad.dat" -o "$work/bad.svg"
check "refused file with a display exits with 3" test "$status" -eq 3
check "refused file: the reader's message on standard error" grep -q "File Content Error" "$work/err"
DISPLAY=$display run "$voltage" -o "$work/no-such-folder/plot.png"
check "unwritable picture exits with 3" test "$status" -eq 3
check "unwritable picture: the reason on standard error" grep -q "no-such-folder" "$work/err"
DISPLAY=$display run "$voltage" --markers -o "$work/display.svg"
check "a display changes nothing in the picture" same "$work/display.svg" "$work/markers.svg"

# Time axes: a table of date-times gets one by itself, any X with --x-axis time, in the zone asked.
printf 'time,level\n2026-12-16T20:41:05Z,1\n2026-12-16T20:41:09Z,3\n2026-12-16T20:41:15Z,2\n' >"$work/log.csv"
run "$work/log.csv" -o "$work/log.svg"
check "a table of date-times: written" test "$status" -eq 0
check "a table of date-times: times below the frame" grep -q '>20:41:10<' "$work/log.svg"
check "a table of date-times: the date once" test "$(grep -c '>2026-12-16<' "$work/log.svg")" -eq 1
run "$work/log.csv" --time-zone -05:00 -o "$work/log-behind.svg"
check "--time-zone -05:00: the clock five hours behind" grep -q '>15:41:10<' "$work/log-behind.svg"
# Limits given as date-times: the first and last time numbered are those asked for (in the classic
# style, which numbers the lines at the frame's corners too).
times_of() { grep -oE '>[0-9]{2}:[0-9]{2}:[0-9]{2}<' "$1" | tr -d '<>'; }
run "$work/log.csv" --style classic --x-range 2026-12-16T20:41:00Z:2026-12-16T20:42:00Z -o "$work/log-range.svg"
check "--x-range of date-times: written" test "$status" -eq 0
check "--x-range of date-times: the first tick at the start" test "$(times_of "$work/log-range.svg" | head -n1)" = 20:41:00
check "--x-range of date-times: the last tick at the end" test "$(times_of "$work/log-range.svg" | tail -n1)" = 20:42:00
run "$work/log.csv" --style classic --x-range 2026-12-16T21:41:00+01:00:1797453680 -o "$work/log-mixed.svg"
check "--x-range of a date-time with an offset and a number" test "$(times_of "$work/log-mixed.svg" | head -n1)" = 20:41:00
check "--x-range of a date-time and a number: its end" test "$(times_of "$work/log-mixed.svg" | tail -n1)" = 20:41:20
run "$work/log.csv" --x-range 2026-12-16T20:41:00Z -o "$work/log-one-end.svg"
check "--x-range of one date-time is a usage error" test "$status" -eq 2
run "$voltage" --x-axis time -o "$work/voltage-time.svg"
check "--x-axis time on a classic file is no refused kind" test "$status" -eq 0
check "--x-axis time: seconds since 1970 as times" grep -q '>1970-01-01<' "$work/voltage-time.svg"
run "$voltage" --time-zone CET -o "$work/bad-zone.svg"
check "a zone by its name is a usage error" test "$status" -eq 2

# The window of a piped file is titled "(standard input)".
DISPLAY=$display "$orbinax" - --markers <"$voltage" >/dev/null 2>&1 &
window_pid=$!
window=$(DISPLAY=$display timeout 20 xdotool search --sync --name '^\(standard input\)$' 2>/dev/null | head -n1)
check "the window of standard input is titled so" test -n "$window"
kill "$window_pid" 2>/dev/null
wait "$window_pid" 2>/dev/null
window_pid=

echo "$passed passed, $failed failed"
((failed == 0))
