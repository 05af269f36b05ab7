# Sourced by the bench scripts that can set this tree beside a git
# revision: goes to the top of the tree (root), takes "--base REF" from the
# script's arguments (base, empty without it), makes a temporary folder
# (work) that is removed on exit with any checkout in it, and gives
# checkout_base, which checks REF out at $work/base.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
scripts/deps.sh bench

base=""
if [ "${1:-}" = "--base" ]; then
  base=${2:?"--base needs a revision"}
fi

work=$(mktemp -d)
cleanup() {
  if [ -n "$base" ] && [ -d "$work/base" ]; then git -C "$root" worktree remove --force "$work/base"; fi
  rm -rf "$work"
}
trap cleanup EXIT

checkout_base() {
  git -C "$root" worktree add --detach -q "$work/base" "$base"
}
