#!/usr/bin/env bash
# Builds Grafopt (Release) and starts it. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

if [ -x build/release/src/ui/Grafopt ]; then
  exec build/release/src/ui/Grafopt "$@"
fi
# Until the dialog lands: solve the sample exercise with grafopt-solve.
echo "Sample exercise: x>=0, y>=0, x+y<=4, x<=3 with Z = 2x + y"
exec build/release/src/cli/grafopt-solve -a 2 -b 1 -- "x>=0" "y>=0" "x+y<=4" "x<=3"
