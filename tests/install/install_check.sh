#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks what a desktop expects
# there: the programs, the launcher, the desktop entry (desktop-file-validate
# without a remark), the icons, the AppStream metainfo (appstreamcli validate
# --strict), the man pages and the seed of the Grafopt folder; that
# grafopt-solve runs through its link with its picture module; and what the
# launcher does with the Grafopt folder, with Grafopt itself replaced by a
# stand-in that records where and how it was started.
# Usage: install_check.sh build-folder
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/grafopt-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > /dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check_file() { [[ -f $prefix/$1 ]] || fail "$1 is not installed"; }

id=org.grafopt.Grafopt
programs=libexec/grafopt
for f in bin/grafopt $programs/Grafopt $programs/Tools $programs/grafopt-solve \
         $programs/grafopt-solve-picture.so share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man1/grafopt-solve.1.gz share/man/man1/grafopt.1.gz \
         share/doc/grafopt/copyright share/doc/grafopt/changelog.gz \
         share/grafopt/demo/Grafopt.exc share/grafopt/demo/Grafopt.pdf \
         share/grafopt/demo/Tools.rel share/grafopt/demo/Prbls/1.enu; do
  check_file "$f"
done
for f in bin/grafopt $programs/Grafopt $programs/Tools $programs/grafopt-solve; do
  [[ -x $prefix/$f ]] || fail "$f is not executable"
done
[[ $(readlink "$prefix/bin/grafopt-solve") == ../$programs/grafopt-solve ]] ||
  fail "bin/grafopt-solve is not a link to $programs/grafopt-solve"

# The icons: each PNG of the size its folder names.
for size in 16 22 24 32 48 64 128 256; do
  png=share/icons/hicolor/${size}x$size/apps/$id.png
  check_file "$png"
  [[ $(file -b "$prefix/$png" 2>/dev/null) == "PNG image data, $size x $size,"* ]] ||
    fail "$png is not a PNG of $size x $size"
done

# Clean: no error, and no warning or hint either (those leave the status 0).
desktop-file-validate "$prefix/share/applications/$id.desktop" > "$work/dfv.log" 2>&1 ||
  fail "desktop-file-validate"
if [[ -s $work/dfv.log ]]; then cat "$work/dfv.log"; fail "desktop-file-validate has remarks"; fi
appstreamcli validate --no-net --strict --explain "$prefix/share/metainfo/$id.metainfo.xml" > "$work/as.log" 2>&1 ||
  { cat "$work/as.log"; fail "appstreamcli validate"; }
for page in grafopt grafopt-solve; do
  zcat "$prefix/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1 " || fail "man page $page"
done

# grafopt-solve through its link in bin, with the picture module beside its program.
(cd "$work" && "$prefix/bin/grafopt-solve" -a 1 -b 1 --png graph.png -- "x>=0" "y>=0" "x+y<=4" > solve.out) ||
  fail "bin/grafopt-solve --png"
[[ $(file -b "$work/graph.png" 2>/dev/null) == "PNG image data, 318 x 216,"* ]] || fail "no graph from --png"

# ---- The launcher and the Grafopt folder.
cat > "$prefix/$programs/Grafopt" <<'STAND_IN'
#!/bin/sh
printf '%s|%s\n' "$(pwd)" "$*" >> "$GRAFOPT_STAND_IN_LOG"
STAND_IN
export GRAFOPT_STAND_IN_LOG=$work/started.log
seed=$prefix/share/grafopt/demo
launch() { : > "$GRAFOPT_STAND_IN_LOG"; "$prefix/bin/grafopt" "$@"; }
started_in() { [[ $(cat "$GRAFOPT_STAND_IN_LOG") == "$1|$2" ]] || fail "$3: started as '$(cat "$GRAFOPT_STAND_IN_LOG")'"; }

# A missing folder (and parent) is made and seeded, and Grafopt starts in it.
folder=$work/home/teacher/Grafopt
GRAFOPT_HOME=$folder launch -style Fusion || fail "first start"
diff -r "$seed" "$folder" > /dev/null || fail "the new folder is not the seed"
started_in "$folder" "-style Fusion" "first start"
[[ -w $folder/Grafopt.exc && -d $folder/Prbls ]] || fail "the seeded store is not writable"
if compgen -G "$work/home/teacher/.grafopt-seed.*" > /dev/null; then fail "a seeding folder is left"; fi

# Later starts never overwrite nor restore anything.
printf 'changed' >> "$folder/Grafopt.exc"
cp "$folder/Grafopt.exc" "$work/changed.exc"
rm "$folder/Tools.rel"
GRAFOPT_HOME=$folder launch || fail "second start"
cmp -s "$folder/Grafopt.exc" "$work/changed.exc" || fail "the changed store was overwritten"
[[ ! -e $folder/Tools.rel ]] || fail "a file the user removed came back"
started_in "$folder" "" "second start"

# An empty folder is seeded; without GRAFOPT_HOME the folder is ~/Grafopt.
mkdir -p "$work/empty/Grafopt"
GRAFOPT_HOME=$work/empty/Grafopt launch || fail "start in an empty folder"
diff -r "$seed" "$work/empty/Grafopt" > /dev/null || fail "the empty folder was not seeded"
(unset GRAFOPT_HOME; HOME=$work/user launch) || fail "start with HOME only"
diff -r "$seed" "$work/user/Grafopt" > /dev/null || fail "~/Grafopt was not seeded"
started_in "$work/user/Grafopt" "" "start with HOME only"

# A folder that holds only a hidden file is the user's: left as it is.
mkdir -p "$work/hidden/Grafopt" && touch "$work/hidden/Grafopt/.keep"
GRAFOPT_HOME=$work/hidden/Grafopt launch || fail "start in a folder with a hidden file"
[[ $(ls -A "$work/hidden/Grafopt") == .keep ]] || fail "a folder holding a hidden file was seeded"

# A file where the folder should be: a message, status 1, nothing touched.
printf 'mine' > "$work/plain-file"
if GRAFOPT_HOME=$work/plain-file launch 2> "$work/err.log"; then fail "started over a file"; fi
grep -q "is not a folder" "$work/err.log" || fail "no message for a file in the folder's place"
[[ $(cat "$work/plain-file") == mine && ! -s $GRAFOPT_STAND_IN_LOG ]] || fail "the file was touched or Grafopt started"

if ((failures > 0)); then exit 1; fi
echo "install checked: programs, launcher, desktop entry, icons, metainfo, man pages, Grafopt folder"
