#!/bin/sh
# Records the headless summary and a replay of every match in the determinism list
# (tests/app/data/matches/list.txt) with the given game binary. Run it only at a commit whose
# matches are meant to be the reference: tests/app/match_summaries_test.cpp compares against it.
set -eu
bin=${1:-build/dev/strikeline}
dir=$(dirname "$0")/../tests/app/data/matches
grep -v '^#' "$dir/list.txt" | while read -r mode seed seconds; do
  [ -n "$mode" ] || continue
  name="$mode-$seed"
  "$bin" --headless --mode "$mode" --seed "$seed" --max-seconds "$seconds" \
    --record "$dir/$name.replay" | grep -v '^recorded to ' > "$dir/$name.summary"
  echo "$name: $(grep '^result' "$dir/$name.summary")"
done
