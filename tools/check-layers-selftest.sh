#!/bin/sh
# Plants upward, sideways and escaping includes in a small source tree and makes sure
# check-layers.sh names each one with its file, line and folders, and passes a clean tree.
check="$(dirname "$0")/check-layers.sh"
tree=$(mktemp -d) || exit 2
trap 'rm -rf "$tree"' EXIT
fail=0

mkdir -p "$tree/src/fighter" "$tree/src/skills/catalogue" "$tree/src/tutorial" \
  "$tree/src/services" "$tree/src/match" "$tree/src/platform/sdl"
cat >"$tree/src/skills/catalogue/strike.cpp" <<'EOF'
#include "skills/catalogue/strike.h"

#include <vector>

#include "fighter/player_controller.h"
#include "platform/engine.h"
#include "skills/skill_object.h"
#include "strike_parts.h"
// #include "match/game_controller.h" is not an include
EOF
cat >"$tree/src/platform/sdl/window.cpp" <<'EOF'
#include "platform/engine.h"
EOF
cat >"$tree/src/match/spawn.cpp" <<'EOF'
#include "ai/ai.h"
#include "sound/synth.h"
EOF

run() {
  out=$(sh "$check" "$tree/src" 2>&1)
  rc=$?
}

run
if [ $rc -ne 0 ]; then
  echo "FAIL: a clean tree was refused:"
  echo "$out"
  fail=1
fi

cat >"$tree/src/fighter/health.cpp" <<'EOF'
// Upward on purpose.
#include "fighter/health.h"
  #  include "match/game_controller.h"
EOF
cat >"$tree/src/tutorial/offer.cpp" <<'EOF'
#include "services/ads.h"
EOF
cat >"$tree/src/skills/catalogue/pull.h" <<'EOF'
#include "../../ai/ai.h"
EOF
mkdir -p "$tree/src/extras"
run
for want in \
  "src/fighter/health.cpp:3: fighter includes match (match/game_controller.h): match is above fighter" \
  "src/tutorial/offer.cpp:1: tutorial includes services (services/ads.h): services is beside tutorial, not below it" \
  "src/skills/catalogue/pull.h:1: skills includes \"../../ai/ai.h\": a path out of its folder; name the header from src/" \
  "src/extras: folder has no place in the layer order of tools/check-layers.sh"; do
  if ! printf '%s\n' "$out" | grep -qxF "$want"; then
    echo "FAIL: missing line: $want"
    fail=1
  fi
done
lines=$(printf '%s\n' "$out" | grep -c .)
if [ $rc -ne 1 ] || [ "$lines" -ne 4 ]; then
  echo "FAIL: expected status 1 and 4 lines, got status $rc and:"
  echo "$out"
  fail=1
fi

[ $fail -eq 0 ] && echo "check-layers self-test: every planted include was named"
exit $fail
