#!/usr/bin/env bash
# Writes a large table: a header and 10 million rows of time, voltage and current (about 280 MB of
# CSV), a random walk with a spike of one sample now and then and a missing value now and then.
# Usage: make_big_table.sh OUTPUT [ROWS]
set -euo pipefail
LC_ALL=C awk -v rows="${2:-10000000}" 'BEGIN {
  srand(20261218)
  print "time,voltage,current"
  v = 0; c = 0
  for (i = 0; i < rows; i++) {
    v += rand() - 0.5; c += (rand() - 0.5) * 0.01
    vs = sprintf("%.4f", v); cs = sprintf("%.5f", c)
    if (i % 4999 == 4998) vs = sprintf("%.4f", v + 250)
    if (i % 7919 == 7918) cs = ""
    if (i % 100003 == 100002) vs = "NA"
    printf "%d.%03d,%s,%s\n", i / 1000, i % 1000, vs, cs
  }
}' >"$1"
