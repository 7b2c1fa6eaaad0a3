#!/bin/sh
# The program in a real window (the SDL backend under Xvfb), driven by real key events:
# title, desktop, the fast speed, Load Maze of a sample maze, a simulation run up to the
# fast run, Esc, and Exit. At each step the window must show what the headless backend
# draws at the same moment, and a few characteristic colours; the program must end with 0.
# The window, drawn in pieces (only the rows that change), must have the very pixels a
# whole redraw gives, on the desktop and in the paused run.
#
# usage: window_e2e.sh RUN_DIR WINDOW_PROBE
# Exit 77 (skipped) when xvfb-run, xdotool or xwd is missing: scripts/setup.sh installs them.
set -eu
. "$(dirname "$0")/window_session.sh"
in_display "$@"
run_dir=$(cd "$2" && pwd)
probe=$(cd "$(dirname "$3")" && pwd)/${3##*/}
open_session

# The window's colours over a rectangle of a W x H frame must include COLOUR; with
# "mostly", COLOUR must be the commonest.
expect_colour() {
    shot=$1 how=$2 colour=$3
    shift 3
    "$probe" colours "$shot" "$@" >"$work/colours.txt" || fail "no pixels over $*"
    case $how in
    mostly) head -n 1 "$work/colours.txt" | grep -q "^$colour " ;;
    has) grep -q "^$colour " "$work/colours.txt" ;;
    esac || fail "expected $how $colour over $*, found: $(head -n 4 "$work/colours.txt" | tr '\n' ' ')"
}

make_private_folder
# The headless pictures of the same moments; the run's is taken once the mouse has been
# in the fast run for a while of virtual time.
headless_run "screen:$work/title.png Enter screen:$work/desktop.png $speed_fast $load_maze \
screen:$work/maze.png Enter $run_mouse wait:60000 screen:$work/fast_run.png Esc \
screen:$work/back.png $exit_program"

start_window_program
wait_for_screen 30 "$work/title.png"
keys Enter
wait_for_screen 10 "$work/desktop.png"
# The desktop's shade in light blue, the menu bar's blue, the bar's yellow frame.
desktop=$work/desktop.png.xwd
expect_colour "$desktop" mostly 5555FF 720 400 0 192 719 319
expect_colour "$desktop" mostly 0000AA 720 400 63 128 170 143
expect_colour "$desktop" has FFFF55 720 400 45 128 53 143

# After moving through the menus: what the pieces built must be what a whole redraw draws.
same_as_redrawn() {
    xwd -silent -id "$window" -out "$work/$1-pieces.xwd" || fail "no window dump"
    xdotool windowunmap --sync "$window"
    xdotool windowmap --sync "$window"
    sleep 0.5
    xwd -silent -id "$window" -out "$work/$1-whole.xwd" || fail "no window dump"
    "$probe" same "$work/$1-pieces.xwd" "$work/$1-whole.xwd" >"$work/probe.txt" ||
        fail "$1: the window drawn in pieces differs from a whole redraw: $(cat "$work/probe.txt")"
}
keys Right Right Left Left
sleep 0.5
same_as_redrawn desktop

# Window dumps for 1.6 s, each new picture kept as NAME-N.xwd; prints how many there are.
pictures_over_time() {
    end=$(($(date +%s%N) + 1600000000))
    while [ "$(date +%s%N)" -lt "$end" ]; do
        xwd -silent -id "$window" -out "$work/dump.xwd" || fail "no window dump"
        seen=""
        for kept in "$work/$1"-*.xwd; do
            if [ -e "$kept" ] && "$probe" same "$kept" "$work/dump.xwd" >/dev/null; then
                seen=yes
                break
            fi
        done
        [ -n "$seen" ] || mv "$work/dump.xwd" "$work/$1-$(ls "$work" | grep -c "^$1-").xwd"
        sleep 0.03
    done
    ls "$work" | grep -c "^$1-"
}
# An input field's cursor blinks: the window shows the same two pictures before and after
# a whole redraw.
keys Enter 2
sleep 0.5
[ "$(pictures_over_time field)" -eq 2 ] || fail "the blinking field showed other than two pictures"
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
sleep 0.5
[ "$(pictures_over_time field)" -eq 2 ] || fail "the field redrawn whole blinks other pictures"
keys Esc

keys $speed_fast $load_maze
wait_for_screen 10 "$work/maze.png"
# The maze screen: the blue background beside the maze, its black floor.
expect_colour "$work/maze.png.xwd" mostly 0000AA 640 480 440 200 455 400
expect_colour "$work/maze.png.xwd" mostly 000000 640 480 30 45 420 410

keys Enter $run_mouse
# The panels beside the maze stand still in the fast run while the mouse runs.
wait_for_screen 90 "$work/fast_run.png" 440 40 200 440
expect_colour "$work/fast_run.png.xwd" mostly AA0000 640 480 470 210 610 290
expect_colour "$work/fast_run.png.xwd" has FFFF55 640 480 470 210 610 290

# Paused, the picture stands still.
keys Space
sleep 0.5
same_as_redrawn paused
keys Space Esc
wait_for_screen 10 "$work/back.png"
keys $exit_program
wait_for_exit
[ "$exit_status" -eq 0 ] || fail "the program ended with $exit_status"
echo "window_e2e: title, desktop, maze, fast run, exit: all as drawn headless"
