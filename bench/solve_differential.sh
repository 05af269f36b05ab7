#!/usr/bin/env bash
# The same generated exercises typed into a session and solved (then solved
# again with one constraint deleted), by this tree and by git revision REF: small whole, three-digit, decimal and longer decimal
# numbers, negative right-hand sides among them. Every vertex, Z, line,
# data window, mark and result text must be the same, bit for bit; prints
# the first exercises that differ and fails, or says how many agreed.
#
# Usage: bench/solve_differential.sh --base REF [COUNT]   (COUNT per family, default 25000)
set -euo pipefail
source "$(dirname "$0")/base_tree.sh"
count=${3:-25000}
[ -n "$base" ] || { echo "usage: bench/solve_differential.sh --base REF [COUNT]" >&2; exit 2; }

build_driver() {  # tree build driver
  local tree=$1 build=$2 driver=$3
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DGRAFOPT_WITH_QT=OFF >/dev/null
  cmake --build "$build" -j 6 --target grafopt_session >/dev/null
  g++ -std=c++20 -O2 -DNDEBUG -ffp-contract=off -I"$tree/src" \
    "$root/bench/solve_differential.cpp" "$build/src/session/libgrafopt_session.a" \
    "$build/src/store/libgrafopt_store.a" "$build/src/fileio/libgrafopt_fileio.a" \
    "$build/src/core/libgrafopt_core.a" "$build/src/numtext/libgrafopt_numtext.a" -o "$driver"
}

build_driver "$root" "$root/build/count" "$work/differential"
checkout_base
build_driver "$work/base" "$work/base/build" "$work/differential-base"
"$work/differential" "$count" >"$work/now.txt"
"$work/differential-base" "$count" >"$work/base.txt"
if ! cmp -s "$work/now.txt" "$work/base.txt"; then
  echo "The Solve of this tree and of $base differ (family exercise digest vertexes):"
  diff "$work/base.txt" "$work/now.txt" | head -20
  exit 1
fi
awk '{n[$1]++; v[$1]+=$4} END {for (f in n) printf "family %d: %d exercises, %d vertexes\n", f, n[f], v[f]}' \
  "$work/now.txt" | sort
echo "All $(wc -l <"$work/now.txt") exercises agree with $base, bit for bit."
