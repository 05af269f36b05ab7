#!/usr/bin/env bash
# Builds Grafopt (Release), installs it inside the build folder and starts it
# as the installed launcher does: in the user's Grafopt folder ($GRAFOPT_HOME,
# else ~/Grafopt), which the first start makes and fills with the demo
# collection and the help, and which later starts never overwrite.
# Installs missing Debian packages first.
set -euo pipefail
repo=$(cd "$(dirname "$0")" && pwd)
cd "$repo"

scripts/deps.sh build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
cmake --install build/release --prefix "$repo/build/release/stage" >/dev/null

exec "$repo/build/release/stage/bin/grafopt" "$@"
