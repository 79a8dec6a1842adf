#!/usr/bin/env bash
# The real program as a careless or hostile user would run it: outputs that name the data file,
# links, devices and FIFOs, odd output names, folders and endless inputs as data files, numbers
# that are no numbers, runs without a display and the clipboard helper. Nothing may be damaged,
# and nothing may fail in silence. Most runs are headless; the clipboard runs use their own
# virtual X display.
# Usage: e2e_dependable_outputs.sh ORBINAX DATAFILE
set -uo pipefail
orbinax=$1
data=$2
for tool in Xvfb xclip xdotool identify; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/../identify-bitmap.sh"

work=$(mktemp -d)
cleanup() {
  [[ -n ${xvfb:-} ]] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  [[ -n ${writer:-} ]] && kill "$writer" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR

passed=0
failed=0
check() { # check NAME COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); else echo "FAIL: $1"; failed=$((failed + 1)); fi
}
run() { # run DATAFILE OPTION_CODE OUTPUT [XOFF YOFF]: the exit status; standard error in $work/stderr
  timeout 60 "$orbinax" "$1" "$2" 360 "${4:-0}" "${5:-0}" 0 0 "$3" >/dev/null 2>"$work/stderr"
}
said() { grep -qF -- "$1" "$work/stderr"; }
magic() { # magic FILE BYTES: the file starts with BYTES
  [[ $(head -c "${#2}" "$1" 2>/dev/null | tr -d "\\0") == "$2" ]]
}

# --- A save replaces only the file it names -------------------------------------------------------
cp "$data" "$work/self.dat"
ln -s self.dat "$work/alias.svg"
run "$work/self.dat" 110000 "$work/self.dat"; status=$?
check "the data file as OUTPUT ends with 3" test "$status" -eq 3
check "the data file as OUTPUT is refused on standard error" said "data file being plotted"
check "the data file is unchanged" cmp -s "$data" "$work/self.dat"
run "$work/self.dat" 130000 "$work/alias.svg"; status=$?
check "a link to the data file as bitmap OUTPUT ends with 3" test "$status" -eq 3
check "the data file behind the link is unchanged" cmp -s "$data" "$work/self.dat"

# Data from standard input: the file the shell redirected into it is the data file.
from_stdin() { # from_stdin FILE ARGUMENTS...: the exit status; FILE is standard input
  timeout 60 "$orbinax" - "${@:2}" <"$1" >/dev/null 2>"$work/stderr"
}
for case in "110000 run.dat" "130000 run.bmp" "-o run.svg" "-o run.pdf" "110000 /dev/stdin"; do
  read -r how output <<<"$case"
  input=$work/${output#/dev/}
  [[ $output == /dev/stdin ]] || output=$work/$output
  cp "$data" "$input"
  if [[ $how == -o ]]; then from_stdin "$input" -o "$output"; else from_stdin "$input" "$how" 360 0 0 0 0 "$output"; fi
  status=$?
  check "standard input's file as OUTPUT ($case) ends with 3" test "$status" -eq 3
  check "standard input's file as OUTPUT ($case) is refused" said "data file being plotted"
  check "standard input's file ($case) is unchanged" cmp -s "$data" "$input"
done

# A name of standard output writes into what the shell opened: appended, nothing replaced.
echo "old log" >"$work/log.txt"
timeout 60 "$orbinax" "$data" 110000 360 0 0 0 0 /dev/stdout >>"$work/log.txt" 2>/dev/null
check "/dev/stdout appended to a file keeps what the file held" test "$(head -n1 "$work/log.txt")" = "old log"
check "/dev/stdout appended to a file gets the SVG" grep -q "</svg>" "$work/log.txt"

# Files the user may not write, in a folder the user may write; as root the run is an ordinary user's.
as_user=()
((EUID == 0)) && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
mkdir "$work/shared"
chmod 755 "$work"
chmod 777 "$work/shared"
for owner in self other; do
  [[ $owner == other ]] && ((EUID != 0)) && continue
  target=$work/shared/$owner.svg
  echo old >"$target"
  if [[ $owner == self ]]; then
    chmod 444 "$target"
    ((EUID == 0)) && chown 65534:65534 "$target"
  else
    chown 1234:1234 "$target"
  fi
  timeout 60 "${as_user[@]}" "$orbinax" "$data" 110000 360 0 0 0 0 "$target" >/dev/null 2>"$work/stderr"
  status=$?
  check "a file the user may not write ($owner) ends with 3" test "$status" -eq 3
  check "a file the user may not write ($owner) is refused with the reason" said "Permission denied"
  check "a file the user may not write ($owner) is unchanged" test "$(cat "$target")" = old
done
check "no temporary file is left in the shared folder" test -z "$(find "$work/shared" -name '.orbinax-*')"

echo old >"$work/real.svg"
ln -s real.svg "$work/link.svg"
run "$data" 110000 "$work/link.svg"
check "a link as OUTPUT stays a link" test -L "$work/link.svg"
check "the file behind the link gets the picture" grep -q "<svg" "$work/real.svg"

# Standard output by its name in /dev/fd, a link as /dev/stdout is: a program that replaced the
# name by a plain file would fail here without touching the system's /dev/stdout.
out=$(timeout 60 "$orbinax" "$data" 110000 360 0 0 0 0 /dev/fd/1 2>/dev/null)
check "standard output takes the SVG" grep -q "</svg>" <<<"$out"
if command -v rsvg-convert >/dev/null; then
  timeout 60 "$orbinax" "$data" 110000 360 0 0 0 0 /dev/fd/1 2>/dev/null | rsvg-convert -o "$work/piped.png"
  check "the piped SVG converts to PNG" magic "$work/piped.png" $'\x89PNG'
fi

mkfifo "$work/pipe.svg"
timeout 60 cat "$work/pipe.svg" >"$work/from-fifo" &
reader=$!
# A FIFO nobody reads yet is refused: the run is repeated until the reader has opened it.
for _ in $(seq 100); do
  run "$data" 110000 "$work/pipe.svg"; status=$?
  [[ $status -eq 3 ]] && said "No program is reading" || break
  sleep 0.1
done
wait "$reader"
check "a FIFO as OUTPUT ends with 0" test "$status" -eq 0
check "the FIFO stays a FIFO" test -p "$work/pipe.svg"
check "the FIFO's reader gets the SVG" grep -q "</svg>" "$work/from-fifo"
mkfifo "$work/lonely.svg"
run "$data" 110000 "$work/lonely.svg"; status=$?
check "a FIFO nobody reads as OUTPUT ends with 3 at once" test "$status" -eq 3
check "a FIFO nobody reads as OUTPUT is refused" said "No program is reading"

echo old >"$work/kept.svg"
chmod 640 "$work/kept.svg"
if ((EUID == 0)); then
  chown 1234:2345 "$work/kept.svg"
  mknod "$work/null" c 1 3
  run "$data" 110000 "$work/null"
  check "a character device stays a device" test -c "$work/null"
fi
run "$data" 110000 "$work/kept.svg"
check "a replaced file keeps its permissions" test "$(stat -c %a "$work/kept.svg")" = 640
((EUID == 0)) && check "a replaced file keeps its owner and group" test "$(stat -c %u:%g "$work/kept.svg")" = 1234:2345
check "no temporary file is left" test -z "$(find "$work" -name '.orbinax-*')"

# --- The extension chooses the format ---------------------------------------------------------------
run "$data" 110000 "$work/m.png"
check "110000 into .png writes PNG" magic "$work/m.png" $'\x89PNG'
run "$data" 110000 "$work/m.BMP"
check "110000 into .BMP writes the bitmap" test "$(identify_bitmap "$work/m.BMP" %m)" = BMP2
run "$data" 110000 "$work/m.Pdf"
check "110000 into .Pdf writes PDF" magic "$work/m.Pdf" "%PDF-"
run "$data" 110000 "$work/m.met"
check "110000 into .met keeps SVG" grep -q "<svg" "$work/m.met"
run "$data" 130000 "$work/b.svg"; status=$?
check "130000 into .svg ends with 3" test "$status" -eq 3
check "130000 into .svg writes SVG" grep -q "</svg>" "$work/b.svg"
run "$data" 130000 "$work/b.PDF"
check "130000 into .PDF writes PDF" magic "$work/b.PDF" "%PDF-"
run "$data" 130000 "$work/b.Png"
check "130000 into .Png writes PNG" magic "$work/b.Png" $'\x89PNG'
run "$data" 130000 "$work/b.img"
check "130000 into .img keeps the bitmap" test "$(identify_bitmap "$work/b.img" %m)" = BMP2

# --- Nothing fails silently ---------------------------------------------------------------------------
(cd "$work" && run "$data" 130000 x); status=$?
check "a one-character bitmap name ends with 3" test "$status" -eq 3
check "a one-character bitmap name is explained" said "shorter than two characters"
check "a one-character bitmap name writes nothing" test ! -e "$work/x"
run "$data" 130000 ""
check "a bitmap run without a name is explained" said "names no output file"

for code in 101000 103000 111000; do
  run "$data" "$code" "$work/c$code.svg"; status=$?
  check "headless $code ends with 3" test "$status" -eq 3
  check "headless $code says there is no clipboard" said "no clipboard"
done
check "headless 111000 still writes its file" grep -q "</svg>" "$work/c111000.svg"

run "$data" 110000 "$work/quiet.svg"
check "a batch run without XDG_RUNTIME_DIR keeps standard error empty" test ! -s "$work/stderr"

run "$data" 110000 "$work/zero.svg"
for value in nan inf -inf NaN; do
  run "$data" 110000 "$work/odd.svg" "$value" "$value"
  check "offsets of $value draw as offsets of 0" cmp -s "$work/zero.svg" "$work/odd.svg"
done

mkdir "$work/folder"
run "$work/folder" 110000 "$work/never.svg"; status=$?
check "a folder as data file ends with 3" test "$status" -eq 3
check "a folder as data file cannot be opened" said "File Access Error: Can't open input data file"

endless() { # endless NAME DATAFILE: a run that is not cut off ends by its timeout, with 124
  local status
  run "$2" 110000 "$work/never.svg"; status=$?
  check "$1 is cut off and ends with 3" test "$status" -eq 3
  check "$1 ends with the end-of-input message" said "File Content Error: Error or EOF in input string"
}
endless "/dev/zero" /dev/zero
endless "/dev/urandom" /dev/urandom
mkfifo "$work/endless.dat"
yes "1 2" >"$work/endless.dat" 2>/dev/null &
writer=$!
endless "a FIFO whose writer never stops" "$work/endless.dat"
kill "$writer" 2>/dev/null
writer=

# --- The clipboard helper -------------------------------------------------------------------------------
source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=$virtual_display
targets() { xclip -selection clipboard -t TARGETS -o 2>/dev/null; }
has_target() { targets | grep -qx "$1"; }

# The caller's pipe as standard output and as a further descriptor: the helper that goes on
# serving the picture must hold neither, or `out=$(...)` waits for it until the timeout.
timeout 60 bash -c 'out=$("$0" "$1" 101000 3>&1 2>&1); status=$?; printf %s "$out" >"$2"; exit "$status"' \
  "$orbinax" "$data" "$work/said"; status=$?
check "a batch clipboard run inside \$(...) ends with 0, not by its timeout" test "$status" -eq 0
((status == 0)) || echo "  status $status, the run said: $(cat "$work/said")"
check "the picture outlives the run" has_target image/svg+xml

echo victim >"$work/victim.dat"
timeout 10 "$orbinax" --serve-clipboard text/plain "$work/victim.dat" </dev/null >/dev/null 2>"$work/stderr"; status=$?
check "a misused helper ends with 2" test "$status" -eq 2
check "a misused helper prints its usage" said "usage:"
check "a misused helper deletes nothing" test -e "$work/victim.dat"
timeout 10 "$orbinax" --serve-clipboard </dev/null >/dev/null 2>"$work/stderr"; status=$?
check "the helper without arguments ends with 2" test "$status" -eq 2

# The user copies interactively (option code 1000: the first paint copies) and ends with File,
# Exit.
echo taken | xclip -selection clipboard 2>/dev/null
"$orbinax" "$data" 1000 >/dev/null 2>&1 &
program=$!
window=$(timeout 20 xdotool search --sync --name "^$data\$" 2>/dev/null | head -n1)
for _ in $(seq 100); do has_target image/svg+xml && break; sleep 0.1; done
check "the first paint copies the picture" has_target image/svg+xml
# Exit by its shortcut, which needs no menu to open first; a busy machine may miss the first key.
for _ in $(seq 5); do
  [[ -n $window ]] || break
  xdotool windowfocus --sync "$window" key ctrl+q 2>/dev/null
  for _ in $(seq 30); do kill -0 "$program" 2>/dev/null || break 2; sleep 0.1; done
done
kill -0 "$program" 2>/dev/null && { kill "$program"; echo "FAIL: Exit did not end the program"; failed=$((failed + 1)); }
wait "$program"; status=$?
check "Exit ends the interactive run with 0" test "$status" -eq 0
check "the copied picture outlives the interactive run" has_target image/svg+xml
echo taken | xclip -selection clipboard 2>/dev/null

echo "$passed passed, $failed failed"
((failed == 0))
