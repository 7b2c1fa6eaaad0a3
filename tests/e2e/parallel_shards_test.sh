#!/bin/sh
# The README's GNU parallel recipe on this machine alone: the contest mazes (binary and text,
# with files in no maze form among them, passed over) in four parts, two at a time, put
# together in order; the CSV and JSON outputs must be the whole run's, and the summary of the
# parts its summary.
#
# usage: parallel_shards_test.sh RUN_DIR MAZES_DIR
set -eu
run=$1
mazes=$2
sim=$run/quorvan-sim
command -v parallel >/dev/null 2>&1 || {
    echo "GNU parallel is missing: scripts/setup.sh installs it" >&2
    exit 1
}
if [ ! -d "$mazes" ] || [ ! -d "$mazes-text" ]; then
    echo "no contest mazes in $mazes: skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for form in csv json; do
    status=0
    "$sim" -j 1 --$form "$mazes" "$mazes-text" >"$work/whole.$form" 2>"$work/whole.$form.err" ||
        status=$?
    [ "$status" -eq 0 ] || { echo "whole run: exit $status, not 0" >&2; exit 1; }
    # -q: the command's words reach quorvan-sim as they are, spaces in paths included.
    seq 4 | parallel --will-cite -k -q --sshlogin 2/: \
        "$sim" -j 2 --$form --shard {}/4 "$mazes" "$mazes-text" \
        >"$work/parts.$form" 2>"$work/parts.$form.err" || true
    cmp "$work/whole.$form" "$work/parts.$form" || {
        echo "the parts' --$form put together differ from the whole run's" >&2
        exit 1
    }
done

sed -n '/^[0-9][0-9]* files*: /,$p' "$work/whole.csv.err" >"$work/whole.summary"
[ -s "$work/whole.summary" ] || { echo "no summary from the whole run" >&2; exit 1; }
status=0
"$sim" --summary "$work/parts.csv" >"$work/parts.summary" || status=$?
[ "$status" -eq 0 ] || { echo "--summary: exit $status, not 0 as the whole run" >&2; exit 1; }
cmp "$work/whole.summary" "$work/parts.summary" || {
    echo "the summary of the parts differs from the whole run's:" >&2
    diff "$work/whole.summary" "$work/parts.summary" >&2 || true
    exit 1
}
echo "4 parts through GNU parallel: CSV, JSON and summary as the whole run's"
