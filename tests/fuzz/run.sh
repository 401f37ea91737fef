#!/usr/bin/env bash
# Runs each fuzz target for a set time: run.sh build-folder seconds target...
# FUZZ_JOBS (default 1) targets run at a time. New inputs go to
# build-folder/fuzz-corpus/<target> (the seeds under tests/fuzz/corpus stay
# as they are); an input that breaks a target is kept in
# build-folder/fuzz-findings/ and ends the run with status 1.
set -uo pipefail
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-findings"

run_one() {
  local target=$1 seeds=$1
  case $target in job_*) seeds=job ;; dialogue_*) seeds=dialogue ;; esac
  local work="$build/fuzz-corpus/$target" log="$build/fuzz-$target.log"
  mkdir -p "$work"
  local dict=()
  [ -f "$here/$seeds.dict" ] && dict=(-dict="$here/$seeds.dict")
  # The dialogue goes wherever its keys take the file screens, and writes
  # targets there: it runs where nothing but its own folders can be written.
  local jail=()
  if [ "$seeds" = dialogue ]; then
    local own="$build/fuzz-work/$target"
    mkdir -p "$own"
    own=$(realpath "$own")
    if ! bash "$here/jail.sh" "$own" -- true 2>/dev/null; then
      echo "== fuzz_$target skipped: no mount namespace to keep its writes in its folders"
      return 0
    fi
    jail=(env DOLMET_FUZZ_WORK="$own" bash "$here/jail.sh" "$own" "$work" "$build/fuzz-findings" --)
  fi
  if "${jail[@]}" "$build/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -max_len=8192 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="$build/fuzz-findings/$target-" "$work" "$here/corpus/$seeds" \
      >"$log" 2>&1; then
    echo "== fuzz_$target, ${seconds}s: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log")"
  else
    echo "== fuzz_$target found a fault: see $log and $build/fuzz-findings/"
    tail -n 40 "$log"
    return 1
  fi
}
export -f run_one
export build seconds here
printf '%s\n' "$@" | xargs -P "${FUZZ_JOBS:-1}" -I{} bash -c 'run_one {}'
