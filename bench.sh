#!/usr/bin/env bash
# Installs what is missing, builds Ruvelko and its benchmark in build-bench/
# and runs the benchmark on a virtual X server, printing its table, then the
# sectioning methods' accuracy table.  Extra
# arguments go to the benchmark, e.g. ./bench.sh --benchmark_filter=StartUp
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
configure_and_build build-bench -DRUVELKO_BUILD_TESTS=OFF -DRUVELKO_BUILD_BENCH=ON
[ -x build-bench/bench/ruvelko_bench ] || die "the benchmark was not built (see build-bench/configure.log)"
xvfb-run -a -s "-screen 0 1600x1000x24" \
    build-bench/bench/ruvelko_bench --benchmark_counters_tabular=true "$@"
# The sectioning methods' accuracy on series of known sections.
build-bench/bench/ruvelko_sectioning_accuracy
