#!/usr/bin/env bash
# Installs what is missing, builds, and opens the plot window on a shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/app/orbinax "${1:-examples/voltage.dat}"
