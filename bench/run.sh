#!/usr/bin/env bash
# Times dolmet against cp on the same worksheets and prints the ratios
# (median of several runs each), then runs the Google Benchmarks.
set -euo pipefail
build=${1:-build-bench}
runs=${RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/make_bench_sheet" numbers "$work/numbers.wk1" 30
"$build/make_bench_sheet" macros "$work/macros.wk1"

# Median wall time in nanoseconds of a command run $runs times.
median_ns() {
  local times=()
  for _ in $(seq "$runs"); do
    rm -f "$work/out.wk2"
    # EPOCHREALTIME is read by the shell itself: no process is started to
    # read the clock, so only the command is timed.
    local t0 t1
    t0=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null
    t1=${EPOCHREALTIME/[.,]/}
    times+=($(((t1 - t0) * 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

ratio() {
  local name=$1 file=$2 goal=$3
  shift 3
  local cp_ns dolmet_ns
  cp_ns=$(median_ns cp "$file" "$work/out.wk2")
  dolmet_ns=$(median_ns "$build/dolmet" "$@" "$file" "$work/out.wk2")
  awk -v n="$name" -v c="$cp_ns" -v d="$dolmet_ns" -v g="$goal" -v s="$(stat -c %s "$file")" \
    'BEGIN { printf "%-22s %6.1f MB  cp %8.1f ms  dolmet %8.1f ms  ratio %5.2f (goal <= %s)\n",
             n, s / 1e6, c / 1e6, d / 1e6, d / c, g }'
}

ratio "copy (numbers)" "$work/numbers.wk1" 2 -vs
ratio "12000 macro labels" "$work/macros.wk1" 3 -vs

for b in "$build"/*_bench; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.2
done
exit 0
