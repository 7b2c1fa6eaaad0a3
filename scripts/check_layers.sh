#!/bin/sh
# The include rules of the layers: each folder includes only the folders below it, the model
# (maze/, sim/, hosted/) nothing above it, the companions' library (tools/companion/) only the
# model and the DOS paths, no companion another's folder, POSIX headers only in base/,
# pc/host/ and the tests, SDL only in the SDL backend, pc/ nothing of pc/host/ but its
# interface, no backend (pc/host/NAME/) another one, and no tool or test reaches into pc/host/
# (the backends' own tests aside). Every source file of the tree is looked at; one in a folder
# without rules is a fault too. Prints every include that breaks a rule; exits 1 if there is
# one.
#
# usage: scripts/check_layers.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"

files=$(find . \( -path './build*' -o -path ./.git -o -name node_modules \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' \) -print |
    sed 's|^\./||' | sort)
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
    allow["tools/companion"] = "base pc maze sim hosted"
    # Each companion (tools/sim, tools/maze, tools/show, tools/help) and the makers.
    allow["tools/*"] = "base pc ui media maze sim hosted screens shell tools/companion"
    allow["web"] = "base pc ui media maze sim hosted screens shell"
    allow["tests/pc"] = "base pc pc/host ui media maze sim hosted screens shell tools/companion tests"
    allow["tests"] = "base pc ui media maze sim hosted screens shell tools/companion web tests fuzz"
    allow["fuzz"] = "base pc ui media maze sim hosted screens shell tools/companion tests fuzz"
    allow["bench"] = "base pc pc/host ui media maze sim hosted screens shell tools/companion"
    # Mice of ones own to start from: on the standard library and the protocol alone.
    allow["examples"] = ""
    # POSIX headers are for base/ and pc/host/, and for the tests, fuzzers and benchmarks,
    # which drive processes and terminals.
    posix_free["pc"] = posix_free["ui"] = posix_free["media"] = posix_free["maze"] = 1
    posix_free["sim"] = posix_free["hosted"] = posix_free["screens"] = posix_free["shell"] = 1
    posix_free["tools/*"] = posix_free["tools/companion"] = posix_free["web"] = 1
    posix_free["examples"] = 1
    posix = "^(unistd|fcntl|dirent|termios|signal|poll|spawn|pwd|grp|glob|fnmatch|sched|pty|" \
            "pthread|semaphore|dlfcn|netdb|sys/[a-z_]+|arpa/[a-z_]+|netinet/[a-z_]+)\\.h$"
    bad = 0
}
function folder_of(path) {
    if (path ~ /^pc\/host\//) return "pc/host"
    if (path ~ /^tests\/(pc|e2e)\//) return "tests/pc" # the backends own tests: pc/host allowed
    if (path ~ /^tools\/[^\/]+\//) { sub(/^tools\//, "", path); sub(/\/.*/, "", path); return "tools/" path }
    if (path ~ /\//) { sub(/\/.*/, "", path); return path }
    return ""
}
# The backend folder of a file in pc/host/ (sdl, child, web), or "" beside them.
function backend_of(path) {
    if (path !~ /^pc\/host\/[^\/]+\//) return ""
    sub(/^pc\/host\//, "", path); sub(/\/.*/, "", path); return path
}
# The rules a folder follows: the companions and makers share theirs.
function rules_of(folder) {
    if (folder ~ /^tools\// && folder != "tools/companion") return "tools/*"
    return folder
}
function allowed(from, to,    list, n, i) {
    n = split(allow[from], list, " ")
    for (i = 1; i <= n; ++i) if (list[i] == to) return 1
    return 0
}
function fault(where, what) { print where ": " what; bad = 1 }
$1 == "FILE" {
    known[$2] = 1
    folder = folder_of($2)
    if (!(rules_of(folder) in allow) && !(folder in unruled)) {
        unruled[folder] = 1
        fault($2, "no include rules for the folder " (folder == "" ? "at the top" : folder "/"))
    }
    next
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    number = rest; sub(/:.*/, "", number)
    text = substr(rest, length(number) + 2)
    from = folder_of(file)
    rules = rules_of(from)
    if (!(rules in allow)) next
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
        if (!allowed(rules, to)) fault(where, from "/ may not include " target)
    } else if (text ~ /</) {
        header = text; sub(/^[^<]*</, "", header); sub(/>.*$/, "", header)
        if ((rules in posix_free) && header ~ posix)
            fault(where, "POSIX header <" header "> outside base/, pc/host/ and the tests")
        if (header ~ /^SDL/ && file !~ /^(pc\/host\/sdl\/|tests\/pc\/sdl_|tests\/e2e\/|bench\/)/)
            fault(where, "SDL outside the SDL backend")
    }
}
END { exit bad }
'
