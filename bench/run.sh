#!/usr/bin/env bash
# Times dolmet against cp on the same worksheets and prints the ratios
# (medians over pairs of runs), each with the commands that were timed, then
# runs the Google Benchmarks.
set -euo pipefail
build=${1:-build-bench}
# A build of the same programs with the portable paths (make bench makes
# one), for the row that sets them against the Linux ones.
portable=${PORTABLE_BUILD:-}
# The node build's folder (make wasm), for the row that sets it against the
# native programs.
wasm=${WASM_BUILD:-}
runs=${RUNS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/make_bench_sheet" numbers "$work/numbers.wk1" 30
"$build/make_bench_sheet" macros "$work/macros.wk1"
"$build/make_bench_sheet" large "$work/large.wk1"

# One timed run in nanoseconds. EPOCHREALTIME is read by the shell itself: no
# process is started to read the clock, so only the command is timed.
time_ns() {
  local t0 t1
  t0=${EPOCHREALTIME/[.,]/}
  "$@" >/dev/null
  t1=${EPOCHREALTIME/[.,]/}
  echo $(((t1 - t0) * 1000))
}

# cp and dolmet run in turn, $runs times each after one run of each that is
# not counted; each pair gives a ratio, so a drift of the machine's speed
# during the script moves both sides alike. The medians of the times and of
# the ratios are printed. With "new" each target is removed before its run;
# with "replace" each run replaces the target its last run wrote.
ratio() {
  local name=$1 file=$2 goal=$3 targets=$4
  shift 4
  local cp_target=$work/cp.wk2 target=$work/out.wk2
  local pairs=()
  rm -f "$cp_target" "$target"
  cp "$file" "$cp_target"
  "$build/dolmet" "$@" "$file" "$target" >/dev/null
  for _ in $(seq "$runs"); do
    if [ "$targets" = new ]; then rm -f "$cp_target"; fi
    local c
    c=$(time_ns cp "$file" "$cp_target")
    if [ "$targets" = new ]; then rm -f "$target"; fi
    pairs+=("$c $(time_ns "$build/dolmet" "$@" "$file" "$target")")
  done
  printf '%s\n' "${pairs[@]}" | awk -v n="$name" -v g="$goal" -v s="$(stat -c %s "$file")" '
    function median(a, k,   i, j, t) {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    { c[NR] = $1; d[NR] = $2; r[NR] = $2 / $1 }
    END { printf "%-22s %6.1f MB  cp %8.1f ms  dolmet %8.1f ms  ratio %5.2f (goal <= %s)\n",
                 n, s / 1e6, median(c, NR) / 1e6, median(d, NR) / 1e6, median(r, NR), g }'
  printf '    %d pairs of: cp %s T1; dolmet %s %s T2 (%s targets)\n' "$runs" "$(basename "$file")" \
    "$*" "$(basename "$file")" "$targets"
}

# The French edition against the English one on the same worksheet, English
# to French in both (the option digits number the versions differently), in
# turn, $runs times each; the median of the pairs' ratios.
editions() {
  local name=$1 file=$2 goal=$3
  local pairs=()
  for _ in $(seq "$runs"); do
    pairs+=("$(time_ns "$build/dolmet" -vs12 "$file" "$work/out.wk2") $(time_ns "$build/dolmet-fr" -vs11 "$file" "$work/out.wk2")")
  done
  printf '%s\n' "${pairs[@]}" | awk -v n="$name" -v g="$goal" '
    function median(a, k,   i, j, t) {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    { e[NR] = $1; f[NR] = $2; r[NR] = $2 / $1 }
    END { printf "%-22s dolmet %8.1f ms  dolmet-fr %8.1f ms  ratio %5.2f (goal <= %s)\n",
                 n, median(e, NR) / 1e6, median(f, NR) / 1e6, median(r, NR), g }'
}

# The portable paths against the Linux ones: the same job by the two
# builds, in turn, each replacing its own target (with "replace") or
# writing a new one (with "new"); the median of the pairs' ratios. On ext4
# a rename that replaces a file waits for the new one to be written out,
# which the Linux paths begin early and the portable ones cannot.
paths() {
  local name=$1 file=$2 goal=$3 targets=$4
  shift 4
  local pairs=() linux=$work/linux.wk2 other=$work/portable.wk2
  "$build/dolmet" "$@" "$file" "$linux" >/dev/null
  "$portable/dolmet" "$@" "$file" "$other" >/dev/null
  for _ in $(seq "$runs"); do
    if [ "$targets" = new ]; then rm -f "$linux" "$other"; fi
    local l
    l=$(time_ns "$build/dolmet" "$@" "$file" "$linux")
    pairs+=("$l $(time_ns "$portable/dolmet" "$@" "$file" "$other")")
  done
  printf '%s\n' "${pairs[@]}" | awk -v n="$name" -v g="$goal" '
    function median(a, k,   i, j, t) {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    { l[NR] = $1; p[NR] = $2; r[NR] = $2 / $1 }
    END { printf "%-22s linux %8.1f ms  portable %8.1f ms  ratio %5.2f (goal <= %s)\n",
                 n, median(l, NR) / 1e6, median(p, NR) / 1e6, median(r, NR), g }'
  printf '    %d pairs of: dolmet %s %s T1, the Linux paths; the same, the portable ones (%s targets)\n' \
    "$runs" "$*" "$(basename "$file")" "$targets"
}

# The node build against the native one: the same job in turn, and, apart,
# each one's start-up (a job on a worksheet of ten bytes), which node's own
# start and the loading of the code make long; the ratio of the times less
# the start-ups is the job's own.
node_build() {
  local name=$1 file=$2
  shift 2
  local pairs=()
  printf '\0\0\2\0\6\4\1\0\0\0' >"$work/empty.wk1"
  node "$wasm/dolmet.js" "$@" "$file" "$work/node.wk2" >/dev/null
  for _ in $(seq "$runs"); do
    pairs+=("$(time_ns "$build/dolmet" "$@" "$file" "$work/native.wk2") $(time_ns node "$wasm/dolmet.js" "$@" "$file" "$work/node.wk2") $(time_ns "$build/dolmet" "$@" "$work/empty.wk1" "$work/native0.wk2") $(time_ns node "$wasm/dolmet.js" "$@" "$work/empty.wk1" "$work/node0.wk2")")
  done
  cmp -s "$work/native.wk2" "$work/node.wk2" || echo "the node build's target differs from the native one's" >&2
  printf '%s\n' "${pairs[@]}" | awk -v n="$name" '
    function median(a, k,   i, j, t) {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
    }
    { d[NR] = $1; w[NR] = $2; d0[NR] = $3; w0[NR] = $4; r[NR] = ($2 - $4) / ($1 - $3) }
    END { printf "%-22s native %8.1f ms  node %8.1f ms  start-up %5.1f / %5.1f ms  ratio less start-up %5.2f (reported)\n",
                 n, median(d, NR) / 1e6, median(w, NR) / 1e6, median(d0, NR) / 1e6, median(w0, NR) / 1e6, median(r, NR) }'
  printf '    %d rounds of: dolmet %s %s T1; node dolmet.js %s %s T2; both on a 10-byte worksheet\n' \
    "$runs" "$*" "$(basename "$file")" "$*" "$(basename "$file")"
}

ratio "copy (numbers)" "$work/numbers.wk1" 2 new -vs
ratio "12000 macro labels" "$work/macros.wk1" 3 new -vs
ratio "large sheet, labels" "$work/large.wk1" 1.5 replace -vs
# The same without a target to replace: no old file's pages to drop and no
# wait for its writing out, which both programs meet when they replace one.
ratio "large sheet, new target" "$work/large.wk1" 1.5 new -vs
"$build/make_bench_sheet" named "$work/named.wk1"
editions "French edition's job" "$work/named.wk1" 1.10
if [ -n "$portable" ] && [ -x "$portable/dolmet" ]; then
  paths "portable paths, labels" "$work/large.wk1" 1.1 replace -vs
  paths "portable, new target" "$work/large.wk1" 1.1 new -vs
fi
if [ -n "$wasm" ] && [ -f "$wasm/dolmet.js" ] && command -v node >/dev/null; then
  node_build "node build, labels" "$work/large.wk1" -vs
  node_build "node build, macros" "$work/macros.wk1" -vs
fi
# The web page's job on a 20 MB sheet (make web; Chromium and tests/web's
# puppeteer-core) against the native program's.
site=${WEB_SITE:-}
if [ -n "$site" ] && [ -f "$site/dolmet-web.wasm" ] && command -v chromium >/dev/null &&
  [ -d tests/web/node_modules/puppeteer-core ]; then
  "$build/make_bench_sheet" large "$work/large20.wk1" 20
  RUNS=$runs node bench/web_page.mjs "$site" "$build/dolmet" "$work/large20.wk1" -12s
fi

# The same job from the dialogue (report window, progress bar, a terminal
# back end) and from the command line.
"$build/dialogue_ratio" "$work/macros.wk1" "$runs"
"$build/dialogue_ratio" "$work/numbers.wk1" 5

for b in "$build"/*_bench; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.2
done
exit 0
