#!/usr/bin/env bash
# The instructions of one whole Solve (callgrind; vertexes, order, marks and
# result texts), for the decagon into a reused and into a new outcome, and
# for the tangent polygons of 3, 5 and 10 constraints with whole and with
# decimal numbers and the small examples (reused outcome). Then GLPK's
# glp_simplex on the decagons under every option set (the reused object,
# from the standard basis, maximising), its fewest instructions over the
# Solve's (this tree, reused outcome), from the same run.
# With --base REF the same driver is also built against the libraries of
# git revision REF (checked out beside, in a temporary folder) and both
# columns are printed side by side, from one run.
#
# Usage: bench/solve_instructions.sh [--base REF]     (REF: e.g. e3de1d4)
set -euo pipefail
source "$(dirname "$0")/base_tree.sh"

# Builds the core libraries of the tree $1 in Release into $2 and the driver
# against them into $3.
build_driver() {
  local tree=$1 build=$2 driver=$3
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DGRAFOPT_WITH_QT=OFF >/dev/null
  cmake --build "$build" -j 6 --target grafopt_core grafopt_numtext >/dev/null
  g++ -std=c++20 -O3 -DNDEBUG -ffp-contract=off -I"$tree/src" -I"$root/bench" \
    "$root/bench/solve_count.cpp" "$build/src/core/libgrafopt_core.a" \
    "$build/src/numtext/libgrafopt_numtext.a" -o "$driver"
}

count() {  # driver exercise mode
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null "$1" "$2" "$3" 2>&1 |
    sed -n 's/.*Collected : //p'
}

build_driver "$root" "$root/build/count" "$work/count"
g++ -std=c++20 -O3 -DNDEBUG -ffp-contract=off -I"$root/src" -I"$root/bench" \
  "$root/bench/glpk_count.cpp" "$root/build/count/src/core/libgrafopt_core.a" \
  "$root/build/count/src/numtext/libgrafopt_numtext.a" -lglpk -o "$work/glpk-count"
if [ -n "$base" ]; then
  checkout_base
  build_driver "$work/base" "$work/base/build" "$work/count-base"
fi

echo "Instructions of one whole Solve (callgrind), result texts included"
if [ -n "$base" ]; then
  printf '%-16s %-8s %12s %12s\n' exercise outcome "$base" "this tree"
else
  printf '%-16s %-8s %12s\n' exercise outcome "this tree"
fi
for row in "Decagon reused" "Decagon new" "DecimalDecagon reused" "DecimalDecagon new" \
           "Triangle reused" "Pentagon reused" "DecimalTriangle reused" "DecimalPentagon reused" \
           "FourSides reused" "OpenChain reused" "OneVertex reused"; do
  set -- $row
  now=$(count "$work/count" "$1" "$2")
  if [ -n "$base" ]; then
    printf '%-16s %-8s %12s %12s\n' "$1" "$2" "$(count "$work/count-base" "$1" "$2")" "$now"
  else
    printf '%-16s %-8s %12s\n' "$1" "$2" "$now"
  fi
done

echo
echo "GLPK's glp_simplex at its fewest instructions (callgrind), over the Solve's (reused)"
printf '%-16s %12s %10s  %s\n' exercise instructions "over ours" "GLPK's options"
for exercise in Decagon DecimalDecagon; do
  best="" bestName=""
  while IFS=$'\t' read -r set name; do
    n=$(count "$work/glpk-count" "$exercise" "$set")
    if [ -z "$best" ] || [ "$n" -lt "$best" ]; then best=$n bestName=$name; fi
  done < <("$work/glpk-count" --options)
  ours=$(count "$work/count" "$exercise" reused)
  printf '%-16s %12s %9sx  %s\n' "$exercise" "$best" "$(awk -v g="$best" -v o="$ours" 'BEGIN {printf "%.1f", g / o}')" "$bestName"
done
