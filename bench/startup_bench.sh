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

# Rounds that alternate the two, so that a change in the machine's load touches both alike;
# the median round counts.
rounds=10
per_round=$((runs / rounds > 0 ? runs / rounds : 1))
results=""
r=0
while [ "$r" -lt "$rounds" ]; do
    runs=$per_round
    minimal=$(mean_ms "$work/minimal")
    check=$(mean_ms "$maze_tool" check "$work/ONE.MAZ")
    results="$results$minimal $check
"
    r=$((r + 1))
done
libraries=$(ldd "$maze_tool" | wc -l)
printf '%s' "$results" | awk -v libs="$libraries" '
    { tm += $1; tc += $2 }
    END { printf "minimal C++ program: %.3f ms; quorvan-maze check ONE.MAZ: %.3f ms (%d entries in ldd)\n", tm / NR, tc / NR, libs }'
printf '%s' "$results" | awk '{ printf "%.4f\n", $2 / $1 }' | sort -n |
    awk '{ q[NR] = $1 } END {
        ratio = NR % 2 ? q[(NR + 1) / 2] : (q[NR / 2] + q[NR / 2 + 1]) / 2
        printf "ratio: %.2f, the median of %d rounds (goal: within 2.5)\n", ratio, NR }'
