#!/usr/bin/env bash
# Builds Grafopt (Release) and starts its dialog. Installs missing Debian
# packages first. Grafopt keeps its files (Grafopt.exc, Prbls/, Tools.rel)
# in the current directory, so it starts in the folder this is run from.
set -euo pipefail
here=$(pwd)
repo=$(cd "$(dirname "$0")" && pwd)
cd "$repo"

scripts/deps.sh build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

cd "$here"
exec "$repo/build/release/src/ui/Grafopt" "$@"
