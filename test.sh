#!/usr/bin/env bash
# Installs what is missing (the build and test packages of scripts/common.sh),
# builds the program, its tests and its benchmark in build/ and runs the
# whole suite with ctest on every core (each test that needs X starts a
# virtual X server of its own); then runs the fuzzers and the whole suite
# once more under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

# What the tests need besides the build: scripts/common.sh lists it.
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure_and_build build -DRUVELKO_BUILD_TESTS=ON -DRUVELKO_BUILD_BENCH=ON
# Twice as many virtual X servers as cores, each test taking a free one.
(cd build && ../tests/x_pool.sh $((2 * $(nproc))) ctest -j"$(nproc)" --output-on-failure --timeout 300)

# The action fuzzer (clang++ with libFuzzer, sanitizers on) for a minute from
# the seed corpus in fuzz/corpus; what it adds to the corpus is not kept.
ensure_packages "${FUZZ_PACKAGES[@]}"
configure_and_build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DRUVELKO_FUZZ=ON \
    -DRUVELKO_BUILD_TESTS=OFF -DRUVELKO_BUILD_BENCH=OFF
fuzz/run.sh build-fuzz fuzz_actions fuzz/corpus 60 -max_len=1024
# The design file reader for half a minute, from good and broken files of
# both versions.
fuzz/run.sh build-fuzz fuzz_design_file fuzz/design-corpus 30 -max_len=16384 -dict=fuzz/design-file.dict
# The price list reader for half a minute, from good and bad lists.
fuzz/run.sh build-fuzz fuzz_price_list fuzz/price-corpus 30 -max_len=2048
# The measurement file reader for half a minute, from good and bad CSV files.
fuzz/run.sh build-fuzz fuzz_measurement_file fuzz/measurement-corpus 30 -max_len=4096

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# by g++ in build-sanitize.  Any finding stops the test that made it.  Leak
# checking stays on; only the caches that fontconfig and GLib never free are
# suppressed (tests/leak-suppressions.txt).
configure_and_build build-sanitize -DRUVELKO_SANITIZE=ON -DRUVELKO_BUILD_TESTS=ON \
    -DRUVELKO_BUILD_BENCH=OFF
(
    cd build-sanitize
    export ASAN_OPTIONS=detect_leaks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/../tests/leak-suppressions.txt:print_suppressions=0
    ../tests/x_pool.sh $((2 * $(nproc))) ctest -j"$(nproc)" --output-on-failure --timeout 600
)
