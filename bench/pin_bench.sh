#!/bin/sh
# A hosted mouse on its worker's CPU (the default) against mice left free (--no-pin): the
# tests' C++ wall follower, MOTIONS motions a maze, over the first MAZES contest mazes at
# -j 1 and over MAZES x JOBS of them at -j JOBS (default: all the cores), the two ways in
# turn for ROUNDS rounds; the median wall, user and system seconds of each. Other work on
# the machine moves the figures: the load average is printed before and after.
#
# usage: bench/pin_bench.sh [BUILD_DIR] [ROUNDS]
#   MAZES    (environment) mazes per worker (default 8)
#   MOTIONS  (environment) --max-motions (default 20000)
#   JOBS     (environment) the workers of the second half (default: the cores)
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
rounds=${2:-5}
per_worker=${MAZES:-8}
motions=${MOTIONS:-20000}
jobs_n=${JOBS:-$(nproc)}
sim=$build/run/quorvan-sim
mouse=$build/tests/mice/wall_follower
mazes=$source_dir/../shared/mazes
[ -x "$sim" ] && [ -x "$mouse" ] || { echo "no $sim or $mouse: build with the tests" >&2; exit 1; }
ls "$mazes"/*.MAZ >/dev/null 2>&1 || { echo "no contest mazes in $mazes" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first N mazes, repeated as needed.
list() {
    n=$1
    while [ "$n" -gt 0 ]; do
        ls "$mazes"/*.MAZ | head -n "$n"
        n=$((n - $(ls "$mazes"/*.MAZ | head -n "$n" | wc -l)))
    done
}

# One run: "WALL USER SYS" in seconds.
measure() {
    jobs=$1
    shift
    # shellcheck disable=SC2046
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$sim" --mouse "$mouse" --max-motions \
        "$motions" --json -j "$jobs" "$@" $(cat "$work/list.$jobs") >/dev/null 2>&1 || true
    cat "$work/time"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for jobs in 1 "$jobs_n"; do
    list $((per_worker * jobs)) >"$work/list.$jobs"
    : >"$work/pinned.$jobs"
    : >"$work/free.$jobs"
    r=0
    while [ "$r" -lt "$rounds" ]; do
        measure "$jobs" >>"$work/pinned.$jobs"
        measure "$jobs" --no-pin >>"$work/free.$jobs"
        r=$((r + 1))
    done
    for way in pinned free; do
        wall=$(cut -d' ' -f1 "$work/$way.$jobs" | median)
        user=$(cut -d' ' -f2 "$work/$way.$jobs" | median)
        sys=$(cut -d' ' -f3 "$work/$way.$jobs" | median)
        printf -- "-j %-3s %-6s %3d mazes: %7.2f s wall %7.2f s user %7.2f s system\n" \
            "$jobs" "$way" "$(wc -l <"$work/list.$jobs")" "$wall" "$user" "$sys"
    done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
