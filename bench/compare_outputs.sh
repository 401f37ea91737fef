#!/usr/bin/env bash
# Runs two builds of the programs on the same worksheets and says whether
# they wrote the same targets and reports, byte for byte: the benchmark
# worksheets and the training worksheets, with and without the listing, in
# both editions. For a change meant to leave the output alone.
#   bench/compare_outputs.sh OLD_BUILD NEW_BUILD [SHEET_TOOLS_BUILD]
# SHEET_TOOLS_BUILD (default NEW_BUILD) holds make_bench_sheet and
# make_training_sheets: a build made with -DDOLMET_BENCH=ON, and then
# cmake --build SHEET_TOOLS_BUILD --target make_training_sheets.
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
tools=$(realpath "${3:-$2}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sheets" "$work/old" "$work/new"
"$tools/make_bench_sheet" numbers "$work/sheets/numbers.wk1" 30
"$tools/make_bench_sheet" macros "$work/sheets/macros.wk1"
"$tools/make_bench_sheet" large "$work/sheets/large.wk1"
"$tools/make_bench_sheet" large "$work/sheets/large1.wk1" 1
"$tools/make_training_sheets" "$work/sheets" 240
checked=0
differ=0
for sheet in "$work"/sheets/*.wk1; do
  for option in -s -vs -s13 -vsm -s25; do
    for program in dolmet dolmet-fr; do
      # Each side in a folder of its own, under the same target name, which
      # the report's header line shows.
      for side in old new; do
        build=$old
        [ "$side" = new ] && build=$new
        (cd "$work/$side" && { "$build/$program" "$option" "$sheet" out.wk2 >report.txt </dev/null ||
          echo "status $?" >>report.txt; })
      done
      checked=$((checked + 1))
      if ! cmp -s "$work/old/out.wk2" "$work/new/out.wk2" ||
        ! cmp -s "$work/old/report.txt" "$work/new/report.txt"; then
        differ=$((differ + 1))
        echo "differ: $program $option $(basename "$sheet")"
      fi
      rm -f "$work/old/out.wk2" "$work/new/out.wk2"
    done
  done
done
echo "$checked runs compared, $differ differ"
[ "$differ" -eq 0 ]
