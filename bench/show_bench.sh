#!/bin/sh
# CPU of the window beside a hosted mouse: quorvan-sim --show at the fast speed in a real
# window (the SDL backend under Xvfb), the flood-fill mouse of the tests on a contest maze.
# Counts the window program's own threads (/proc/PID/stat), not the mouse's.
#
# usage: bench/show_bench.sh [BUILD_DIR] [SECONDS]
#   MAZE (environment) the maze to run (default: APEC2012.MAZ of the contest mazes)
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=$(cd "${1:-$source_dir/build}" && pwd)
span_s=${2:-10}
maze=${MAZE:-$source_dir/../shared/mazes/APEC2012.MAZ}
[ -x "$build/run/quorvan-show" ] || { echo "no $build/run/quorvan-show: build first" >&2; exit 1; }
ticks_per_second=$(getconf CLK_TCK)

SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/run/quorvan-sim" --speed fast \
    --mouse "python3 $source_dir/tests/hosted/mice/flood_fill.py" --show "$maze" \
    >/dev/null 2>&1 &
pid=$! # quorvan-sim becomes quorvan-show in the same process
trap 'kill "$pid" 2>/dev/null || true' EXIT
sleep 2
cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
before=$(cpu_ticks)
sleep "$span_s"
after=$(cpu_ticks)
awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$span_s" \
    'BEGIN { printf "window at the fast speed: %.2f %% of a core over %d s\n", 100 * t / hz / s, s }'
