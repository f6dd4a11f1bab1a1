#!/usr/bin/env bash
# The soak: plays N seeded AI-against-AI matches per mode on the sanitizer build, several at
# once, and reports every crash, sanitizer report, match still undecided after the time
# limit (with where the fighters stood) and living fighter seen past a stage wall, with its seed.
#   tools/soak.sh [-n SEEDS] [-j JOBS] [-m "solo team survival training"] [-s FIRST_SEED]
#                 [-t SECONDS] [-T TRAINING_SECONDS]
# Training's dummy has 10,000 health and never fights back: its matches take 800 to 1,600 s of
# game time, so they get a limit of their own (-T, default 3000 s).
set -u

seeds=500
jobs=4
modes="solo team survival training"
first=1
seconds=300
training_seconds=3000
while getopts "n:j:m:s:t:T:" opt; do
  case $opt in
    n) seeds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    m) modes=$OPTARG ;;
    s) first=$OPTARG ;;
    t) seconds=$OPTARG ;;
    T) training_seconds=$OPTARG ;;
    *) echo "usage: $0 [-n seeds] [-j jobs] [-m modes] [-s first seed] [-t seconds]" \
         "[-T training seconds]" >&2; exit 2 ;;
  esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
game=${SOAK_BINARY:-$root/build/dev/strikeline}
if [[ ! -x $game ]]; then
  echo "soak: $game is missing; build the sanitizer build first (make build-dev)" >&2
  exit 2
fi
out=${SOAK_DIR:-$root/build/soak}
rm -rf "$out"
mkdir -p "$out"
: >"$out/faults.txt"
# Copies of its own, so that a rebuild or a merge during the soak does not change the binary
# or its data from under it.
cp "$game" "$out/strikeline"
game=$out/strikeline
cp -r "$root/assets" "$out/assets"
export STRIKELINE_ASSETS=$out/assets

# One match: its output kept only when something is wrong.
play() {
  local mode=$1 seed=$2 log="$out/$1-$2.log" limit=$seconds
  [[ $mode == training ]] && limit=$training_seconds
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=print_stacktrace=1 \
    "$game" --headless --mode "$mode" --seed "$seed" --max-seconds "$limit" >"$log" 2>&1
  local rc=$?
  local verdict=ok
  if ((rc != 0)); then
    verdict="crash (exit $rc)"
  elif grep -q "runtime error:\|ERROR: AddressSanitizer\|ERROR: LeakSanitizer" "$log"; then
    verdict="sanitizer report"
  elif grep -q "^result: undecided" "$log"; then
    verdict="undecided: $(grep '^positions:' "$log" | cut -c12-)"
  elif grep -q "^past a wall:" "$log"; then
    verdict=$(grep -m1 "^past a wall:" "$log")
  fi
  if [[ $verdict == ok ]]; then
    rm -f "$log"
  else
    echo "$mode seed $seed: $verdict" >>"$out/faults.txt"
  fi
  echo "$mode"
}
export -f play
export game out seconds training_seconds

total=0
for mode in $modes; do total=$((total + seeds)); done
start=$(date +%s)
done_count=0
for mode in $modes; do
  for ((s = first; s < first + seeds; ++s)); do echo "$mode $s"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"' | while read -r _; do
  done_count=$((done_count + 1))
  if ((done_count % 10 == 0 || done_count == total)); then
    faults=$(wc -l <"$out/faults.txt" 2>/dev/null || echo 0)
    printf '\rsoak: %d/%d matches, %d faults, %ds' "$done_count" "$total" "$faults" \
      $(($(date +%s) - start)) >&2
  fi
done
echo >&2

if [[ -s $out/faults.txt ]]; then
  echo "soak: $(wc -l <"$out/faults.txt") of $total matches went wrong (logs in $out):"
  sort "$out/faults.txt"
  exit 1
fi
echo "soak: $total matches ($seeds seeds of each of: $modes), no crash, no sanitizer report," \
  "none undecided after $seconds s (training $training_seconds s), nobody past a wall"
