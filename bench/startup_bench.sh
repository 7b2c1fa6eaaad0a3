#!/bin/sh
# Start-up of a one-file `quorvan-maze check` against a minimal C++ program built here with
# the same compiler: the mean wall time of many runs of each, one after the other on one
# core, and their ratio. A Release build gives the figure that counts.
#
# usage: bench/startup_bench.sh [BUILD_DIR] [RUNS]
set -eu
# One core for the whole loop: the runs then differ only in what they load.
if [ -z "${STARTUP_BENCH_PINNED:-}" ] && taskset -c 0 true 2>/dev/null; then
    STARTUP_BENCH_PINNED=1 exec taskset -c 0 "$0" "$@"
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
runs=${2:-500}
maze_tool=$build/run/quorvan-maze
[ -x "$maze_tool" ] || { echo "no $maze_tool: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'int main() { return 0; }\n' >"$work/minimal.cpp"
${CXX:-c++} -O2 -o "$work/minimal" "$work/minimal.cpp"
cp "$build/run/NEWMAZE.DAT" "$work/ONE.MAZ"

# Mean milliseconds per run of the command, over $runs runs.
mean_ms() {
    start=$(date +%s%N)
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$@" >/dev/null 2>&1 || true
        i=$((i + 1))
    done
    end=$(date +%s%N)
    echo "$start $end $runs" | awk '{ printf "%.3f", ($2 - $1) / 1e6 / $3 }'
}

minimal=$(mean_ms "$work/minimal")
check=$(mean_ms "$maze_tool" check "$work/ONE.MAZ")
libraries=$(ldd "$maze_tool" | wc -l)
echo "minimal C++ program: $minimal ms; quorvan-maze check ONE.MAZ: $check ms" \
    "($libraries entries in ldd)"
echo "$check $minimal" | awk '{ printf "ratio: %.2f (goal: within 2.5)\n", $1 / $2 }'
