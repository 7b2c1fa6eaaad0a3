#!/bin/sh
# Sets up, builds Quorvan for the browser into build-web/www/ and serves it on
# http://localhost:8000 (PORT to change it).
#
#   scripts/web.sh              set up, build, serve
#   scripts/web.sh --no-serve   set up and build only
#
# The data files are made by a native build (build-web/native/, or the configured build
# folder named in QUORVAN_NATIVE_BUILD), whose tools run here; the program itself is
# compiled by Debian's emscripten, without SDL and zlib.
set -e
cd "$(dirname "$0")/.."
serve=yes
for arg in "$@"; do
  case $arg in
  --no-serve) serve=no ;;
  *) echo "usage: $0 [--no-serve]" >&2; exit 2 ;;
  esac
done

./scripts/setup.sh
# emscripten and the module of node-acorn it needs; chromium runs the browser tests.
PACKAGES="emscripten node-acorn chromium python3"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# npm installs the browser tests' driver; any npm will do (a node from elsewhere brings its own).
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi

# This emscripten's optimizer runs on node and looks for acorn in node's module path.
acorn=$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')
NODE_PATH=$(dirname "$(dirname "$acorn")")
export NODE_PATH
# Its cache of system libraries must be writable; it is for root, else one of our own.
if [ ! -w /usr/share/emscripten/cache ] && [ -z "${EM_CACHE:-}" ]; then
  EM_CACHE=$(pwd)/build-web/emscripten-cache
  export EM_CACHE
fi

native=${QUORVAN_NATIVE_BUILD:-build-web/native}
if [ ! -f "$native/CMakeCache.txt" ]; then
  mkdir -p "$native"
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVAN_TESTS=OFF \
    >"$native/configure.log" 2>&1 || { cat "$native/configure.log"; exit 1; }
fi
cmake --build "$native" --target run_folder
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUORVAN_NATIVE_BUILD="$native" >/dev/null
cmake --build build-web

[ "$serve" = yes ] || exit 0
port=${PORT:-8000}
echo "Quorvan: http://localhost:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/www
