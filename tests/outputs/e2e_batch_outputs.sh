#!/usr/bin/env bash
# Batch runs of the real program that put the picture on the clipboard or into a bitmap file: the
# clipboard must still hold the picture after the run has ended, and the bitmap files must open in
# ImageMagick. Runs under its own virtual X display; also checks a bitmap run without any display.
# Usage: e2e_batch_outputs.sh ORBINAX DATAFILE
set -uo pipefail
orbinax=$1
data=$2
for tool in Xvfb xclip identify; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
source "$(dirname "$0")/../identify-bitmap.sh"
work=$(mktemp -d)
xvfb=
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=$virtual_display
export XDG_RUNTIME_DIR=$work

passed=0
failed=0
check() { # check NAME COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); else echo "FAIL: $1"; failed=$((failed + 1)); fi
}
run() { # run OPTION_CODE OUTPUT_NAME: the program's exit status
  timeout 60 "$orbinax" "$data" "$1" 0 0 0 0 0 "$2" >/dev/null 2>"$work/stderr"
}
targets() { xclip -selection clipboard -t TARGETS -o 2>/dev/null; }
has_target() { targets | grep -qx "$1"; }
bitmap_ok() { # the file is an 8-bit bitmap whose size matches its width and height
  local info width height
  info=$(identify_bitmap "$1" '%m %w %h') || return 1
  read -r magick width height <<<"$info"
  [[ $magick == BMP2 ]] && (($(stat -c %s "$1") == 794 + ((width + 3) / 4 * 4) * height))
}

# Metafile to the clipboard, no window: the run ends normally and the picture stays.
run 101000 ""; status=$?
check "101000 exits with 0" test "$status" -eq 0
((status == 0)) || echo "  status $status, the run said: $(cat "$work/stderr")"
check "the SVG picture outlives its run" has_target image/svg+xml
check "the clipboard serves the SVG text" bash -c 'xclip -selection clipboard -t image/svg+xml -o | grep -q "<svg"'
check "the picture outlives its run as PNG too" has_target image/png
check "the clipboard serves the PNG picture" bash -c '[[ $(xclip -selection clipboard -t image/png -o | head -c 4 | tail -c 3) == PNG ]]'

# Bitmap to the clipboard: the run ends abnormally (3) and the image stays.
run 103000 ""; status=$?
check "103000 exits with 3" test "$status" -eq 3
check "the bitmap outlives its run" has_target image/png
check "the SVG was replaced" bash -c '! xclip -selection clipboard -t TARGETS -o | grep -qx image/svg+xml'

# Another program taking the clipboard ends the serving process.
echo taken | xclip -selection clipboard
check "another program's text replaces the picture" bash -c '[[ $(xclip -selection clipboard -o) == taken ]]'

# Bitmap file.
run 130000 "$work/plot.bmp"; status=$?
check "130000 exits with 3" test "$status" -eq 3
check "the bitmap file opens in ImageMagick" bitmap_ok "$work/plot.bmp"

# Clipboard first, then the run ends before the file.
run 133000 "$work/both.bmp"; status=$?
check "133000 exits with 3" test "$status" -eq 3
check "133000 writes no file" test ! -e "$work/both.bmp"
check "133000 leaves the bitmap on the clipboard" has_target image/png

# A one-character output name writes nothing.
(cd "$work" && run 130000 x); status=$?
check "one-character name exits with 3" test "$status" -eq 3
check "one-character name writes nothing" test ! -e "$work/x"

# Batch outputs keep the name exactly as given, also without an extension.
run 130000 "$work/plain"; status=$?
check "a bitmap named without extension keeps its name" bitmap_ok "$work/plain"
check "no extension is added to a bitmap's name" test ! -e "$work/plain.bmp"
run 110000 "$work/vector"; status=$?
check "an SVG named without extension keeps its name" grep -q "<svg" "$work/vector"
check "no extension is added to an SVG's name" test ! -e "$work/vector.svg"

# No display at all: the bitmap file is still made, offscreen.
(unset DISPLAY; run 130000 "$work/headless.bmp"); status=$?
check "headless 130000 exits with 3" test "$status" -eq 3
check "headless bitmap opens in ImageMagick" bitmap_ok "$work/headless.bmp"

echo "$passed passed, $failed failed"
((failed == 0))
