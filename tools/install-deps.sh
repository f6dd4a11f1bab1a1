#!/bin/sh
# Installs the Debian packages the build needs, only when some are missing.
set -e
packages="cmake ninja-build pkg-config g++ libbox2d-dev libpugixml-dev libsqlite3-dev libpng-dev
  libsdl2-dev libsdl2-ttf-dev libcurl4-openssl-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool locales $EXTRA_PACKAGES"
missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in *"install ok installed"*) ;; *) missing="$missing $p" ;; esac
done
[ -z "$missing" ] && exit 0
echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $missing
