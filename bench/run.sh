#!/usr/bin/env bash
# Times dolmet against cp on the same worksheets and prints the ratios
# (medians over pairs of runs), then runs the Google Benchmarks.
set -euo pipefail
build=${1:-build-bench}
runs=${RUNS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/make_bench_sheet" numbers "$work/numbers.wk1" 30
"$build/make_bench_sheet" macros "$work/macros.wk1"

# One timed run in nanoseconds, the target removed first. EPOCHREALTIME is
# read by the shell itself: no process is started to read the clock, so only
# the command is timed.
time_ns() {
  rm -f "$work/out.wk2"
  local t0 t1
  t0=${EPOCHREALTIME/[.,]/}
  "$@" >/dev/null
  t1=${EPOCHREALTIME/[.,]/}
  echo $(((t1 - t0) * 1000))
}

# cp and dolmet run in turn, $runs times each; each pair gives a ratio, so a
# drift of the machine's speed during the script moves both sides alike. The
# medians of the times and of the ratios are printed.
ratio() {
  local name=$1 file=$2 goal=$3
  shift 3
  local pairs=()
  for _ in $(seq "$runs"); do
    pairs+=("$(time_ns cp "$file" "$work/out.wk2") $(time_ns "$build/dolmet" "$@" "$file" "$work/out.wk2")")
  done
  printf '%s\n' "${pairs[@]}" | awk -v n="$name" -v g="$goal" -v s="$(stat -c %s "$file")" '
    function median(a, k,   i, j, t) {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    { c[NR] = $1; d[NR] = $2; r[NR] = $2 / $1 }
    END { printf "%-22s %6.1f MB  cp %8.1f ms  dolmet %8.1f ms  ratio %5.2f (goal <= %s)\n",
                 n, s / 1e6, median(c, NR) / 1e6, median(d, NR) / 1e6, median(r, NR), g }'
}

ratio "copy (numbers)" "$work/numbers.wk1" 2 -vs
ratio "12000 macro labels" "$work/macros.wk1" 3 -vs

# The same job from the dialogue (report window, progress bar, a terminal
# back end) and from the command line.
"$build/dialogue_ratio" "$work/macros.wk1" "$runs"
"$build/dialogue_ratio" "$work/numbers.wk1" 5

for b in "$build"/*_bench; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.2
done
exit 0
