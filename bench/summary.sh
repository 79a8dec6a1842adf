# Sourced by the whole-run benchmarks. `summary SCALE VALUE...` prints "median q1 q3" of the values,
# each divided by SCALE (1000 turns microseconds into milliseconds), with one decimal.
summary() {
  local scale=$1
  shift
  printf '%s\n' "$@" | sort -n | awk -v scale="$scale" '{ v[NR] = $1 / scale }
    END { printf "%.1f %.1f %.1f", v[int((NR + 1) / 2)], v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)] }'
}
