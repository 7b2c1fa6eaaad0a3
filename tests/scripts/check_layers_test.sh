#!/bin/sh
# The layering check on a small tree of its own: what each rule allows passes, and each
# include planted against a rule, and a folder without rules, is named.
#
# usage: check_layers_test.sh SOURCE_DIR
set -eu
check=$1/scripts/check_layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() { # FILE LINE...
    mkdir -p "$tree/$(dirname "$1")"
    file=$1
    shift
    printf '%s\n' "$@" >"$tree/$file"
}

put base/a.cpp '#include <unistd.h>'
put pc/host/b.cpp '#include <sys/ioctl.h>' '#include "pc/video.h"'
put sim/c.cpp '#include "maze/maze.h"'
put tools/companion/d.cpp '#include "hosted/mouse_host.h"' '#include "pc/dos.h"'
put tools/sim/e.cpp '#include "tools/companion/options.h"' '#include "screens/own_show.h"'
put tests/f.cpp '#include <sys/wait.h>' '#include "tools/companion/options.h"'
sh "$check" "$tree" || { echo "a tree within the rules was refused" >&2; exit 1; }

put sim/g.cpp '#include "screens/run_phases.h"'
put tools/companion/h.cpp '#include "screens/current_maze.h"' '#include <sched.h>'
put tools/maze/i.cpp '#include "tools/show/window.h"' '#include <fcntl.h>'
put tools/show/j.cpp '#include "pc/host/backend.h"'
put tests/k.cpp '#include "tools/maze/maze_generate.h"'
put extra/l.cpp '#include "maze/maze.h"'
status=0
sh "$check" "$tree" >"$tree/found" || status=$?
[ "$status" -eq 1 ] || { echo "planted includes: exit $status, not 1" >&2; exit 1; }
cat >"$tree/wanted" <<'END'
extra/l.cpp: no include rules for the folder extra/
sim/g.cpp:1: sim/ may not include screens/run_phases.h
tests/k.cpp:1: tests/ may not include tools/maze/maze_generate.h
tools/companion/h.cpp:1: tools/companion/ may not include screens/current_maze.h
tools/companion/h.cpp:2: POSIX header <sched.h> outside base/, pc/host/ and the tests
tools/maze/i.cpp:1: tools/maze/ may not include tools/show/window.h
tools/maze/i.cpp:2: POSIX header <fcntl.h> outside base/, pc/host/ and the tests
tools/show/j.cpp:1: tools/show/ may not include pc/host/backend.h
END
diff "$tree/wanted" "$tree/found" || { echo "the check named other faults" >&2; exit 1; }
echo "every planted include refused"
