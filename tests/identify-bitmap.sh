# Sourced by the end-to-end scripts. ImageMagick takes a bitmap file's cbSize field for the length
# of the file and refuses a file where the two differ, while the program's bitmap files hold the
# size of their headers there, as the format has it. identify_bitmap FILE FORMAT prints what
# identify says (in FORMAT) of a copy whose field holds the length, so that everything else about
# the file is still checked by ImageMagick. Other files are identified as they are.
identify_bitmap() {
  local copy size status
  if [[ $(head -c 2 "$1" 2>/dev/null) != BM ]]; then
    identify -format "$2" "$1" 2>/dev/null
    return
  fi
  copy=$(mktemp) || return 1
  cp "$1" "$copy"
  size=$(stat -c %s "$1")
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((size & 255)) $((size >> 8 & 255)) \
    $((size >> 16 & 255)) $((size >> 24 & 255)))" | dd of="$copy" bs=1 seek=2 conv=notrunc status=none
  identify -format "$2" "$copy" 2>/dev/null
  status=$?
  rm -f "$copy"
  return "$status"
}
