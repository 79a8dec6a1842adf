# Sourced by the scripts that need an X display of their own.
# `start_virtual_display FOLDER [XVFB_OPTION...]` starts Xvfb on a free display number (with one
# 1024x768 screen unless options are given), leaves its process id in `xvfb` and the display's
# name (":N") in `virtual_display`, and waits until Xvfb has said which number it took: ten seconds
# at most, then it fails. The display's number is written to FOLDER/display.
start_virtual_display() {
  local display_file=$1/display
  shift
  (($# > 0)) || set -- -screen 0 1024x768x24
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$display_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
  [[ -s $display_file ]] || return 1
  virtual_display=:$(head -n1 "$display_file")
}
