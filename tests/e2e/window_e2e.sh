#!/bin/sh
# The program in a real window (the SDL backend under Xvfb), driven by real key events:
# title, desktop, the fast speed, Load Maze of a sample maze, a simulation run up to the
# fast run, Esc, and Exit. At each step the window must show what the headless backend
# draws at the same moment, and a few characteristic colours; the program must end with 0.
#
# usage: window_e2e.sh RUN_DIR WINDOW_PROBE
# Exit 77 (skipped) when xvfb-run, xdotool or xwd is missing: scripts/setup.sh installs them.
set -eu

if [ "${1:-}" != --in-display ]; then
    for tool in xvfb-run xauth xdotool xwd; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "window_e2e: $tool is missing (scripts/setup.sh installs it)"
            exit 77
        fi
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --in-display "$@"
fi
run_dir=$(cd "$2" && pwd)
probe=$(cd "$(dirname "$3")" && pwd)/${3##*/}

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvan-e2e.XXXXXX")
pid=""
finish() {
    status=$?
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "window_e2e: files kept in $work"; fi
}
trap finish EXIT

fail() {
    echo "window_e2e: $*"
    for log in "$work/window.out" "$work/window.err"; do
        if [ -s "$log" ]; then
            echo "--- $log"
            cat "$log"
        fi
    done
    exit 1
}

# A private run folder: the data files and programs linked, MAZ/ holding one sample
# maze, so that the chooser lists ".\", "..\" and "MAZ\", then ".\", "..\" and the maze.
folder=$work/run
mkdir -p "$folder/MAZ"
for entry in "$run_dir"/*; do
    [ "${entry##*/}" = MAZ ] || ln -s "$entry" "$folder/${entry##*/}"
done
maze=$run_dir/MAZ/CLASSIC.MAZ
[ -f "$maze" ] || maze=$(ls "$run_dir"/MAZ/*.MAZ | head -n 1)
cp "$maze" "$folder/MAZ/"

# The steps, as headless key script tokens; the screens compared are taken where the
# window test waits for them.
speed_fast="Right Enter 2 3"
load_maze="Enter 4 Down Down Enter Down Down Enter"
run_mouse="Right Enter 1 Down Down Enter Down Down Enter Enter"
exit_program="Esc y x"

# The headless pictures of the same moments. The run's screen is taken once the mouse
# has been in the fast run for a while of virtual time.
(
    cd "$folder"
    QUORVAN_HOST=headless QUORVAN_KEYS="screen:$work/title.png Enter screen:$work/desktop.png \
$speed_fast $load_maze screen:$work/maze.png Enter $run_mouse wait:60000 \
screen:$work/fast_run.png Esc screen:$work/back.png $exit_program" ./quorvan
) >"$work/headless.out" 2>&1 || fail "the headless run ended with $?"

# Waits until the window shows the frame (or its rectangle X Y W H) within SECONDS.
wait_for_screen() {
    seconds=$1
    frame=$2
    shift 2
    tries=$((seconds * 4))
    while [ "$tries" -gt 0 ]; do
        if xwd -silent -id "$window" -out "$work/shot.xwd" 2>/dev/null &&
            "$probe" compare "$work/shot.xwd" "$frame" "$@" >"$work/probe.txt" 2>&1; then
            cp "$work/shot.xwd" "$work/${frame##*/}.xwd"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the program ended before showing ${frame##*/}"
        sleep 0.25
        tries=$((tries - 1))
    done
    cat "$work/probe.txt"
    "$probe" png "$work/shot.xwd" "$work/shot.png" || true
    fail "the window did not show ${frame##*/} within $seconds s (last seen: shot.png)"
}

# Sends key names to the window, a little apart as a typist would.
keys() {
    for key in "$@"; do
        case $key in
        Enter) key=Return ;;
        Esc) key=Escape ;;
        esac
        xdotool key --window "$window" "$key"
        sleep 0.15
    done
}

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

cd "$folder"
./quorvan >"$work/window.out" 2>"$work/window.err" &
pid=$!
tries=80
window=""
while [ -z "$window" ] && [ "$tries" -gt 0 ]; do
    window=$(xdotool search --onlyvisible --name '^Quorvan$' 2>/dev/null | head -n 1) || true
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
    [ -n "$window" ] || sleep 0.25
    tries=$((tries - 1))
done
[ -n "$window" ] || fail "no window within 20 s"

wait_for_screen 30 "$work/title.png"
keys Enter
wait_for_screen 10 "$work/desktop.png"
# The desktop's shade in light blue, the menu bar's blue, the bar's yellow frame.
desktop=$work/desktop.png.xwd
expect_colour "$desktop" mostly 5555FF 720 400 0 192 719 319
expect_colour "$desktop" mostly 0000AA 720 400 63 128 170 143
expect_colour "$desktop" has FFFF55 720 400 45 128 53 143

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

keys Esc
wait_for_screen 10 "$work/back.png"
keys $exit_program
tries=80
while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
    sleep 0.25
    tries=$((tries - 1))
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the credits"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
echo "window_e2e: title, desktop, maze, fast run, exit: all as drawn headless"
