#!/bin/sh
# Whole simulations per second of quorvan-sim --json with 1, 2, 4, 8 and all the cores'
# workers over the contest mazes repeated, against the one-worker rate; and the machine's
# load meanwhile, as other work on it lowers the figures. A Release build gives the figures
# that count.
#
# usage: bench/batch_bench.sh [BUILD_DIR] [ROUNDS]
#   BUILD_DIR  a built tree (default: build)
#   ROUNDS     how many times the collection is listed (default: 20; the command line
#              holds some 100 rounds of the contest mazes at most)
#   MAZES      (environment) the folder of .MAZ files to run
#   MOUSE      (environment) a mouse command: runs quorvan-sim --mouse MOUSE instead, e.g.
#              MOUSE="python3 tests/hosted/mice/flood_fill.py" bench/batch_bench.sh build 1
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
rounds=${2:-20}
mazes=${MAZES:-$source_dir/../shared/mazes}
sim=$build/run/quorvan-sim
[ -x "$sim" ] || { echo "no $sim: build first" >&2; exit 1; }
ls "$mazes"/*.MAZ >/dev/null 2>&1 || { echo "no contest mazes in $mazes" >&2; exit 1; }

list=$(mktemp)
report=$(mktemp)
trap 'rm -f "$list" "$report"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
    ls "$mazes"/*.MAZ >>"$list"
    i=$((i + 1))
done
count=$(wc -l <"$list")
cores=$(nproc)
echo "$count simulations per run, $cores cores; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
one=""
for jobs in 1 2 4 8 "$cores"; do
    [ "$jobs" -le "$cores" ] || continue
    # shellcheck disable=SC2046
    /usr/bin/time -v "$sim" ${MOUSE:+--mouse "$MOUSE"} -j "$jobs" --json $(cat "$list") \
        >/dev/null 2>"$report"
    line=$(awk -v n="$count" -v jobs="$jobs" -v one="$one" -F': ' '
        /Elapsed \(wall clock\)/ { split($2, t, ":"); wall = t[1] * 60 + t[2] }
        /User time/ { user = $2 } /System time/ { sys = $2 }
        /Maximum resident/ { rss = $2 }
        END {
            rate = n / wall
            if (one == "") one = rate
            printf "%d %.0f -j %-2d %6.2f s wall %7.2f s CPU %9.1f per second  %5.2fx one worker (goal %.1fx)  peak %d KB\n",
                   jobs, rate, jobs, wall, user + sys, rate, rate / one, 0.9 * jobs, rss
        }' "$report")
    [ -n "$one" ] || one=$(echo "$line" | cut -d' ' -f2)
    echo "$line" | cut -d' ' -f3-
done
# The same work as separate one-worker processes, one part each: what the machine gives to
# as many processes as there are workers, whatever the workers' own cost.
for parts in 8 "$cores"; do
    [ "$parts" -le "$cores" ] || continue
    start=$(date +%s.%N)
    k=1
    while [ "$k" -le "$parts" ]; do
        # shellcheck disable=SC2046
        "$sim" ${MOUSE:+--mouse "$MOUSE"} -j 1 --json --shard "$k/$parts" $(cat "$list") \
            >/dev/null 2>&1 &
        k=$((k + 1))
    done
    wait
    end=$(date +%s.%N)
    awk -v n="$count" -v p="$parts" -v s="$start" -v e="$end" -v one="$one" 'BEGIN {
        printf "%d processes of -j 1 %6.2f s wall %9.1f per second  %5.2fx one worker\n",
               p, e - s, n / (e - s), n / (e - s) / one }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
