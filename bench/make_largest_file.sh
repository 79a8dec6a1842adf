#!/usr/bin/env bash
# Writes the largest legal data file: 64 sets of 1249 points in one block, about 550 KB, with the
# values the benchmark programs plot. Usage: make_largest_file.sh OUTPUT
set -euo pipefail
LC_ALL=C awk 'BEGIN {
  print "\"Frequency (Hz)\""; print "\"Amplitude\""; print "\"Largest legal data set\""
  for (i = 0; i < 1249; i++) {
    line = sprintf("%g", 10 + i * 0.25)
    for (j = 0; j < 64; j++) line = line sprintf(" %.5g", 2 + j + sin(i * 0.01 + j))
    print line
  }
  print "***"; print "###"
}' >"$1"
