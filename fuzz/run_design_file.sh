#!/usr/bin/env bash
# Runs the design file fuzzer built in BUILD_DIR for SECONDS from the seed
# corpus in fuzz/design-corpus (good and broken files).  New inputs and any
# crashing input go to a temporary directory, so the tree stays as it is; a
# crashing input is kept as BUILD_DIR/fuzz-design-crash for replaying with
# `BUILD_DIR/fuzz_design_file BUILD_DIR/fuzz-design-crash`.  No display needed.
# Usage: fuzz/run_design_file.sh BUILD_DIR SECONDS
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
    "$build/fuzz_design_file" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    -dict=fuzz/design-file.dict \
    -artifact_prefix="$work/artifacts/" "$work/corpus" fuzz/design-corpus \
    >"$work/log" 2>&1 || status=$?

grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$work/log" || true
if [ "$status" -ne 0 ]; then
    tail -n 80 "$work/log" >&2
    for crash in "$work"/artifacts/*; do
        [ -f "$crash" ] || continue
        echo "crashing input ($crash):" >&2
        head -c 2000 "$crash" | od -An -c -v >&2
        cp "$crash" "$build/fuzz-design-crash"
    done
    echo "error: the design file fuzzer failed (status $status)" >&2
    exit 1
fi
