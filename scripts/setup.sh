#!/bin/sh
# Installs the Debian packages Quorvan needs to build, run and test (as root, or via sudo).
set -e
PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev zlib1g-dev unifont hershey-fonts-data \
libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-apps clang clang-format libclang-rt-14-dev python3 parallel valgrind"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $missing
