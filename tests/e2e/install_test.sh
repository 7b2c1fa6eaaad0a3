#!/bin/sh
# Installs Quorvan into a temporary prefix and starts the installed `quorvan` headless as
# a user with a fresh home: the user's folder is made and filled, MAZ/ is seeded once,
# mazes saved by the program land there, and the user's mazes survive a second install
# and start while the data files are brought up to date.
#
# usage: install_test.sh CMAKE BUILD_DIR
set -eu
cmake=$1
build=$(cd "$2" && pwd)

work=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/quorvan-install.XXXXXX")" && pwd -P)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home
mkdir "$home"

fail() {
    echo "install_test: $*"
    exit 1
}

install_into_prefix() {
    "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "cmake --install failed"; }
}

# Starts the installed launcher from another folder: $1 the XDG data home ("" for none),
# $2 the key script.
start() {
    (
        cd "$work"
        unset XDG_DATA_HOME
        [ -z "$1" ] || export XDG_DATA_HOME="$1"
        HOME=$home QUORVAN_HOST=headless QUORVAN_KEYS=$2 "$prefix/bin/quorvan"
    ) >"$work/start.out" 2>&1 || { cat "$work/start.out"; fail "quorvan ended with $?"; }
}

# Keys: past the title, Save Maze as $1 (when given), the Load Maze chooser opened on MAZ\
# with its first two pages of ten taken into $2 (one after the other), then Exit.
session_keys() {
    save=""
    [ -z "$1" ] || save="Enter 5 \"$1\" Enter"
    echo "Enter $save Enter 4 Down Down Enter cells:$2.1 Down Down Down Down Down Down Down Down" \
        "Down Down cells:$2.2 Esc Esc y x"
}

# The listing from the two pages in $1.1 and $1.2, into $1.
listing() {
    cat "$1.1" "$1.2" >"$1"
}

install_into_prefix

# Where everything goes.
for program in bin/quorvan bin/quorvan-sim bin/quorvan-maze bin/quorvan-show lib/quorvan/quorvan lib/quorvan/help; do
    [ -f "$prefix/$program" ] && [ -x "$prefix/$program" ] || fail "$program is not installed"
done
share=$prefix/share/quorvan
(cd "$build/run" && find . -path ./capture -prune -o -type f ! -perm -u+x -print) | sort >"$work/run.txt"
(cd "$share" && find . -type f -print) | sort >"$work/share.txt"
cmp -s "$work/run.txt" "$work/share.txt" ||
    fail "share/quorvan differs from the run folder's data files: $(diff "$work/run.txt" "$work/share.txt" | tr '\n' ' ')"
[ -z "$(find "$share" -type f -perm -u+x)" ] || fail "programs in share/quorvan"
samples=$(cd "$share/MAZ" && ls)
[ -n "$samples" ] || fail "no sample mazes installed"
entry=$prefix/share/applications/quorvan.desktop
grep -qx "Exec=\"$prefix/bin/quorvan\"" "$entry" && grep -qx "TryExec=$prefix/bin/quorvan" "$entry" || fail "the desktop entry does not start $prefix/bin/quorvan"
grep -qx "Icon=quorvan" "$entry" || fail "the desktop entry names no icon"
for size in 16 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x$size/apps/quorvan.png" ] || fail "no $size px icon"
done
# The companions run from anywhere, found on the search path.
sample=$share/MAZ/$(echo "$samples" | head -n 1)
(cd "$work" && PATH="$prefix/bin:$PATH" quorvan-maze check "$sample") >/dev/null ||
    fail "the installed quorvan-maze cannot check a sample maze"
(cd "$work" && PATH="$prefix/bin:$PATH" quorvan-sim "$sample") >"$work/sim.out" 2>&1 ||
    { cat "$work/sim.out"; fail "the installed quorvan-sim cannot run a sample maze"; }
# --show starts the window program beside quorvan-sim, with the installed pictures.
(cd "$work" && PATH="$prefix/bin:$PATH" QUORVAN_HOST=headless \
    QUORVAN_KEYS="wait:2000 screen:$work/show.png Esc" quorvan-sim --show "$sample") \
    >"$work/show.out" 2>&1 && [ -s "$work/show.png" ] ||
    { cat "$work/show.out"; fail "the installed quorvan-sim --show cannot show a sample maze"; }

# First start, without XDG_DATA_HOME: the folder under ~/.local/share.
start "" "$(session_keys SAVED "$work/first.txt")"
listing "$work/first.txt"
folder=$home/.local/share/quorvan
[ -d "$folder" ] || fail "no folder $folder"
[ "$(readlink "$folder/quorvan")" = "$prefix/lib/quorvan/quorvan" ] || fail "quorvan is not linked to the program"
[ "$(readlink "$folder/help")" = "$prefix/lib/quorvan/help" ] || fail "help is not linked to the viewer"
for path in "$share"/*; do
    name=${path##*/}
    [ "$name" = MAZ ] && continue
    [ "$(readlink "$folder/$name")" = "$path" ] || fail "$name is not linked to $path"
done
for maze in $samples; do
    [ -f "$folder/MAZ/$maze" ] && [ ! -L "$folder/MAZ/$maze" ] || fail "MAZ/$maze is no copy of its own"
    cmp -s "$folder/MAZ/$maze" "$share/MAZ/$maze" || fail "MAZ/$maze differs from the sample"
    grep -q "$maze" "$work/first.txt" || fail "the chooser does not list $maze"
done
[ "$(wc -c <"$folder/MAZ/SAVED.MAZ")" -eq 256 ] || fail "Save Maze did not write MAZ/SAVED.MAZ"
[ ! -e "$share/MAZ/SAVED.MAZ" ] || fail "Save Maze wrote into the installed files"

# The user's doings: a maze of their own, a sample changed and one deleted; an old data
# file gone from the installation, one link lost and one file replaced.
first=$(echo "$samples" | head -n 1)
last=$(echo "$samples" | tail -n 1)
printf 'my own maze' >"$folder/MAZ/MINE.MAZ"
printf 'changed by the user' >"$folder/MAZ/$first"
[ "$first" = "$last" ] || rm "$folder/MAZ/$last"
ln -s "$share/OLD.PIC" "$folder/OLD.PIC"
rm "$folder/ROMAN.FON"
rm "$folder/GOAL.MUS"
printf 'stale' >"$folder/GOAL.MUS"

# Second install over the first, and a start with XDG_DATA_HOME naming the same place.
install_into_prefix
start "$home/.local/share" "$(session_keys "" "$work/second.txt")"
listing "$work/second.txt"
[ "$(cat "$folder/MAZ/MINE.MAZ")" = "my own maze" ] || fail "the user's MINE.MAZ did not survive"
[ "$(cat "$folder/MAZ/$first")" = "changed by the user" ] || fail "the user's $first was overwritten"
[ "$first" = "$last" ] || [ ! -e "$folder/MAZ/$last" ] || fail "the deleted $last came back"
[ -f "$folder/MAZ/SAVED.MAZ" ] || fail "SAVED.MAZ did not survive"
grep -q "MINE.MAZ" "$work/second.txt" || fail "the chooser does not list MINE.MAZ"
[ ! -L "$folder/OLD.PIC" ] || fail "the link to a file no longer installed stayed"
for name in ROMAN.FON GOAL.MUS; do
    [ "$(readlink "$folder/$name")" = "$share/$name" ] || fail "$name was not linked again"
done

# Another XDG data home: a folder of its own, seeded afresh.
start "$work/xdg" "$(session_keys "" "$work/third.txt")"
for maze in $samples; do
    cmp -s "$work/xdg/quorvan/MAZ/$maze" "$share/MAZ/$maze" || fail "XDG_DATA_HOME: MAZ/$maze not seeded"
done
[ ! -e "$work/xdg/quorvan/MAZ/MINE.MAZ" ] || fail "XDG_DATA_HOME: another user's maze showed up"
echo "install_test: installed, started three times, the user's mazes kept"
