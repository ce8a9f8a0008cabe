#!/usr/bin/env bash
# Runs the action fuzzer built in BUILD_DIR for SECONDS on a virtual X server,
# starting from the seed corpus in fuzz/corpus.  New inputs and any crashing
# input go to a temporary directory, so the tree stays as it is; a crashing
# input is printed in hex and kept as BUILD_DIR/fuzz-crash for replaying with
# `BUILD_DIR/fuzz_actions BUILD_DIR/fuzz-crash` (under xvfb-run).
# Usage: fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"

status=0
ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/leak-suppressions.txt:print_suppressions=0 \
    xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/fuzz_actions" -max_total_time="$seconds" -max_len=1024 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" fuzz/corpus \
    >"$work/log" 2>&1 || status=$?

grep -E "^fuzz_actions:|^stat::number_of_executed_units|^stat::new_units_added" "$work/log" || true
if [ "$status" -ne 0 ]; then
    tail -n 80 "$work/log" >&2
    for crash in "$work"/artifacts/*; do
        [ -f "$crash" ] || continue
        echo "crashing input ($crash):" >&2
        od -An -tx1 -v "$crash" >&2
        cp "$crash" "$build/fuzz-crash"
    done
    echo "error: the action fuzzer failed (status $status)" >&2
    exit 1
fi
