#!/usr/bin/env bash
# The training run of an optimised build: the programs of BUILD, built to
# write a profile into PROFILE_DIR, translate generated worksheets of macros
# in every national version, with and without the listing.
#   tools/train.sh BUILD PROFILE_DIR
set -euo pipefail
build=$1
profile=$2
work=$build/training
rm -rf "$profile" "$work"
mkdir -p "$profile" "$work"
"$build/make_training_sheets" "$work" 240
for sheet in "$work"/*.wk1; do
  name=$(basename "$sheet" .wk1)
  i=${name%_*}
  version=${name#*_}
  target=$((1 + (i + version) % 6))
  option=-s$version$target
  if ((i % 3 == 0)); then
    option=-vs$version$target
  fi
  program=$build/dolmet
  if ((i % 5 == 0)); then
    # The French edition numbers its versions otherwise: sources 0 to 3
    # (release 1A, English, French, German), targets 0 to 2.
    program=$build/dolmet-fr
    option=-s$((version <= 3 ? version : 1))$(((i + version) % 3))
  fi
  # A sheet the program refuses still trains what it ran.
  "$program" "$option" "$sheet" "$work/out.wk2" >/dev/null </dev/null || true
  rm -f "$work/out.wk2"
done
rm -rf "$work"
