#!/usr/bin/env bash
# Runs each fuzz target for a set time: run.sh build-folder seconds target...
# New inputs go to build-folder/fuzz-corpus/<target> (the seeds under
# tests/fuzz/corpus stay as they are); an input that breaks a target is
# kept in build-folder/fuzz-findings/ and ends the run with status 1.
set -uo pipefail
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-findings"
status=0
for target in "$@"; do
  seeds=$target
  case $target in job_*) seeds=job ;; dialogue_*) seeds=dialogue ;; esac
  work="$build/fuzz-corpus/$target"
  mkdir -p "$work"
  dict=()
  [ -f "$here/$seeds.dict" ] && dict=(-dict="$here/$seeds.dict")
  echo "== fuzz_$target for ${seconds}s"
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$build/fuzz-findings/$target-" \
      "$work" "$here/corpus/$seeds" >"$build/fuzz-$target.log" 2>&1; then
    echo "fuzz_$target found a fault: see $build/fuzz-$target.log and $build/fuzz-findings/"
    tail -n 40 "$build/fuzz-$target.log"
    status=1
  fi
  grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$build/fuzz-$target.log" || true
done
exit $status
