#!/bin/sh
# The installed launcher loses nothing the user made and runs nothing others planted: the
# user's hidden folders and links (MAZ above all, even one to a drive not there now) stay,
# a folder of another user or one others can write to is refused, and two first starts at
# once give one whole MAZ/.
#
# usage: launcher_test.sh CMAKE BUILD_DIR
set -eu
cmake=$1
build=$(cd "$2" && pwd)

work=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/quorvan-launcher.XXXXXX")" && pwd -P)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
share=$prefix/share/quorvan
failures=0

fail() {
    echo "launcher_test: $*"
    failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "launcher_test: cmake --install failed"; exit 1; }
samples=$(cd "$share/MAZ" && ls)

# Starts the launcher with the XDG data home $1 and a key past the title screen, so that
# the program checks its data files and ends at the menu bar (exit code 3), and prints the exit code; the output goes to $1.out, or
# to $1.out$2 when given. Further arguments are environment settings for the start.
launch() {
    home=$1
    out=$home.out${2:-}
    shift $(($# < 2 ? $# : 2))
    env "$@" XDG_DATA_HOME="$home" QUORVAN_HOST=headless QUORVAN_KEYS=Enter "$prefix/bin/quorvan" \
        >"$out" 2>&1 && code=0 || code=$?
    echo "$code"
}

# MAZ/ holds the samples as installed, nothing more.
seeded_whole() {
    [ "$(cd "$1" && ls -A)" = "$samples" ] || return 1
    for maze in $samples; do cmp -s "$1/$maze" "$share/MAZ/$maze" || return 1; done
}

# A hidden folder of the user's whose name starts like the launcher's seed folder.
home=$work/hidden
mkdir -p "$home/quorvan/.MAZ.backup"
printf 'kept' >"$home/quorvan/.MAZ.backup/OLD.MAZ"
[ "$(launch "$home")" = 3 ] || fail "hidden folder: the start failed: $(cat "$home.out")"
[ "$(cat "$home/quorvan/.MAZ.backup/OLD.MAZ" 2>/dev/null)" = kept ] ||
    fail "the user's .MAZ.backup was removed"
seeded_whole "$home/quorvan/MAZ" || fail "hidden folder: MAZ/ not seeded whole"
[ -z "$(cd "$home/quorvan" && ls -A | grep '^\.MAZ\.seed')" ] || fail "a seed folder was left"

# The user's links: MAZ to a drive not mounted now, another dangling one of theirs, and a
# MAZ that leads somewhere. The launcher's own dangling link into the installation goes.
home=$work/links
mkdir -p "$home/quorvan"
ln -s "$work/unmounted/MAZ" "$home/quorvan/MAZ"
ln -s "$work/unmounted/notes.txt" "$home/quorvan/notes.txt"
ln -s "$share/GONE.PIC" "$home/quorvan/GONE.PIC"
[ "$(launch "$home")" = 1 ] || fail "a dangling MAZ: the program did not stop at the missing MAZ"
[ "$(readlink "$home/quorvan/MAZ")" = "$work/unmounted/MAZ" ] || fail "the user's MAZ link was replaced"
grep -q "MAZ is a link to $work/unmounted/MAZ, which is not there now" "$home.out" ||
    fail "nothing said about the dangling MAZ: $(cat "$home.out")"
[ "$(readlink "$home/quorvan/notes.txt")" = "$work/unmounted/notes.txt" ] ||
    fail "the user's dangling notes.txt link was removed"
[ ! -L "$home/quorvan/GONE.PIC" ] || fail "the launcher's own dangling link stayed"
mkdir -p "$work/elsewhere/MAZ"
rm -rf "$home/quorvan/MAZ"
ln -s "$work/elsewhere/MAZ" "$home/quorvan/MAZ"
[ "$(launch "$home")" = 3 ] || fail "a MAZ link to a folder: the start failed: $(cat "$home.out")"
[ -z "$(ls -A "$work/elsewhere/MAZ")" ] || fail "samples were seeded through the user's MAZ link"
! grep -q "^quorvan:" "$home.out" ||
    fail "a working MAZ link was remarked on: $(cat "$home.out")"

# Folders others could plant a program in. Its group may write only when it is the user's
# private group.
refused() {
    home=$1
    what=$2
    [ "$(launch "$home")" = 1 ] || { fail "$what: the folder was not refused"; return; }
    grep -q "refusing to run from it" "$home.out" || fail "$what: no clear message: $(cat "$home.out")"
    [ ! -e "$home/quorvan/quorvan" ] && [ ! -L "$home/quorvan/quorvan" ] ||
        fail "$what: the launcher linked into the folder"
}
home=$work/others
mkdir -p "$home/quorvan"
chmod o+w "$home/quorvan"
refused "$home" "a folder others can write to"
if [ "$(id -u)" = 0 ]; then
    home=$work/owner
    mkdir -p "$home/quorvan"
    chown 65534 "$home/quorvan"
    refused "$home" "another user's folder"
    home=$work/group
    mkdir -p "$home/quorvan"
    chgrp 65534 "$home/quorvan"
    chmod g+w "$home/quorvan"
    refused "$home" "a folder another group can write to"
fi
if [ "$(id -gn)" = "$(id -un)" ] && [ -z "$(getent group "$(id -g)" | cut -d: -f4)" ]; then
    home=$work/umask
    mkdir -p "$home"
    (umask 002 && [ "$(launch "$home")" = 3 ]) ||
        fail "a folder made with umask 002 (the user's private group) was refused: $(cat "$home.out")"
fi

# Two first starts at once, the copying slowed down so that they overlap: one whole MAZ/.
mkdir "$work/slow"
printf '#!/bin/sh\nsleep 0.2\nexec "%s" "$@"\n' "$(command -v cp)" >"$work/slow/cp"
chmod +x "$work/slow/cp"
for round in 1 2 3; do
    home=$work/twice$round
    mkdir -p "$home"
    launch "$home" 1 PATH="$work/slow:$PATH" >"$home.code1" &
    first=$!
    launch "$home" 2 PATH="$work/slow:$PATH" >"$home.code2" &
    second=$!
    wait "$first" "$second" || :
    [ "$(cat "$home.code1") $(cat "$home.code2")" = "3 3" ] ||
        fail "two starts at once, round $round: a start failed: $(cat "$home.out1" "$home.out2")"
    seeded_whole "$home/quorvan/MAZ" ||
        fail "two starts at once, round $round: MAZ/ holds $(cd "$home/quorvan/MAZ" && ls -A | tr '\n' ' ')"
    [ -z "$(cd "$home/quorvan" && ls -A | grep '^\.MAZ')" ] ||
        fail "two starts at once, round $round: left $(cd "$home/quorvan" && ls -A | grep '^\.MAZ')"
done

[ "$failures" = 0 ] || exit 1
echo "launcher_test: the user's folders and links kept, unsafe folders refused, one seed"
