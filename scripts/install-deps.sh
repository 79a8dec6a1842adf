#!/usr/bin/env bash
# Installs what building, running and testing need on a Debian machine (run as root).
set -euo pipefail
packages=(
  cmake ninja-build g++ clang lld libclang-rt-14-dev pkg-config clang-format clang-tidy
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-x11-0
  libqt6svg6 libxcb1-dev
  libbenchmark-dev
  fonts-urw-base35 fonts-dejavu-core
  xvfb xauth x11-utils xdotool xclip imagemagick librsvg2-bin libxml2-utils
  dpkg-dev file desktop-file-utils groff-base lintian ccache
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
