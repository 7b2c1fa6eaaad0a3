# Shared by the window test and the resource benchmark (sourced, POSIX sh): the program in
# a real window under Xvfb, in a private copy of the run folder, driven by xdotool and
# looked at with xwd and window_probe.
#
# The caller calls in_display "$@" first, then sets run_dir (the build's run folder) and
# probe (window_probe), both absolute, and calls open_session.

# Runs the calling script again under its own X server, unless it already is.
in_display() {
    if [ "${1:-}" = --in-display ]; then return 0; fi
    for tool in xvfb-run xauth xdotool xwd; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "${0##*/}: $tool is missing (scripts/setup.sh installs it)"
            exit 77
        fi
    done
    exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --in-display "$@"
}

# The steps, as headless key script tokens.
speed_fast="Right Enter 2 3"
load_maze="Enter 4 Down Down Enter Down Down Enter"
run_mouse="Right Enter 1 Down Down Enter Down Down Enter Enter"
exit_program="Esc y x"

# A work folder for the session, removed at the end unless something failed.
pid=""
window=""
open_session() {
    work=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/quorvan-window.XXXXXX")" && pwd -P)
    folder=$work/run
    trap finish EXIT
}
finish() {
    status=$?
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "${0##*/}: files kept in $work"; fi
}

fail() {
    echo "${0##*/}: $*"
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
make_private_folder() {
    mkdir -p "$folder/MAZ"
    for entry in "$run_dir"/*; do
        [ "${entry##*/}" = MAZ ] || ln -s "$entry" "$folder/${entry##*/}"
    done
    maze=$run_dir/MAZ/CLASSIC.MAZ
    [ -f "$maze" ] || maze=$(ls "$run_dir"/MAZ/*.MAZ | head -n 1)
    cp "$maze" "$folder/MAZ/"
}

# The headless run with the key script $1 (its screen: snapshots name files in $work).
headless_run() {
    (cd "$folder" && QUORVAN_HOST=headless QUORVAN_KEYS=$1 ./quorvan) >"$work/headless.out" 2>&1 ||
        fail "the headless run ended with $?"
}

# Starts the program on the sdl backend and waits for its window; sets pid, window and
# shown_ns (the clock when the window showed, in ns).
start_window_program() {
    (cd "$folder" && exec ./quorvan) >"$work/window.out" 2>"$work/window.err" &
    pid=$!
    tries=2000
    while [ -z "$window" ] && [ "$tries" -gt 0 ]; do
        window=$(xdotool search --onlyvisible --name '^Quorvan$' 2>/dev/null | head -n 1) || true
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
        [ -n "$window" ] || sleep 0.01
        tries=$((tries - 1))
    done
    shown_ns=$(date +%s%N)
    [ -n "$window" ] || fail "no window within 20 s"
}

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

# Sends key names (as in key scripts) to the window, a little apart as a typist would.
keys() {
    for key in "$@"; do
        case $key in
        Enter) key=Return ;;
        Esc) key=Escape ;;
        Space) key=space ;;
        esac
        xdotool key --window "$window" "$key"
        sleep 0.15
    done
}

# Waits up to 20 s for the program to end; sets exit_status.
wait_for_exit() {
    tries=80
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
        sleep 0.25
        tries=$((tries - 1))
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end after the credits"
    exit_status=0
    wait "$pid" || exit_status=$?
    pid=""
}
