#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests), and opens the plot window on a
# shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh orbinax
exec build/app/orbinax "${1:-examples/voltage.dat}"
