#!/usr/bin/env bash
# Builds the Debian package of a build folder (cpack -G DEB) and checks it:
# it holds the programs, the launcher, the desktop entry, the icons, the
# metainfo, the man pages and the seed of the Grafopt folder; it depends on
# the Qt libraries dpkg-shlibdeps found and on the platform plugins; and
# lintian reports no error and no warning. Its informational remarks are
# those the README explains. Usage: package_check.sh build-folder
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/grafopt-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/grafopt_*.deb)

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/files"
id=org.grafopt.Grafopt
for f in ./usr/bin/grafopt ./usr/bin/grafopt-solve ./usr/libexec/grafopt/Grafopt \
         ./usr/libexec/grafopt/Tools ./usr/libexec/grafopt/grafopt-solve \
         ./usr/libexec/grafopt/grafopt-solve-picture.so ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
         ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/icons/hicolor/256x256/apps/$id.png \
         ./usr/share/man/man1/grafopt-solve.1.gz ./usr/share/man/man1/grafopt.1.gz \
         ./usr/share/doc/grafopt/copyright ./usr/share/grafopt/demo/Grafopt.exc \
         ./usr/share/grafopt/demo/Grafopt.pdf ./usr/share/grafopt/demo/Prbls/8.enu; do
  grep -qxF "$f" "$work/files" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 qt6-qpa-plugins; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done

# The remarks the README explains (informational only).
explained='binary-has-unneeded-section|hardening-no-bindnow|hardening-no-fortify-functions|package-contains-documentation-outside-usr-share-doc'
# Status 0 whatever it reports (--fail-on none): any other status means
# lintian did not run, which is a failure, not a clean package.
status=0
lintian --fail-on none --tag-display-limit 0 -I "$deb" > "$work/lintian.log" 2>&1 || status=$?
if ((status != 0)); then
  cat "$work/lintian.log"
  fail "lintian did not run (status $status)"
fi
grep -E '^[EWI]: ' "$work/lintian.log" | grep -vE "^I: grafopt: ($explained) " > "$work/remarks" || true
if [[ -s $work/remarks ]]; then
  cat "$work/remarks"
  fail "lintian remarks that the README does not explain"
fi
if grep -qE '^(E|W): ' "$work/lintian.log"; then fail "lintian errors or warnings"; fi

if ((failures > 0)); then exit 1; fi
echo "package checked: $(basename "$deb"), $(wc -l < "$work/files") entries, lintian clean"
