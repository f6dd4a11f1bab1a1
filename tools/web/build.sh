#!/bin/sh
# make web: the browser's libraries (once, cached), then the page in build/web/ and the
# command-line copy for node in build/web-build/.
set -e
cd "$(dirname "$0")/../.."
prefix=$(tools/web/build-deps.sh | tail -1)
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [ ! -f build/web-build/CMakeCache.txt ] || ! grep -q "STRIKELINE_WEB_PREFIX:PATH=$prefix\$" build/web-build/CMakeCache.txt; then
  emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2" -DSTRIKELINE_WEB_PREFIX:PATH="$prefix" \
    -DSTRIKELINE_TESTS=OFF >/dev/null
fi
cmake --build build/web-build -j "${JOBS:-$(nproc)}" "$@"
cp web/manifest.json build/web/manifest.json
