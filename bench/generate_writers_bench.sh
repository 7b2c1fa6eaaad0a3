#!/bin/sh
# quorvan-maze generate with 1, 2, 4 and all the cores' writers: the same mazes (junctions
# 10 to 100, COUNT seeds each) into a new folder of SCRATCH each time, the writer counts in
# turn for ROUNDS rounds; the median wall and CPU seconds of each. Creating files in one
# folder is serialised in the file system, so more writers mostly cost CPU.
#
# usage: bench/generate_writers_bench.sh SCRATCH [BUILD_DIR] [COUNT] [ROUNDS]
#   SCRATCH  a folder to make (it must not exist yet) on the file system to measure
#   COUNT    seeds per junction count (default 1000: 91000 files)
set -eu
[ $# -ge 1 ] || { echo "usage: $0 SCRATCH [BUILD_DIR] [COUNT] [ROUNDS]" >&2; exit 2; }
scratch=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$source_dir/build}" && pwd)
count=${3:-1000}
rounds=${4:-3}
tool=$build/run/quorvan-maze
[ -x "$tool" ] || { echo "no $tool: build first" >&2; exit 1; }
[ ! -e "$scratch" ] || { echo "$scratch exists: give a new folder" >&2; exit 2; }
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

cores=$(nproc)
writers="1 2 4 $cores"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
r=0
while [ "$r" -lt "$rounds" ]; do
    for w in $writers; do
        /usr/bin/time -f '%e %U %S' -o "$scratch/time" "$tool" generate --junctions 10-100 \
            --seed 0 --count "$count" -j "$w" "$scratch/mazes" >/dev/null 2>&1
        awk '{ print $1, $2 + $3 }' "$scratch/time" >>"$scratch/times.$w"
        rm -rf "$scratch/mazes"
    done
    r=$((r + 1))
done
for w in $writers; do
    wall=$(cut -d' ' -f1 "$scratch/times.$w" | median)
    cpu=$(cut -d' ' -f2 "$scratch/times.$w" | median)
    printf -- "-j %-3s %6d files: %7.2f s wall %7.2f s CPU\n" "$w" $((91 * count)) "$wall" "$cpu"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
