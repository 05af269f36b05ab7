#!/usr/bin/env bash
# Checks every ELF file under each folder given: a run-time search path
# (RUNPATH or RPATH) may hold only absolute and $ORIGIN entries, since the
# loader reads an empty entry, or a relative one, against the current
# folder. Usage: runpath_check.sh folder...
#    or: runpath_check.sh --installed-from build-folder
# (installs that build into a fresh folder and checks what it installed).
set -euo pipefail

if [[ ${1:-} == --installed-from ]]; then
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/runpath-install-XXXXXX")
  trap 'rm -rf "$prefix"' EXIT
  cmake --install "$2" --prefix "$prefix" > /dev/null
  set -- "$prefix"
fi

status=0
checked=0
for root in "$@"; do
  [[ -d $root ]] || { echo "no such folder: $root" >&2; exit 2; }
  while IFS= read -r -d '' file; do
    [[ $(od -An -c -N4 "$file" | tr -d ' ') == '177ELF' ]] || continue
    checked=$((checked + 1))
    # readelf: "... (RUNPATH)  Library runpath: [a:b]"
    while IFS= read -r path; do
      # The ':' added makes a trailing empty entry one of its own.
      IFS=':' read -r -a entries <<< "$path:"
      for entry in "${entries[@]}"; do
        case $entry in
          /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
          *) echo "$file: search path [$path] holds the entry '$entry'"; status=1; break ;;
        esac
      done
    done < <(readelf -d "$file" 2>/dev/null | sed -n 's/.*Library r[a-z]*path: \[\(.*\)\]$/\1/p')
  done < <(find "$root" -type f -print0)
done
if ((checked == 0)); then
  echo "no ELF file under: $*" >&2
  exit 2
fi
echo "$checked ELF files checked"
exit "$status"
