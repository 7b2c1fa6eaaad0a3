#!/bin/sh
# The window going away under a run, each on an X server of its own: closed by a window
# manager or destroyed by a tool, quorvan-show ends the run as Esc does (its row printed, its
# mouse ended, exit 0) and the program ends as switched off (exit 0); the X server gone,
# both end with a message and exit 1, never an abort.
#
# usage: window_close_test.sh RUN_DIR WM_CLOSE
set -u
run_dir=$1
wm_close=$2
for tool in Xvfb xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "${0##*/}: $tool is missing (scripts/setup.sh installs it)"
        exit 77
    fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvan-close.XXXXXX")
server=""
program=""
cleanup() {
    for p in $program $server; do kill "$p" 2>/dev/null; done
    [ -f "$work/mouse.pid" ] && kill "$(cat "$work/mouse.pid")" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
    echo "${0##*/}: $case: $*"
    for log in "$work/out" "$work/err"; do
        echo "--- ${log##*/}"
        cat "$log"
    done
    failed=1
}

# A mouse that turns on the spot until it is ended, and would outlive its host: once its
# input closes it waits a minute.
mouse="sh -c 'echo \$\$ >$work/mouse.pid; exec python3 -u -c \"
import sys, time
while True:
    print(\\\"turnRight\\\")
    if not sys.stdin.readline():
        time.sleep(60)
        break
\"'"

start_server() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    server=$!
    tries=100
    while [ ! -s "$work/display" ] && [ "$tries" -gt 0 ]; do sleep 0.1; tries=$((tries - 1)); done
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}

# Starts the command in the run folder and waits for its window.
start() {
    rm -f "$work/mouse.pid"
    (cd "$run_dir" && exec "$@") >"$work/out" 2>"$work/err" &
    program=$!
    window=""
    tries=200
    while [ -z "$window" ] && [ "$tries" -gt 0 ]; do
        window=$(xdotool search --onlyvisible --name '^Quorvan$' 2>/dev/null | head -n 1)
        [ -n "$window" ] || sleep 0.1
        tries=$((tries - 1))
    done
    [ -n "$window" ] || fail "no window"
    sleep 1 # the run under way
}

# Waits for the program to end; sets status.
finish() {
    tries=100
    while kill -0 "$program" 2>/dev/null && [ "$tries" -gt 0 ]; do sleep 0.1; tries=$((tries - 1)); done
    if kill -0 "$program" 2>/dev/null; then
        fail "still running"
        kill "$program"
    fi
    wait "$program"
    status=$?
    program=""
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=""
}

mouse_ended() {
    [ -s "$work/mouse.pid" ] || { fail "the mouse never started"; return; }
    if kill -0 "$(cat "$work/mouse.pid")" 2>/dev/null; then fail "the mouse is still running"; fi
}

show="./quorvan-show --speed slow --mouse"
for case in "show, closed by the window manager" "show, destroyed"; do
    start_server
    eval start "$show" "\"\$mouse\"" MAZ/CLASSIC.MAZ
    case $case in
    *manager) "$wm_close" "$window" ;;
    *) xdotool windowclose "$window" ;;
    esac
    finish
    [ "$status" -eq 0 ] || fail "exit $status, not 0"
    grep -q '^CLASSIC\.MAZ  *stopped ' "$work/out" || fail "no row of the stopped run"
    mouse_ended
done

case="show, the X server gone"
start_server
eval start "$show" "\"\$mouse\"" MAZ/CLASSIC.MAZ
kill "$server"
finish
[ "$status" -eq 1 ] || fail "exit $status, not 1"
grep -q 'lost the connection to the display' "$work/err" || fail "no word of the display"

for case in "program, closed by the window manager" "program, destroyed" "program, the X server gone"; do
    start_server
    start ./quorvan
    case $case in
    *manager) "$wm_close" "$window" ;;
    *destroyed) xdotool windowclose "$window" ;;
    *) kill "$server" ;;
    esac
    finish
    case $case in
    *gone)
        [ "$status" -eq 1 ] || fail "exit $status, not 1"
        grep -q 'lost the connection to the display' "$work/err" || fail "no word of the display"
        ;;
    *) [ "$status" -eq 0 ] || fail "exit $status, not 0" ;;
    esac
done
[ "$failed" -eq 0 ] && echo "${0##*/}: every window end as it should"
exit "$failed"
