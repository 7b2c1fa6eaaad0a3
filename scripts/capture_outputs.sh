#!/bin/sh
# Captures what a refactor must leave unchanged, so that two builds can be compared byte for
# byte (diff -r OUT_A OUT_B): quorvan-sim's table, JSON and CSV over a maze folder with both
# kinds of mouse, quorvan-maze's outputs, and a whole run of the program (screenshots every
# few seconds and its tones) and of quorvan-sim --show, all on the headless backend.
#
# usage: scripts/capture_outputs.sh BUILD_DIR MAZE_FOLDER OUT_DIR
set -eu
[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR MAZE_FOLDER OUT_DIR" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
run_dir=$(cd "$1" && pwd)/run
mazes=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvan-capture.XXXXXX")
trap 'rm -rf "$work"' EXIT
sim="$run_dir/quorvan-sim"
tool="$run_dir/quorvan-maze"
flood="python3 $source_dir/tests/hosted/mice/flood_fill.py"

# Status codes go into the outputs too: a change of exit code is a change.
capture() {
    name=$1
    shift
    set +e
    "$@" >"$out/$name.out" 2>"$out/$name.err"
    echo "exit $?" >>"$out/$name.err"
    set -e
}

(cd "$work" && for speed in slow medium fast; do
    capture "sim-table-$speed" "$sim" --speed "$speed" "$mazes"
    capture "sim-json-$speed" "$sim" --speed "$speed" --json "$mazes"
done)
(cd "$work" && capture sim-csv "$sim" --csv "$mazes")
(cd "$work" && capture sim-summary "$sim" --summary "$out/sim-csv.out")
(cd "$work" && capture mouse-json "$sim" --mouse "$flood" --json "$mazes")
(cd "$work" && capture mouse-csv "$sim" --mouse "$flood" --csv "$mazes")
(cd "$work" && capture mouse-table "$sim" --mouse "$flood" "$mazes")
mkdir -p "$work/talk"
(cd "$work" && capture mouse-transcript "$sim" --mouse "$flood" --transcript talk \
    "$mazes/$(ls "$mazes" | head -1)")
cat "$work"/talk/* >"$out/mouse-transcript.txt"

(cd "$work" && capture maze-check "$tool" check "$mazes"/*)
first=$(ls "$mazes" | head -1)
(cd "$work" && capture maze-show "$tool" show "$mazes/$first")
(cd "$work" && capture maze-png "$tool" show "$mazes/$first" --png "$out/maze-show.png")
(cd "$work" && capture maze-text "$tool" convert "$mazes/$first" "$work/first.txt")
cp "$work/first.txt" "$out/maze-convert.txt"
(cd "$work" && capture maze-generate "$tool" generate --junctions 10-12 --seed 7 --count 3 gen)
(cd "$work/gen" && md5sum ./* >"$out/maze-generate.md5")

# The program: a sample maze loaded and run to the fast runs, a snapshot every 2.5 s.
mkdir -p "$work/run/MAZ" "$out/run"
for entry in "$run_dir"/*; do
    [ "${entry##*/}" = MAZ ] || ln -s "$entry" "$work/run/${entry##*/}"
done
cp "$run_dir/MAZ/CLASSIC.MAZ" "$run_dir/MAZ/STAIRS.MAZ" "$work/run/MAZ/"
keys="Enter Enter 4 Down Down Enter Down Down Enter screen:$out/run/maze.png Enter \
Right Enter 2 3 Right Enter 1 Down Down Enter Down Down Enter Enter"
i=0
while [ $i -lt 24 ]; do
    keys="$keys wait:2500 screen:$out/run/run-$(printf %02d $i).png"
    i=$((i + 1))
done
keys="$keys Esc Esc y x"
(cd "$work/run" && QUORVAN_HOST=headless QUORVAN_CLOCK=1718445600 QUORVAN_KEYS=$keys \
    QUORVAN_TONES="$out/run/tones.txt" ./quorvan >"$out/run/stdout.txt" 2>&1 || true)

# quorvan-sim --show, both kinds of mouse.
(cd "$work" && QUORVAN_HOST=headless \
    QUORVAN_KEYS="wait:4000 screen:$out/show-mouse-1.png wait:9000 screen:$out/show-mouse-2.png Esc" \
    capture show-mouse "$sim" --mouse "$flood" --show "$mazes/$first")
(cd "$work" && QUORVAN_HOST=headless \
    QUORVAN_KEYS="wait:4000 screen:$out/show-own-1.png wait:20000 screen:$out/show-own-2.png Esc" \
    capture show-own "$sim" --show "$mazes/$first")
# Paths of this machine (the work folder) are not part of what is compared.
sed -i "s|$work|WORK|g; s|$mazes|MAZES|g; s|$out|OUT|g" "$out"/*.out "$out"/*.err
echo "captured into $out"
