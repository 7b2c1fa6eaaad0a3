#!/bin/sh
# The include rules of the layers: each folder includes only the folders below it, the model
# (maze/, sim/, hosted/) nothing above it, POSIX headers only in base/ and pc/host/, SDL only in the
# SDL backend, pc/ nothing of pc/host/ but its interface, no backend (pc/host/NAME/) another one,
# and no tool or test reaches into pc/host/ (the backends' own tests aside).
# Prints every include that breaks a rule; exits 1 if there is one.
#
# usage: scripts/check_layers.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"

folders="base pc ui media maze sim hosted screens shell tools web tests fuzz bench"
files=$(find $folders \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
[ -n "$files" ] || { echo "check_layers: no sources under $(pwd)" >&2; exit 2; }

# shellcheck disable=SC2086
{
    printf 'FILE %s\n' $files
    grep -n -E '^[[:space:]]*#[[:space:]]*include' $files
} | awk '
# The folders each folder may include besides its own and the standard library.
BEGIN {
    allow["base"] = ""
    allow["pc/host"] = "base pc"
    allow["pc"] = "base pc/host"
    allow["ui"] = "base pc"
    allow["media"] = "base pc ui"
    allow["maze"] = "base"
    allow["sim"] = "base maze"
    allow["hosted"] = "base maze sim"
    allow["screens"] = "base pc ui media maze sim hosted"
    allow["shell"] = "base pc ui media maze sim hosted screens"
    allow["tools"] = "base pc ui media maze sim hosted screens shell"
    allow["web"] = "base pc ui media maze sim hosted screens shell"
    allow["tests/pc"] = "base pc pc/host ui media maze sim hosted screens shell tools tests"
    allow["tests"] = "base pc ui media maze sim hosted screens shell tools web tests fuzz"
    allow["fuzz"] = "base pc ui media maze sim hosted screens shell tools tests fuzz"
    allow["bench"] = "base pc pc/host ui media maze sim hosted screens shell tools"
    sysfolder["pc"] = sysfolder["ui"] = sysfolder["media"] = sysfolder["maze"] = 1
    sysfolder["sim"] = sysfolder["hosted"] = sysfolder["screens"] = sysfolder["shell"] = 1
    posix = "^(unistd|fcntl|dirent|termios|signal|poll|spawn|pwd|grp|glob|fnmatch|sys/[a-z_]+)\\.h$"
    bad = 0
}
function folder_of(path) {
    if (path ~ /^pc\/host\//) return "pc/host"
    if (path ~ /^tests\/(pc|e2e)\//) return "tests/pc" # the backends own tests: pc/host allowed
    if (path ~ /\//) { sub(/\/.*/, "", path); return path }
    return ""
}
# The backend folder of a file in pc/host/ (sdl, child, web), or "" beside them.
function backend_of(path) {
    if (path !~ /^pc\/host\/[^\/]+\//) return ""
    sub(/^pc\/host\//, "", path); sub(/\/.*/, "", path); return path
}
function allowed(from, to,    list, n, i) {
    n = split(allow[from], list, " ")
    for (i = 1; i <= n; ++i) if (list[i] == to) return 1
    return 0
}
function fault(where, what) { print where ": " what; bad = 1 }
$1 == "FILE" { known[$2] = 1; next }
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    number = rest; sub(/:.*/, "", number)
    text = substr(rest, length(number) + 2)
    from = folder_of(file)
    if (!(from in allow)) next
    where = file ":" number
    if (text ~ /"/) {
        target = text; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
        if (target !~ /\//) next                    # a header beside the file
        # Tests and fuzzers name their own helpers from tests/ (support/, screens/...).
        if ((from ~ /^tests/ || from == "fuzz") && !(target in known) && (("tests/" target) in known))
            to = "tests"
        else
            to = folder_of(target)
        if (from == "pc" && to == "pc/host" && target != "pc/host/backend.h")
            fault(where, "pc/ may include nothing of pc/host/ but pc/host/backend.h: " target)
        if (from == "pc/host" && to == "pc/host" && backend_of(target) != "" &&
            backend_of(target) != backend_of(file))
            fault(where, "a backend may include no other backend: " target)
        if (to == "" || to == from) next
        if (from == "tests/pc" && to == "tests") next
        if (!allowed(from, to)) fault(where, from "/ may not include " target)
    } else if (text ~ /</) {
        header = text; sub(/^[^<]*</, "", header); sub(/>.*$/, "", header)
        if ((from in sysfolder) && header ~ posix)
            fault(where, "POSIX header <" header "> outside base/ and pc/host/")
        if (header ~ /^SDL/ && file !~ /^(pc\/host\/sdl\/|tests\/pc\/sdl_|tests\/e2e\/|bench\/)/)
            fault(where, "SDL outside the SDL backend")
    }
}
END { exit bad }
'
