#!/usr/bin/env bash
# Instructions of Grafopt's start (callgrind, the whole process of
# grafopt_startup_probe up to the dialog's first paint, offscreen) with no
# store and with a store of 65,535 records, and what ending the process the
# usual way would add (the dialog and every title freed, then Qt torn down).
# With --base REF the same probe is built against git revision REF
# (checked out beside, in a temporary folder) and shown beside, one run.
#
# Usage: bench/startup_instructions.sh [--base REF]
set -euo pipefail
source "$(dirname "$0")/base_tree.sh"

build_probe() {  # tree build
  local tree=$1 build=$2
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DGRAFOPT_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" -j 6 --target grafopt_startup_probe >/dev/null
}

build_probe "$root" "$root/build/bench"
probes=("$root/build/bench/bench/grafopt_startup_probe")
if [ -n "$base" ]; then
  checkout_base
  cp "$root/bench/startup_probe.cpp" "$root/bench/startup.cmake" "$work/base/bench/"
  build_probe "$work/base" "$work/base/build"
  probes=("$work/base/build/bench/grafopt_startup_probe" "${probes[@]}")
fi

mkdir -p "$work/none" "$work/full"
"$root/build/bench/bench/grafopt_startup_probe" make-store "$work/full/Grafopt.exc" 65535

count() {  # probe folder [mode]
  (cd "$2" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$1" ${3:-} 2>&1 | sed -n 's/.*Collected : //p')
}

echo "Instructions of Grafopt's start to its first paint (callgrind, whole process, offscreen)"
printf '%-14s %-12s %16s %16s\n' store probe "to first paint" "usual end adds"
for folder in none full; do
  for probe in "${probes[@]}"; do
    tree="this tree"
    [ "$probe" = "${probes[0]}" ] && [ -n "$base" ] && tree=$base
    painted=$(count "$probe" "$work/$folder")
    ended=$(count "$probe" "$work/$folder" teardown)
    label="no store"
    [ "$folder" = full ] && label="65,535 records"
    printf '%-14s %-12s %16s %16s\n' "$label" "$tree" "$painted" "$((ended - painted))"
  done
done
