#!/bin/sh
# Whole simulations per second of quorvan-sim --json over the contest mazes, on one core,
# and its peak memory. A Release build gives the figure that counts.
#
# usage: bench/sim_bench.sh [BUILD_DIR] [ROUNDS]
#   BUILD_DIR  a built tree (default: build)
#   ROUNDS     how many times the whole collection is run in one process (default: 10)
#   MAZES      (environment) the folder of .MAZ files to run
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
rounds=${2:-10}
mazes=${MAZES:-$source_dir/../shared/mazes} # a folder of .MAZ files
sim=$build/run/quorvan-sim
[ -x "$sim" ] || { echo "no $sim: build first" >&2; exit 1; }
ls "$mazes"/*.MAZ >/dev/null 2>&1 || { echo "no contest mazes in $mazes" >&2; exit 1; }

files=""
i=0
while [ "$i" -lt "$rounds" ]; do
    files="$files $(ls "$mazes"/*.MAZ | tr '\n' ' ')"
    i=$((i + 1))
done
count=$(echo $files | wc -w)
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# One core: the simulation is single-threaded; taskset keeps it on one.
# shellcheck disable=SC2086
taskset -c 0 /usr/bin/time -v "$sim" --json $files >/dev/null 2>"$report"
awk -v n="$count" -F': ' '
    /User time/ { user = $2 } /System time/ { sys = $2 }
    /Elapsed \(wall clock\)/ { split($2, t, ":"); wall = t[1] * 60 + t[2] }
    /Maximum resident/ { rss = $2 }
    END {
        printf "%d simulations in %.2f s wall, %.2f s CPU: %.0f per second (CPU), peak memory %d KB\n",
               n, wall, user + sys, n / (user + sys), rss
    }' "$report"
