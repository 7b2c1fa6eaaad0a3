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
ls -l "$here"/*.png
