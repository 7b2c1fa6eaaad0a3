#!/bin/sh
# Sets up, builds and runs the whole test suite: once as built, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the browser build's tests. Window
# tests run on a virtual display.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
jobs=$(nproc)
on_display() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1024x768x24" "$@"
  else
    "$@"
  fi
}
on_display ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVAN_SANITIZE=ON
cmake --build build-sanitize
# The window and install scripts drive the same programs end to end; once is enough.
# SDL and the libraries under it keep some allocations for the life of the process.
LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp" on_display ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -E '^(window|install)\.'

# The browser build: run headless under node against the native program, and the page
# driven in headless Chromium (puppeteer-core from npm, which downloads no browser).
QUORVAN_NATIVE_BUILD=build ./scripts/web.sh --no-serve
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
ctest --test-dir build-web --output-on-failure
