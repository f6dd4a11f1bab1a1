#!/bin/sh
# Installs what the browser build and its test need, only when something is missing: Debian's
# emscripten, Chromium and the tools that unpack and prepare the libraries' source packages,
# a deb-src line for the system's own Debian suites (in a file of its own), and playwright-core
# from npm for the browser test (it downloads no browser; the test drives Debian's chromium).
set -e
cd "$(dirname "$0")/../.."
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

packages="emscripten node-acorn chromium dpkg-dev tcl fonts-dejavu-core"
command -v node >/dev/null 2>&1 || packages="$packages nodejs"
command -v npm >/dev/null 2>&1 || packages="$packages npm"
missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in *"install ok installed"*) ;; *) missing="$missing $p" ;; esac
done

# apt-get source needs deb-src lines; the user's own apt sources are left as they are.
sources=/etc/apt/sources.list.d/strikeline-web-src.sources
updated=""
if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null | head -1)" ]; then
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "Adding the Debian source packages of $codename to apt, in $sources"
  echo "(the browser build compiles SDL2, FreeType, SDL2_ttf, Box2D, pugixml and SQLite from them)"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$codename" "$codename" | $sudo tee "$sources" >/dev/null
  $sudo apt-get update
  updated=1
fi
if [ -n "$missing" ]; then
  echo "Installing missing packages:$missing"
  [ -n "$updated" ] || $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $missing
fi

if [ ! -f tests/web/node_modules/playwright-core/package.json ]; then
  echo "Installing playwright-core for the browser test (npm, into tests/web/node_modules)"
  (cd tests/web && npm ci --no-audit --no-fund)
fi
