#!/bin/sh
# The starter mice of examples/mice as a user builds and runs them: the C and C++ ones built
# with the compilers (all warnings as errors), all six run by quorvan-sim --mouse over a few
# contest mazes. The flood fills must reach the goal on every maze; each wall follower must
# end by itself, reach the goal where a left-hand wall leads there and give up on a loop
# where none does; and the three languages of each mouse must give the same rows.
#
# usage: starter_mice_test.sh RUN_DIR MAZES_DIR EXAMPLES_DIR CC CXX PYTHON3
set -eu
run=$1
mazes=$2
examples=$3
cc=$4
cxx=$5
python=$6
if [ ! -d "$mazes" ]; then
    echo "no contest mazes in $mazes: skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for mouse in wall_follower flood_fill; do
    "$cc" -std=c99 -pedantic -Wall -Wextra -Werror -O2 -o "$work/$mouse" "$examples/$mouse.c"
    "$cxx" -std=c++17 -Wall -Wextra -Werror -O2 -o "$work/${mouse}_cpp" "$examples/$mouse.cpp"
done

# A left-hand wall leads to the goal in AJ2008EP.MAZ and KYUSHU17.MAZ, not in the others.
set -- "$mazes/AAMC2015.MAZ" "$mazes/AJ2008EP.MAZ" "$mazes/AJ1985P.MAZ" "$mazes/KYUSHU17.MAZ"
for mouse in wall_follower flood_fill; do
    for command in "./$mouse" "./${mouse}_cpp" "$python '$examples/$mouse.py'"; do
        status=0
        "$run/quorvan-sim" --mouse "$command" --mouse-dir "$work" --max-motions 5000 --json "$@" \
            >>"$work/$mouse.jsonl" 2>"$work/err.txt" || status=$?
        [ "$status" -eq 0 ] || {
            echo "$command: quorvan-sim exit $status" >&2
            cat "$work/err.txt" >&2
            exit 1
        }
    done
done

"$python" - "$work" <<'PYTHON'
import json, sys

work = sys.argv[1]
failed = False
def check(ok, what):
    global failed
    if not ok:
        print(what, file=sys.stderr)
        failed = True

for mouse in ("wall_follower", "flood_fill"):
    runs = [json.loads(line) for line in open("%s/%s.jsonl" % (work, mouse))]
    check(len(runs) == 12, "%s: %d rows, not 3 languages x 4 mazes" % (mouse, len(runs)))
    for run in runs:
        name = "%s on %s" % (run["mouse"], run["maze"])
        check(run["end"] == "exit 0", "%s: ended with %s" % (name, run["end"]))
        reached = run["goal_reached_at_motion"] is not None
        if mouse == "flood_fill":
            check(reached, "%s: did not reach the goal" % name)
        else:
            check(reached == (run["maze"] in ("AJ2008EP.MAZ", "KYUSHU17.MAZ")),
                  "%s: the goal %s" % (name, "reached" if reached else "not reached"))
    rows = [dict(run, mouse=None) for run in runs]
    for i in range(4, len(rows)):
        check(rows[i] == rows[i % 4],
              "%s on %s: not the same row as %s" % (runs[i]["mouse"], runs[i]["maze"],
                                                    runs[i % 4]["mouse"]))
sys.exit(1 if failed else 0)
PYTHON
echo "starter mice: built, run over 4 contest mazes, the same in C, C++ and Python"
