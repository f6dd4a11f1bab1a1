#!/bin/sh
# How often the scripted beginner (--autoplay novice) beats the computer at each level: N
# solo matches per level (seeds FIRST to FIRST+N-1, fighters drawn from the seed), J at a
# time, with the median length of a match.
#   tools/novice-rates.sh [-b BINARY] [-n N] [-s FIRST] [-j J]
set -eu
bin=build/release/strikeline
n=200
first=1
jobs=6
while getopts b:n:s:j: opt; do
  case $opt in
    b) bin=$OPTARG ;;
    n) n=$OPTARG ;;
    s) first=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-b BINARY] [-n N] [-s FIRST] [-j J]" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "$0: no game binary at $bin" >&2; exit 2; }
for level in easy normal hard; do
  seq "$first" $((first + n - 1)) |
    xargs -P "$jobs" -I{} "$bin" --headless --autoplay novice --mode solo --level "$level" \
      --seed {} 2>/dev/null |
    awk -v level="$level" '
      /^ticks:/ { t[++m] = $2 }
      /^result:/ { games++; if ($0 ~ /You Win/) wins++; if ($0 ~ /undecided/) open++ }
      END {
        # median by insertion sort: a few hundred values
        for (i = 2; i <= m; i++) { v = t[i]; for (j = i - 1; j > 0 && t[j] > v; j--) t[j + 1] = t[j]; t[j + 1] = v }
        med = m % 2 ? t[(m + 1) / 2] : (t[m / 2] + t[m / 2 + 1]) / 2
        printf "%-6s novice wins %d of %d (%.1f%%), undecided %d, median match %.1f s\n",
               level, wins, games, 100 * wins / games, open, med / 60
      }'
done
