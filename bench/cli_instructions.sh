#!/usr/bin/env bash
# Instructions of grafopt-solve's own work on the decagon (parse the ten
# typed texts, Solve, print), whole-number and decimal: the callgrind count
# of its whole process minus that of a two-constraint run, so that the
# program's start and end cancel out. With --base REF the program of git
# revision REF (built in a temporary folder) is counted beside, one run.
#
# Usage: bench/cli_instructions.sh [--base REF]
set -euo pipefail
source "$(dirname "$0")/base_tree.sh"

build_cli() {  # tree build
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DGRAFOPT_WITH_QT=OFF >/dev/null
  cmake --build "$2" -j 6 --target grafopt-solve >/dev/null
}

build_cli "$root" "$root/build/noqt"
programs=("$root/build/noqt/src/cli/grafopt-solve")
if [ -n "$base" ]; then
  checkout_base
  build_cli "$work/base" "$work/base/build"
  programs=("$work/base/build/src/cli/grafopt-solve" "${programs[@]}")
fi

two=("x>=0" "y>=0")
whole=("x>=1" "x<=9" "4x+3y<=55" "x+3y<=33" "-x+3y<=23" "-4x+3y<=15" "4x+3y>=15" "x+3y>=7"
       "x-3y<=3" "4x-3y<=25")
decimal=("x>=1.2" "x<=8.9" "0.4x+0.3y<=5.55" "0.1x+0.3y<=3.35" "-0.1x+0.3y<=2.25"
         "-0.4x+0.3y<=1.45" "0.4x+0.3y>=1.55" "0.1x+0.3y>=0.75" "0.1x-0.3y<=0.35"
         "0.4x-0.3y<=2.45")

count() {  # program constraints...
  local program=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" -a 3 -b 2 -- "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}

echo "grafopt-solve's work on the decagon: instructions over a two-constraint run (callgrind)"
printf '%-12s %-10s %14s\n' program numbers instructions
for program in "${programs[@]}"; do
  name="this tree"
  [ -n "$base" ] && [ "$program" = "${programs[0]}" ] && name=$base
  floor=$(count "$program" "${two[@]}")
  printf '%-12s %-10s %14s\n' "$name" whole "$(($(count "$program" "${whole[@]}") - floor))"
  printf '%-12s %-10s %14s\n' "$name" decimal "$(($(count "$program" "${decimal[@]}") - floor))"
done
