#!/bin/sh
# Every maze the generator makes (junctions 10 to 100, seeds 0 to 65535: 5.96 million files)
# made with quorvan-maze generate, then simulated with quorvan-sim --csv on all cores: the
# wall time and peak memory of each, and the summary. The mazes go into SCRATCH (which must
# not exist yet; about 6 GB with 1 KiB blocks, plus 6 million inodes, in one folder: on ext4
# with small blocks that needs the large_dir feature) and are deleted after.
#
# usage: bench/generated_bench.sh SCRATCH [BUILD_DIR] [COUNT]
#   COUNT  seeds per junction count (default 65536: all of them)
set -eu
[ $# -ge 1 ] || { echo "usage: $0 SCRATCH [BUILD_DIR] [COUNT]" >&2; exit 2; }
scratch=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$source_dir/build}" && pwd)
count=${3:-65536}
[ ! -e "$scratch" ] || { echo "$scratch exists: give a new folder" >&2; exit 2; }
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
df -h "$scratch" | tail -1
df -i "$scratch" | tail -1
report=$scratch/time.txt
measure() {
    awk -F': ' '
        /Elapsed \(wall clock\)/ { n = split($2, t, ":"); wall = t[n]; if (n > 1) wall += t[n-1] * 60; if (n > 2) wall += t[n-2] * 3600 }
        /User time/ { user = $2 } /System time/ { sys = $2 }
        /Maximum resident/ { rss = $2 }
        END { printf "%.1f s wall, %.1f s CPU, peak %d KB", wall, user + sys, rss }' "$report"
}
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/time -v "$build/run/quorvan-maze" generate --junctions 10-100 --seed 0 \
    --count "$count" "$scratch/all" 2>"$report" || { grep -v '^	' "$report" >&2; exit 1; }
files=$(find "$scratch/all" -name '*.MAZ' | wc -l)
echo "generate: $files mazes, $(measure)"
status=0
/usr/bin/time -v "$build/run/quorvan-sim" --csv "$scratch/all" >"$scratch/all.csv" 2>"$report" ||
    status=$?
[ "$status" -eq 0 ] || { grep -v '^	' "$report" | tail -5 >&2; exit 1; }
rows=$(($(wc -l <"$scratch/all.csv") - 1))
echo "simulate: $rows rows, $(measure)"
sed -n '/^[0-9][0-9]* files*: /,/optimum path/p' "$report"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
