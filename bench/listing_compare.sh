#!/usr/bin/env bash
# The store's title listing on stores of 1,000, 10,000 and 65,535 records:
# median wall time of 21 listings, each in a fresh process as the program's
# start lists (the list freed after the clock stops), and the instructions
# of one (callgrind), with the store in the page cache as this bench wrote
# it and as a read from disk leaves it (the second is what a start after a
# reboot meets, and reads faster: the cache then holds the file in large
# pieces),
# for the listing into code-and-title items (ListExercises) and into the
# compact list (ListExerciseTitles, one buffer for all titles). With
# --base REF the same driver is built against the store of git revision REF
# (items only, where it has no compact list) and shown beside, one run.
#
# Usage: bench/listing_compare.sh [--base REF]
set -euo pipefail
source "$(dirname "$0")/base_tree.sh"

# Builds the store library of tree $1 in Release into $2, the driver into $3.
build_driver() {
  local tree=$1 build=$2 driver=$3
  shift 3
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DGRAFOPT_WITH_QT=OFF >/dev/null
  cmake --build "$build" -j 6 --target grafopt_store >/dev/null
  local libs=()
  for lib in store fileio core numtext; do
    [ -f "$build/src/$lib/libgrafopt_$lib.a" ] && libs+=("$build/src/$lib/libgrafopt_$lib.a")
  done
  g++ -std=c++20 -O3 -DNDEBUG "$@" -I"$tree/src" "$root/bench/list_time.cpp" "${libs[@]}" -o "$driver"
}

build_driver "$root" "$root/build/count" "$work/list" -DGRAFOPT_HAS_TITLE_LIST
if [ -n "$base" ]; then
  checkout_base
  base_kinds=(items)
  base_flags=()
  if grep -q ListExerciseTitles "$work/base/src/store/exercise_file.h"; then
    base_kinds+=(compact)
    base_flags+=(-DGRAFOPT_HAS_TITLE_LIST)
  fi
  build_driver "$work/base" "$work/base/build" "$work/list-base" "${base_flags[@]}"
fi

count() {  # driver store kind
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null "$1" count "$2" "$3" 2>&1 |
    sed -n 's/.*Collected : //p'
}

echo "Listing the store's titles: median of 21 listings, and instructions of one (callgrind)"
echo "page cache: 'written' = the store as this bench has just written it (in small writes),"
echo "'from disk' = the same store dropped from the cache and read back from disk first, as a"
echo "start after a reboot meets it"
printf '%-8s %-10s %-8s %-12s %10s %14s\n' records "page cache" kind tree "ms" instructions
declare -A counted
for n in 1000 10000 65535; do
  store="$work/store-$n.exc"
  "$work/list" make "$store" "$n"
  runs=("$work/list")
  [ -n "$base" ] && runs=("$work/list-base" "$work/list")
  for cache in written "from disk"; do
    # The first listing below then reads the store from disk.
    [ "$cache" = "from disk" ] && "$work/list" evict "$store"
    for driver in "${runs[@]}"; do
      tree="this tree"
      [ "$driver" = "$work/list-base" ] && tree=$base
      kinds=(items compact)
      [ "$driver" = "$work/list-base" ] && kinds=("${base_kinds[@]}")
      for kind in "${kinds[@]}"; do
        "$driver" once "$store" "$kind" >/dev/null  # warm: the store in the page cache
        times=()
        for _ in $(seq 21); do
          read -r listed ms < <("$driver" once "$store" "$kind")
          [ "$listed" = "$n" ] || { echo "listed $listed of $n" >&2; exit 1; }
          times+=("$ms")
        done
        ms=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 11p)
        key="$n $driver $kind"
        [ -n "${counted[$key]:-}" ] || counted[$key]=$(count "$driver" "$store" "$kind")
        printf '%-8s %-10s %-8s %-12s %10s %14s\n' "$n" "$cache" "$kind" "$tree" "$ms" "${counted[$key]}"
      done
    done
  done
done
