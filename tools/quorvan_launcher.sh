#!/bin/sh
# quorvan: starts the program in the user's own folder.
#
# The program reads its data files, its help texts and the maze library MAZ/ from the
# current directory, so each user gets a folder of their own under the XDG data home:
# the installed data files and programs are linked into it afresh on every start (an
# upgrade reaches the user at once), and MAZ/ is filled with the sample mazes only when
# it does not exist yet. Nothing in MAZ/ is ever overwritten or removed here: those are
# the user's mazes.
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

# Links left over from an earlier version whose files are gone.
for entry in "$folder"/* "$folder"/.[!.]*; do
    if [ -L "$entry" ] && [ ! -e "$entry" ]; then rm -f "$entry"; fi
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

# The maze library: seeded once, as a whole, so that an interrupted first start is
# simply seeded again next time.
if [ ! -e "$folder/MAZ" ] && [ ! -L "$folder/MAZ" ]; then
    rm -rf "$folder"/.MAZ.*
    seed=$folder/.MAZ.$$
    mkdir "$seed" || fail "cannot write in $folder"
    for maze in "$data_dir"/MAZ/*; do
        if [ -f "$maze" ]; then
            cp "$maze" "$seed/"
            chmod u+w "$seed/${maze##*/}"
        fi
    done
    mv "$seed" "$folder/MAZ"
fi

cd "$folder"
exec ./quorvan
