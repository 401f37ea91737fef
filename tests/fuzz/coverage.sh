#!/usr/bin/env bash
# Line and branch coverage of the code each fuzz target is for, over its
# corpus: coverage.sh build-folder corpus-root [target...]
# The build folder holds the fuzz targets built with clang's coverage
# (-DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping", see
# make fuzz); corpus-root/<target> and the seeds are run once each.
set -euo pipefail
build=$1
corpora=$2
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(job_english job_french dialogue_english dialogue_french terminal range keys)
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../src" && pwd)
for target in "${targets[@]}"; do
  case $target in
  job_*) seeds=job files=("$src"/driver/*.cpp "$src"/worksheet/*.cpp "$src"/engine/*.cpp) ;;
  dialogue_*) seeds=dialogue files=("$src"/ui/*.cpp) ;;
  terminal) seeds=terminal files=("$src"/console/terminal.cpp "$src"/console/terminal_draw.cpp) ;;
  range) seeds=range files=("$src"/base/cell_notation.cpp) ;;
  keys) seeds=keys files=("$src"/console/key_decode.cpp) ;;
  esac
  dirs=("$here/corpus/$seeds")
  [ -d "$corpora/$target" ] && dirs=("$corpora/$target" "${dirs[@]}")
  # The dialogue's inputs may write wherever their keys lead: only the build
  # folder is writable for them (see run.sh).
  jail=()
  [ "$seeds" = dialogue ] &&
    jail=(env DOLMET_FUZZ_WORK="$(realpath "$build")" bash "$here/jail.sh" "$build" --)
  LLVM_PROFILE_FILE="$(realpath "$build")/$target.profraw" "${jail[@]}" "$build/fuzz_$target" \
    -runs=0 "${dirs[@]}" >/dev/null 2>&1
  llvm-profdata merge -sparse "$build/$target.profraw" -o "$build/$target.profdata"
  echo "== $target"
  llvm-cov report "$build/fuzz_$target" -instr-profile="$build/$target.profdata" "${files[@]}" |
    sed -n '1p;$p'
done
