#!/usr/bin/env bash
# Runs the fuzz target TARGET built in BUILD_DIR for SECONDS on a virtual X
# server of its own (the action fuzzer drives the window; the readers' fuzzers
# need none but run there as well), starting from the seed corpus CORPUS.
# The options after them go to libFuzzer as they are (-max_len=..., -dict=...).
# Several may run at once: each server takes a free display number itself.
# New inputs and any crashing input go to a temporary directory, so the tree
# stays as it is; a crashing input is printed in hex and kept as
# BUILD_DIR/TARGET-crash for replaying with `BUILD_DIR/TARGET
# BUILD_DIR/TARGET-crash` (under tests/x_display.sh).
# Usage: fuzz/run.sh BUILD_DIR TARGET CORPUS SECONDS [LIBFUZZER_OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
target=$2
corpus=$3
seconds=$4
shift 4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"

status=0
ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/leak-suppressions.txt:print_suppressions=0 \
    tests/x_display.sh \
    "$build/$target" -max_total_time="$seconds" -print_final_stats=1 "$@" \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$corpus" \
    >"$work/log" 2>&1 || status=$?

grep -E "^$target:|^stat::number_of_executed_units|^stat::new_units_added" "$work/log" || true
if [ "$status" -ne 0 ]; then
    tail -n 80 "$work/log" >&2
    for crash in "$work"/artifacts/*; do
        [ -f "$crash" ] || continue
        echo "crashing input ($crash), its first 2000 bytes:" >&2
        head -c 2000 "$crash" | od -An -tx1z -v >&2
        cp "$crash" "$build/$target-crash"
    done
    echo "error: the fuzz target $target failed (status $status)" >&2
    exit 1
fi
