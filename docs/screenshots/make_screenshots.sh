#!/bin/sh
# Makes the README's screenshots with the headless backend: the program driven by key
# scripts in a private copy of the run folder.
#
# usage: docs/screenshots/make_screenshots.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
run_dir=$(cd "${1:-$here/../../build}" && pwd)/run
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvan-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The data files and programs linked, MAZ/ with the samples named ($@).
folder() {
    rm -rf "$work/run"
    mkdir -p "$work/run/MAZ"
    for entry in "$run_dir"/*; do
        [ "${entry##*/}" = MAZ ] || ln -s "$entry" "$work/run/${entry##*/}"
    done
    for maze in "$@"; do cp "$run_dir/MAZ/$maze" "$work/run/MAZ/"; done
}

shoot() {
    (cd "$work/run" && QUORVAN_HOST=headless QUORVAN_CLOCK=1718445600 QUORVAN_KEYS=$1 ./quorvan) \
        >/dev/null
}

# The title, the Maze menu, the chooser in MAZ\ with every sample.
folder $(cd "$run_dir/MAZ" && ls)
shoot "screen:$here/title.png Enter Enter screen:$here/maze-menu.png 4 Down Down Enter \
screen:$here/chooser.png Esc Esc y x"

# A sample maze loaded, the editor on it, and a run: exploring, then the fast run.
folder CLASSIC.MAZ
shoot "Enter Enter 4 Down Down Enter Down Down Enter screen:$here/maze.png Enter \
Enter 3 Right Right Up Up Up Tab screen:$here/editor.png Esc n \
Right Enter 2 3 Right Enter 1 Down Down Enter Down Down Enter Enter wait:2500 \
screen:$here/exploring.png wait:40000 screen:$here/fast-run.png Esc Esc y x"
# quorvan-sim --show: the flood-fill mouse of the tests on a sample maze, and Quorvan's own
# mouse with its costs.
source_dir=$(cd "$here/../.." && pwd)
(cd "$work" && QUORVAN_HOST=headless \
    QUORVAN_KEYS="wait:9000 screen:$here/show-mouse.png Esc" \
    "$run_dir/quorvan-sim" --mouse "python3 $source_dir/tests/hosted/mice/flood_fill.py" \
    --show "$run_dir/MAZ/CLASSIC.MAZ") >/dev/null 2>&1
(cd "$work" && QUORVAN_HOST=headless QUORVAN_KEYS="wait:9000 screen:$here/show-own.png Esc" \
    "$run_dir/quorvan-sim" --show "$run_dir/MAZ/CLASSIC.MAZ") >/dev/null 2>&1
ls -l "$here"/*.png
