#!/bin/sh
# quorvan: starts the program in the user's own folder.
#
# The program reads its data files, its help texts and the maze library MAZ/ from the
# current directory, so each user gets a folder of their own under the XDG data home:
# the installed data files and programs are linked into it afresh on every start (an
# upgrade reaches the user at once), and MAZ/ is filled with the sample mazes only when
# it does not exist yet. Nothing in MAZ/ is ever overwritten or removed here: those are
# the user's mazes. Only what this launcher makes is ever removed: its own links, by the
# names it links, and its own seed folder.
set -eu

program=quorvan
self=$(readlink -f "$0" 2>/dev/null) || self=$0
prefix=$(cd "$(dirname "$self")/.." && pwd)
program_dir=$prefix/@QUORVAN_PROGRAM_DIR@
data_dir=$prefix/@QUORVAN_DATA_DIR@

fail() {
    printf '%s: %s\n' "$program" "$1" >&2
    exit 1
}

note() {
    printf '%s: %s\n' "$program" "$1" >&2
}

[ -x "$program_dir/quorvan" ] || fail "the program is missing in $program_dir"
[ -d "$data_dir" ] || fail "the data files are missing in $data_dir"

# A relative XDG_DATA_HOME is to be ignored.
case ${XDG_DATA_HOME:-} in
/*) data_home=$XDG_DATA_HOME ;;
*)
    [ -n "${HOME:-}" ] || fail "HOME is not set"
    data_home=$HOME/.local/share
    ;;
esac
folder=$data_home/quorvan
mkdir -p "$folder" || fail "cannot make the folder $folder"

# The folder holds the programs that run: it must be the user's alone. A group may write
# to it only when the group is the user's own private group (user and group of one name,
# nobody else in it), as the usual umask 002 of such systems makes it.
private_group() {
    [ "$(id -gn)" = "$(id -un)" ] && [ -z "$(getent group "$(id -g)" | cut -d: -f4)" ]
}
[ -d "$folder" ] || fail "$folder is not a folder"
[ -O "$folder" ] || fail "$folder belongs to another user: refusing to run from it"
[ -z "$(find -H "$folder" -prune -perm -0002)" ] ||
    fail "others can write to $folder: refusing to run from it (chmod o-w fixes it)"
if [ -n "$(find -H "$folder" -prune -perm -0020)" ]; then
    { [ -G "$folder" ] && private_group; } ||
        fail "its group can write to $folder: refusing to run from it (chmod g-w fixes it)"
fi

# Links of this launcher (they point into the installation) whose files are gone, as an
# upgrade leaves them. Any other link is the user's; MAZ above all.
for entry in "$folder"/* "$folder"/.[!.]*; do
    [ -L "$entry" ] && [ ! -e "$entry" ] || continue
    [ "${entry##*/}" = MAZ ] && continue
    case $(readlink "$entry") in
    "$data_dir"/* | "$program_dir"/*) rm -f "$entry" ;;
    esac
done

# The data files, then the program itself (the data-file check looks for it) and the
# help viewer it starts.
for path in "$data_dir"/*; do
    name=${path##*/}
    [ "$name" = MAZ ] && continue
    ln -sfn "$path" "$folder/$name"
done
ln -sfn "$program_dir/quorvan" "$folder/quorvan"
if [ -e "$program_dir/help" ]; then ln -sfn "$program_dir/help" "$folder/help"; fi

# The maze library: seeded as a whole in a folder of this start's own, then renamed to
# MAZ only if nothing has that name by then (the rename never replaces anything), so two
# first starts at once give one whole MAZ/, and an interrupted first start is simply
# seeded again next time.
if [ -L "$folder/MAZ" ]; then
    [ -e "$folder/MAZ" ] ||
        note "MAZ is a link to $(readlink "$folder/MAZ"), which is not there now: left as it is"
elif [ ! -e "$folder/MAZ" ]; then
    seed=$(mktemp -d "$folder/.MAZ.seed.XXXXXXXX") || fail "cannot write in $folder"
    trap 'rm -rf "$seed"' EXIT
    trap 'exit 1' HUP INT TERM
    chmod "$(umask -S)" "$seed"
    for maze in "$data_dir"/MAZ/*; do
        if [ -f "$maze" ]; then
            cp "$maze" "$seed/"
            chmod u+w "$seed/${maze##*/}"
        fi
    done
    mv -n -T "$seed" "$folder/MAZ" 2>/dev/null || :
    rm -rf "$seed"
    trap - EXIT HUP INT TERM
    [ -d "$folder/MAZ" ] || fail "cannot make the folder $folder/MAZ"
fi

cd "$folder"
exec ./quorvan
