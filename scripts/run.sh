#!/bin/sh
# Sets up, builds and starts Quorvan in its run folder.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
cd build/run
exec ./quorvan
