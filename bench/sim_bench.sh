#!/bin/sh
# Whole simulations per second of quorvan-sim --json over a folder of mazes, on one core, and
# its peak memory. The mazes may be of any size and form the readers take (256-byte .MAZ
# files, text drawings and cell lists); only the mazes read count as simulations. A Release
# build gives the figure that counts.
#
# usage: bench/sim_bench.sh [BUILD_DIR] [ROUNDS]
#   BUILD_DIR  a built tree (default: build)
#   ROUNDS     how many times the whole collection is run in one process (default: 10)
#   MAZES      (environment) the folder of maze files to run, e.g. ../shared/mazes-half or a
#              folder from quorvan-maze generate --size 32x32 (default: ../shared/mazes)
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
rounds=${2:-10}
mazes=${MAZES:-$source_dir/../shared/mazes}
sim=$build/run/quorvan-sim
[ -x "$sim" ] || { echo "no $sim: build first" >&2; exit 1; }
listed=$(ls "$mazes" 2>/dev/null | grep -E '\.(MAZ|maz|txt|num)$' || true)
[ -n "$listed" ] || { echo "no maze files in $mazes" >&2; exit 1; }

files=""
i=0
while [ "$i" -lt "$rounds" ]; do
    for name in $listed; do files="$files $mazes/$name"; done
    i=$((i + 1))
done
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# One core: the simulation is single-threaded; taskset keeps it on one.
# shellcheck disable=SC2086
taskset -c 0 /usr/bin/time -v "$sim" -j 1 --json $files >/dev/null 2>"$report" || true
awk -F': ' '
    /^[0-9]+ files: / { split($0, w, " "); n = w[3] + w[5] }
    / x [0-9]+: [0-9]+ files?: / { sizes = sizes (sizes ? ", " : "") $1 }
    /User time/ { user = $2 } /System time/ { sys = $2 }
    /Elapsed \(wall clock\)/ { split($2, t, ":"); wall = t[1] * 60 + t[2] }
    /Maximum resident/ { rss = $2 }
    END {
        printf "%d simulations%s in %.2f s wall, %.2f s CPU: %.0f per second (CPU), peak memory %d KB\n",
               n, sizes ? " (" sizes ")" : "", wall, user + sys, n / (user + sys), rss
    }' "$report"
