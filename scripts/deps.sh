#!/usr/bin/env bash
# Installs the Debian packages that building and testing Grafopt need, when
# any is missing. Usage: scripts/deps.sh build|test|bench
set -euo pipefail

# xdg-utils: Info and the Tools menu open the help and documents with xdg-open.
want=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
      fonts-dejavu-core fonts-liberation nlohmann-json3-dev xdg-utils)
case "${1:-build}" in
  # The GUI tests also run on a real X server (Xvfb) with Qt's xcb platform.
  # The install and package tests: desktop-file-utils, appstream, dpkg-dev
  # (dpkg-shlibdeps for cpack), file and lintian.
  test)  want+=(libgtest-dev clang libclang-rt-14-dev locales glpk-utils poppler-utils
                desktop-file-utils appstream dpkg-dev file lintian
                xvfb xauth libxkbcommon-x11-0 libxcb-cursor0 libxcb-icccm4 libxcb-image0
                libxcb-keysyms1 libxcb-render-util0 libxcb-xkb1 libxcb-randr0 libxcb-shape0) ;;
  bench) want+=(libbenchmark-dev libglpk-dev valgrind) ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  echo "Install them with your package manager, then run this command again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${SUDO[@]}" apt-get update -qq || ! "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "error: could not install: ${missing[*]}" >&2
  exit 1
fi
