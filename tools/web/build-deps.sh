#!/bin/sh
# Builds the libraries the browser build links (SDL2, FreeType, SDL2_ttf, Box2D, pugixml,
# SQLite) from their Debian source packages with emscripten, once, into a cache folder
# outside the checkout named after the package versions. Prints the folder's prefix last.
set -e
cache_root="${STRIKELINE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/strikeline-web}"
jobs="${JOBS:-$(nproc)}"
libs="libsdl2 freetype libsdl2-ttf box2d pugixml sqlite3"

version_of() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1
}

key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
for lib in $libs; do
  v=$(version_of "$lib")
  if [ -z "$v" ]; then
    echo "build-deps: no source package for $lib (is the deb-src line in place? run tools/install-deps.sh web)" >&2
    exit 1
  fi
  key="$key-$lib-$v"
done
key=$(printf '%s' "$key" | tr '~+:' '___')
# A short, stable folder name; the full list of versions is written inside.
dir="$cache_root/$(printf '%s' "$key" | sha1sum | cut -c1-16)"
prefix="$dir/prefix"
mkdir -p "$dir/src" "$dir/build" "$prefix"
printf '%s\n' "$key" >"$dir/versions"

# emscripten's optimiser looks for acorn among Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

fetch() {  # fetch <source package>: unpacks it once, prints its folder
  lib=$1
  if ! ls -d "$dir/src/$lib"/*/ >/dev/null 2>&1; then
    mkdir -p "$dir/src/$lib"
    (cd "$dir/src/$lib" && apt-get source -qq "$lib" >"$dir/src/$lib.log" 2>&1) || {
      echo "build-deps: apt-get source $lib failed, see $dir/src/$lib.log" >&2
      exit 1
    }
  fi
  ls -d "$dir/src/$lib"/*/ | head -1
}

cmake_lib() {  # cmake_lib <source package> <cmake options...>
  lib=$1
  shift
  src=$(fetch "$lib")
  b="$dir/build/$lib"
  rm -rf "$b"
  mkdir -p "$b"
  emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$b.log" 2>&1 &&
    emmake make -C "$b" -j "$jobs" >>"$b.log" 2>&1 && emmake make -C "$b" install >>"$b.log" 2>&1 || {
    echo "build-deps: $lib failed, see $b.log" >&2
    tail -20 "$b.log" >&2
    exit 1
  }
}

sqlite_lib() {
  src=$(fetch sqlite3)
  b="$dir/build/sqlite3"
  rm -rf "$b"
  mkdir -p "$b"
  # Debian's source has no amalgamation: the host's configure makes it, emcc compiles it.
  (cd "$b" && "$src/configure" >"$b.log" 2>&1 && make sqlite3.c >>"$b.log" 2>&1 &&
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
      >>"$b.log" 2>&1 && emar rcs libsqlite3.a sqlite3.o >>"$b.log" 2>&1) || {
    echo "build-deps: sqlite3 failed, see $b.log" >&2
    tail -20 "$b.log" >&2
    exit 1
  }
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$b/sqlite3.h" "$prefix/include/"
  cp "$b/libsqlite3.a" "$prefix/lib/"
}

n=0
total=$(echo $libs | wc -w)
for lib in $libs; do
  n=$((n + 1))
  if [ -f "$dir/$lib.done" ]; then
    echo "web libraries [$n/$total] $lib: cached" >&2
    continue
  fi
  echo "web libraries [$n/$total] $lib: building ($(version_of "$lib"))..." >&2
  start=$(date +%s)
  case $lib in
    libsdl2)
      cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
        -DSDL_THREADS=OFF ;;
    freetype)
      cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-ttf)
      cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    box2d)
      cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF ;;
    pugixml)
      cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF ;;
    sqlite3)
      sqlite_lib ;;
  esac
  touch "$dir/$lib.done"
  echo "web libraries [$n/$total] $lib: done in $(($(date +%s) - start)) s" >&2
done
echo "$prefix"
