#!/bin/sh
# The memory and time of the list of a batch's files over a folder of COUNT generated mazes:
# the list alone (maze_list_bench) whole and in parts, and quorvan-sim running one part of a
# thousand, whose cost should follow the part's size and not the folder's. With BEFORE set
# to another build folder, its quorvan-sim runs the same part, for comparison.
#
# usage: bench/maze_list_bench.sh [BUILD_DIR] [COUNT]
#   BUILD_DIR  a built tree (default: build)
#   COUNT      mazes in the folder (default: 1048576; 65536 per junction count, 91 at most)
#   BEFORE     (environment) another built tree to compare with
#   FOLDER     (environment) a folder of mazes to use instead of generating one
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
count=${2:-1048576}
bench=$build/bench/maze_list_bench
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvan-list.XXXXXX")
trap 'rm -rf "$work"' EXIT
folder=${FOLDER:-}
if [ -z "$folder" ]; then
    folder=$work/mazes
    junctions=$(((count + 65535) / 65536))
    per=$(((count + junctions - 1) / junctions))
    echo "generating $((junctions * per)) mazes..."
    "$build/run/quorvan-maze" generate --junctions "10-$((9 + junctions))" --seed 0 \
        --count "$per" "$folder"
fi
echo "$(find "$folder" -maxdepth 1 -type f | wc -l) files in the folder"

for part in 1/1 1/1000 500/1000 1000/1000; do
    "$bench" "$folder" --shard "$part"
done
for tree in "$build" ${BEFORE:+"$BEFORE"}; do
    /usr/bin/time -f "quorvan-sim --shard 1000/1000 of $tree: %e s, peak %M KB" \
        "$tree/run/quorvan-sim" -j 1 --csv --shard 1000/1000 "$folder" >/dev/null \
        2>"$work/time.txt" || true
    tail -1 "$work/time.txt"
done
