#!/bin/sh
# Checks that every tracked C and C++ source is as clang-format (.clang-format) writes it;
# lists the files that differ and fails if any does. --fix rewrites them in place.
set -eu
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = --fix ] && fix=1
format=$(command -v clang-format || command -v clang-format-14 || true)
[ -n "$format" ] || { echo "check_format: clang-format not found" >&2; exit 2; }
bad=0
for file in $(git ls-files '*.c' '*.cpp' '*.h'); do
    if ! "$format" --style=file "$file" | cmp -s - "$file"; then
        if [ $fix -eq 1 ]; then
            "$format" --style=file -i "$file"
        else
            echo "not formatted: $file" >&2
        fi
        bad=1
    fi
done
[ $fix -eq 1 ] || [ $bad -eq 0 ] || { echo "check_format: run scripts/check_format.sh --fix" >&2; exit 1; }
