#!/bin/sh
# A short bounded fuzz run: seeds a fresh working corpus in the build tree
# from a few art files (or every file of a folder named), then runs the
# fuzzer for a few seconds.
# Usage: run_fuzzer.sh FUZZER WORK_DIR SECONDS SEED_FILE_OR_FOLDER...
set -eu
fuzzer=$1
work=$2
seconds=$3
shift 3
rm -rf "$work"
mkdir -p "$work/corpus"
for seed in "$@"; do
    if [ -d "$seed" ]; then
        find "$seed" -maxdepth 1 -type f -exec cp {} "$work/corpus/" \;
    elif [ -f "$seed" ]; then
        cp "$seed" "$work/corpus/"
    fi
done
cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 corpus
