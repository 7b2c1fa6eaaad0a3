#!/bin/sh
# What the contest clock adds to a hosted mouse's host: bench/mouse_bench's host runs a mouse
# over mazes under callgrind (the mice it starts are not traced), and the instructions the
# clock's motions take (sim::RunClock's forward, turn, stop and reset, all they call
# included) are set against all of the host's. Without the clock the host would run the rest.
#
# usage: bench/clock_cost.sh [BUILD_DIR] [MAZE_COUNT]
#   BUILD_DIR   a built tree with the benchmarks (default: build)
#   MAZE_COUNT  how many mazes of the folder, from the first (default: 40)
#   MAZES       (environment) the folder of mazes (default: the shared contest mazes)
#   MOUSE       (environment) the mouse (default: the tests' flood fill in Python)
# Needs valgrind (scripts/setup.sh installs it).
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
count=${2:-40}
mazes=${MAZES:-$source_dir/../shared/mazes}
mouse=${MOUSE:-python3 $source_dir/tests/hosted/mice/flood_fill.py}
bench=$build/bench/mouse_bench
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "no valgrind: run scripts/setup.sh" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/mazes"
ls "$mazes" | head -n "$count" | while read -r name; do ln -s "$mazes/$name" "$work/mazes/$name"; done
# The host's instructions under callgrind: run NAME [VALGRIND_OPTION...].
run() {
    name=$1
    shift
    valgrind --tool=callgrind --trace-children=no --callgrind-out-file="$work/$name" "$@" \
        "$bench" "$mouse" "$work/mazes" >"$work/$name.txt" 2>"$work/$name.valgrind"
    callgrind_annotate "$work/$name" | awk '/PROGRAM TOTALS/ { gsub(/,/, "", $1); print $1 }'
}
# Once whole, once counting only inside the clock's motions.
whole=$(run whole)
clock=$(run clock --toggle-collect='sim::RunClock::forward(int)' \
    --toggle-collect='sim::RunClock::turn(int)' --toggle-collect='sim::RunClock::stop()' \
    --toggle-collect='sim::RunClock::reset()')
head -n 1 "$work/whole.txt"
awk -v whole="$whole" -v clock="$clock" 'BEGIN {
    printf "host: %.0f instructions, the clock %.0f of them: %.2f %%\n", whole, clock,
           100 * clock / whole
}'
