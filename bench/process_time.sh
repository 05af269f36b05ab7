#!/usr/bin/env bash
# Whole-process time and peak memory of a plain grafopt-solve (the decagon,
# no picture): this tree's program, which loads its picture writer (and with
# it Qt) only for --png, paired with the same program built without Qt;
# RUNS runs each (default 100), taking turns, medians. With --base REF the
# program of git revision REF (built in a temporary folder) joins the
# comparison. Last, the same solve with --png, for what a picture costs.
#
# Usage: bench/process_time.sh [--base REF]
set -euo pipefail
source "$(dirname "$0")/base_tree.sh"
runs=${RUNS:-100}

release() {  # tree build targets... (extra cmake flags in $FLAGS)
  local tree=$1 build=$2
  shift 2
  # shellcheck disable=SC2086
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF ${FLAGS:-} >/dev/null
  cmake --build "$build" -j 6 --target "$@" >/dev/null
}

FLAGS="-DGRAFOPT_BUILD_BENCH=ON" release "$root" build/bench grafopt-solve grafopt_process_time
FLAGS="-DGRAFOPT_WITH_QT=OFF" release "$root" build/noqt grafopt-solve
timer=build/bench/bench/grafopt_process_time
args=(-a 3 -b 2 -- "x>=1" "x<=9" "4x+3y<=55" "x+3y<=33" "-x+3y<=23" "-4x+3y<=15" "4x+3y>=15"
      "x+3y>=7" "x-3y<=3" "4x-3y<=25")

programs=(build/bench/src/cli/grafopt-solve "${args[@]}")
if [ -n "$base" ]; then
  checkout_base
  release "$work/base" "$work/base/build" grafopt-solve
  programs+=(--- "$work/base/build/src/cli/grafopt-solve" "${args[@]}")
fi
programs+=(--- build/noqt/src/cli/grafopt-solve "${args[@]}")

echo "grafopt-solve, decagon, whole process: $runs runs each, in turns (ratios over the last, built without Qt)"
"$timer" "$runs" "${programs[@]}"
echo
echo "The same with --png (the picture writer module and Qt loaded), 20 runs"
"$timer" 20 build/bench/src/cli/grafopt-solve --png "$work/decagon.png" "${args[@]}"
