#!/bin/sh
# Matches recorded by the desktop build replay in the browser build (its command-line copy
# under node) with every state check equal: seeds of every mode recorded now by the given
# desktop binary, and the fixed matches. A recording with one input moved must fail there.
#   tests/web/replay_test.sh build/dev/strikeline
set -eu
desktop=${1:?the desktop game binary}
repo=$(cd "$(dirname "$0")/../.." && pwd)
web="$repo/build/web-build/strikeline_node.js"
[ -f "$web" ] || { echo "FAIL: $web is missing: run make web"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/strikeline-web-replay.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Node 20's own fetch would stand in for the file reads emscripten's loader makes.
replay() { node --no-experimental-fetch "$web" --replay "$1" >"$work/out" 2>&1; }

failed=0
check() {  # check <name> <replay file>
  if replay "$2"; then
    echo "ok   $1: $(grep -c '^hash' "$2") state checks equal"
  else
    echo "FAIL $1: the browser build differs from the desktop build"
    sed 's/^/     /' "$work/out" | tail -5
    failed=1
  fi
}

for case in "solo 3 120" "solo 31 120" "team 5 120" "team 40 120" "survival 7 150" \
            "survival 19 150" "training 4 40"; do
  set -- $case
  file="$work/$1-$2.replay"
  "$desktop" --headless --mode "$1" --seed "$2" --max-seconds "$3" --record "$file" >/dev/null 2>&1
  check "$1 seed $2 (recorded now)" "$file"
done
for file in "$repo"/tests/app/data/matches/*.replay; do
  check "$(basename "$file" .replay) (fixed match)" "$file"
done

# The canary: the same match with one check's hash changed must be refused.
canary="$work/canary.replay"
awk '$1 == "hash" && $2 == 600 { d = substr($3, length($3)); $3 = substr($3, 1, length($3) - 1) (d == "0" ? "1" : "0") } { print }' \
  "$repo/tests/app/data/matches/solo-2.replay" >"$canary"
status=0
replay "$canary" || status=$?
if [ "$status" -eq 1 ] && grep -q "600" "$work/out"; then
  echo "ok   canary: a changed state check is refused at its tick"
else
  echo "FAIL canary: a replay with a changed state check gave status $status in the browser build"
  sed 's/^/     /' "$work/out" | tail -5
  failed=1
fi
exit $failed
