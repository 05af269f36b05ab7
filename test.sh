#!/usr/bin/env bash
# Builds Grafopt and runs every test: once plainly (the GUI tests also on
# Xvfb) and once with AddressSanitizer and UBSan (warnings are errors in
# both), then each fuzz target briefly. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh test
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

run_suite() {  # name, extra cmake flags...
  local dir=build/$1; shift
  echo "== $dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAFOPT_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
}

run_suite plain

# The GUI tests once more on a real X server with the xcb platform, so a
# missing platform plugin or library fails here instead of passing offscreen.
echo "== build/plain: GUI tests under Xvfb (xcb)"
GRAFOPT_TEST_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  ctest --test-dir build/plain -L gui --output-on-failure --timeout 300
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitize -DGRAFOPT_SANITIZE=ON

if [ -f tests/fuzz/CMakeLists.txt ]; then
  echo "== build/fuzz"
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DGRAFOPT_WERROR=ON -DGRAFOPT_BUILD_FUZZ=ON -DBUILD_TESTING=OFF -DGRAFOPT_WITH_QT=OFF >/dev/null
  cmake --build build/fuzz -j "$jobs"
  seconds=${FUZZ_SECONDS:-10}
  for target in build/fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    work=$(mktemp -d)
    if [ -d "tests/fuzz/corpus/${name#fuzz_}" ]; then cp -r "tests/fuzz/corpus/${name#fuzz_}/." "$work/"; fi
    echo "-- $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=0 "$work" >"$work.log" 2>&1 || {
      tail -50 "$work.log"; echo "fuzz target $name failed" >&2; exit 1; }
    rm -rf "$work" "$work.log"
  done
fi
echo "All tests passed."
