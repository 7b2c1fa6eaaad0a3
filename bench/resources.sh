#!/bin/sh
# Resource figures of the program in a real window (the SDL backend under Xvfb): the time
# from start to the first frame, CPU while idle at the menu bar and during the fast run
# (all threads of the process, from /proc/PID/stat, and the X server's, the Xvfb of the
# session), and peak memory (VmHWM).
#
# usage: bench/resources.sh [BUILD_DIR] [SECONDS]
#   BUILD_DIR  a configured and built tree with the tests (default: build)
#   SECONDS    length of each CPU measurement (default: 10)
# Needs xvfb-run, xauth, xdotool and xwd (scripts/setup.sh installs them).
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$source_dir/tests/e2e/window_session.sh"
in_display "$@"
build=$(cd "${2:-$source_dir/build}" && pwd)
span_s=${3:-10}
run_dir=$build/run
probe=$build/tests/e2e/window_probe
[ -x "$run_dir/quorvan" ] || fail "no program in $run_dir: build first"
[ -x "$probe" ] || fail "no $probe: build with the tests"
open_session

ticks_per_second=$(getconf CLK_TCK)

# User plus system time of process $1 so far, in clock ticks.
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# The X server of this session: the Xvfb serving $DISPLAY.
xserver_pid() {
    for dir in /proc/[0-9]*; do
        [ "$(cat "$dir/comm" 2>/dev/null)" = Xvfb ] || continue
        if tr '\0' '\n' <"$dir/cmdline" 2>/dev/null | grep -qxF "$DISPLAY"; then
            echo "${dir#/proc/}"
            return 0
        fi
    done
    return 1
}

# Percent of one core used by the program and by the X server over the next $span_s
# seconds, as "PROGRAM XSERVER".
cpu_percent() {
    before=$(cpu_ticks "$pid")
    x_before=$(cpu_ticks "$xpid")
    sleep "$span_s"
    after=$(cpu_ticks "$pid")
    x_after=$(cpu_ticks "$xpid")
    awk -v t="$((after - before))" -v x="$((x_after - x_before))" -v hz="$ticks_per_second" \
        -v s="$span_s" 'BEGIN { printf "%.2f %.2f", 100 * t / hz / s, 100 * x / hz / s }'
}

memory_kb() {
    awk -v key="$1:" '$1 == key { print $2 }' "/proc/$pid/status"
}

xpid=$(xserver_pid) || fail "no Xvfb found for DISPLAY $DISPLAY"
make_private_folder
headless_run "screen:$work/title.png Enter screen:$work/desktop.png $speed_fast $load_maze \
Enter $run_mouse wait:60000 screen:$work/fast_run.png Esc $exit_program"

started_ns=$(date +%s%N)
start_window_program
wait_for_screen 30 "$work/title.png"
title_ns=$(date +%s%N)
keys Enter
wait_for_screen 10 "$work/desktop.png"
sleep 2
idle_cpu=$(cpu_percent)
idle_rss=$(memory_kb VmRSS)

keys $speed_fast $load_maze Enter $run_mouse
wait_for_screen 90 "$work/fast_run.png" 440 40 200 440
fast_cpu=$(cpu_percent)
peak_kb=$(memory_kb VmHWM)
keys Esc $exit_program
wait_for_exit
[ "$exit_status" -eq 0 ] || fail "the program ended with $exit_status"

awk -v shown="$(((shown_ns - started_ns) / 1000000))" \
    -v title="$(((title_ns - started_ns) / 1000000))" -v idle="${idle_cpu% *}" \
    -v idle_x="${idle_cpu#* }" -v fast_x="${fast_cpu#* }" \
    -v fast="${fast_cpu% *}" -v rss="$idle_rss" -v peak="$peak_kb" -v s="$span_s" 'BEGIN {
    printf "start to the window (the start-up text)  %6.2f s\n", shown / 1000
    printf "start to finished title screen          %6.2f s  (within 0.25 s)\n", title / 1000
    printf "CPU idle at the menu bar, over %2d s      %6.2f %% of a core, X server %.2f %%\n", s, idle, idle_x
    printf "CPU in the fast run, over %2d s           %6.2f %% of a core, X server %.2f %%\n", s, fast, fast_x
    printf "  program and X server in the fast run    %6.2f %% of a core\n", fast + fast_x
    printf "memory at the menu bar (VmRSS)          %6.1f MiB\n", rss / 1024
    printf "peak memory (VmHWM)                     %6.1f MiB\n", peak / 1024
}'
