#!/bin/sh
# Fails when a file under src/ includes a header from a folder above its own (or from a peer).
# Usage: check-layers.sh [SRC_DIR]   (default: src beside this script)
# The order, lowest first; folders on one line are peers and may not include each other.
# A folder's subfolders (skills/catalogue, platform/sdl) belong to it.
layers='platform
progress
sound
fighter
skills
ai
match
tutorial services
menus
app'

src=${1:-$(dirname "$0")/../src}
src=$(cd "$src" 2>/dev/null && pwd) || src=${1:-src}
if [ ! -d "$src" ]; then
  echo "check-layers: $src is not a folder" >&2
  exit 2
fi
cd "$src" || exit 2

status=0
# Every top folder of the source tree must have a place in the order.
for d in */; do
  d=${d%/}
  if ! printf '%s\n' "$layers" | tr ' ' '\n' | grep -qx "$d"; then
    echo "src/$d: folder has no place in the layer order of tools/check-layers.sh"
    status=1
  fi
done

faults=$(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort |
  LAYERS="$layers" xargs awk '
  BEGIN {
    n = split(ENVIRON["LAYERS"], rows, "\n")
    for (i = 1; i <= n; i++) {
      m = split(rows[i], names, " ")
      for (j = 1; j <= m; j++) rank[names[j]] = i
    }
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[^"]*"/, "", inc)
    sub(/".*$/, "", inc)
    split(FILENAME, p, "/")
    from = p[1]
    if (inc ~ /(^|\/)\.\.\//) {
      printf "src/%s:%d: %s includes \"%s\": a path out of its folder; name the header from src/\n", FILENAME, FNR, from, inc
      next
    }
    if (index(inc, "/") == 0) next
    split(inc, q, "/")
    to = q[1]
    if (to == from || !(to in rank) || !(from in rank)) next
    if (rank[to] > rank[from])
      printf "src/%s:%d: %s includes %s (%s): %s is above %s\n", FILENAME, FNR, from, to, inc, to, from
    else if (rank[to] == rank[from])
      printf "src/%s:%d: %s includes %s (%s): %s is beside %s, not below it\n", FILENAME, FNR, from, to, inc, to, from
  }')
if [ -n "$faults" ]; then
  printf '%s\n' "$faults"
  status=1
fi
[ $status -eq 0 ] && echo "check-layers: every include in $src points down the stack"
exit $status
