#!/usr/bin/env bash
# Installs a build into a temporary prefix as `cmake --install` does for a user, checks that every
# file is where the installed program and the desktop look for it, runs the installed program once,
# validates the desktop entry and the manual pages, and makes the Debian package.
# Usage: scripts/test-install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/orbinax bin/orbinax-check libexec/orbinax/orbinax-toolkit share/orbinax/Orbinax2.hlp share/applications/orbinax.desktop \
  share/icons/hicolor/scalable/apps/orbinax.svg share/man/man1/orbinax.1.gz share/man/man1/orbinax-check.1.gz \
  share/doc/orbinax/copyright share/doc/orbinax/changelog.gz share/lintian/overrides/orbinax; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done

# The installed program, once, as a script would run it: from a pipe, no display, a picture file.
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/orbinax" - --x-axis log --y-axis db -o "$work/bode.svg" \
  <examples/bode.dat || fail "the installed program failed"
grep -q '>-10dB</text>' "$work/bode.svg" || fail "the installed program drew no decibel axis"
[[ $("$prefix/bin/orbinax" --version) == "orbinax "* ]] || fail "orbinax --version"
"$prefix/bin/orbinax-check" examples/bode.dat --x-axis log >/dev/null || fail "the installed checker failed"

# The installed program finds its help file in share/orbinax: F1 opens the help window.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  source scripts/virtual-display.sh
  start_virtual_display "$work" || fail "Xvfb did not start"
  export DISPLAY=$virtual_display
  "$prefix/bin/orbinax" examples/voltage.dat >/dev/null 2>&1 &
  program=$!
  window=$(timeout 20 xdotool search --sync --name '^examples/voltage.dat$' | head -n1)
  help=
  if [[ -n $window ]]; then
    xdotool windowfocus --sync "$window" key F1
    help=$(timeout 20 xdotool search --sync --name '^Orbinax/2 Help$' | head -n1)
  fi
  kill "$program" "$xvfb" 2>/dev/null
  wait "$program" "$xvfb" 2>/dev/null || true
  unset DISPLAY
  [[ -n $window ]] || fail "the installed program showed no window"
  [[ -n $help ]] || fail "the installed program found no help file"
fi

desktop-file-validate "$prefix/share/applications/orbinax.desktop" || fail "the desktop entry is not valid"
for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -ww -man -Tutf8 -z 2>&1)
  [[ -z $warnings ]] || fail "$page: $warnings"
done

# The package: its dependencies come from the libraries the programs link.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack -G DEB: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/orbinax_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libc6 libqt6svg6; do
  [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
dpkg-deb -c "$deb" >"$work/contents"
grep -q ' \./usr/bin/orbinax$' "$work/contents" || fail "the package holds no /usr/bin/orbinax"
# Debian's package checker finds nothing: the statically linked program is overridden with its reason.
if command -v lintian >/dev/null; then
  lintian --fail-on warning,error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
fi
echo "Install and package checks passed: $(basename "$deb")"
