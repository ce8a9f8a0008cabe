#!/usr/bin/env bash
# Installs what is missing (the build and test packages of scripts/common.sh)
# and checks everything in two builds:
#  - build-gcc: the program and its benchmark by the default compiler (g++),
#    as ./run.sh builds the program, with its warnings;
#  - build-check: one clang++ build with AddressSanitizer and
#    UndefinedBehaviorSanitizer of the program, the whole test suite and the
#    fuzzers.  The suite runs once there with ctest on every core (each test
#    that needs X takes a virtual X server of a pool), then the fuzzers run
#    from their seed corpora.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

configure_and_build build-gcc -DRUVELKO_BUILD_TESTS=OFF -DRUVELKO_BUILD_BENCH=ON

# The program's code optimised (-O1) for the suite's run time, the test
# programs not (-O0), as their build costs more than their run; line tables
# are all the sanitizers' reports need.  GoogleTest's and FLTK's headers are
# compiled once for all test programs, and lld links them.
configure_and_build build-check -DCMAKE_CXX_COMPILER=clang++ -DRUVELKO_FUZZ=ON \
    -DRUVELKO_BUILD_TESTS=ON -DRUVELKO_BUILD_BENCH=OFF -DRUVELKO_PCH=ON \
    -DRUVELKO_TEST_OPTIONS=-O0 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
    -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld

# Any sanitizer finding stops the test that made it.  Leak checking stays on;
# only the caches that fontconfig and GLib never free are suppressed
# (tests/leak-suppressions.txt).  Twice as many virtual X servers as cores.
(
    cd build-check
    export ASAN_OPTIONS=detect_leaks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/../tests/leak-suppressions.txt:print_suppressions=0
    ../tests/x_pool.sh $((2 * $(nproc))) ctest -j"$(nproc)" --output-on-failure --timeout 600
)

# The fuzzers, two at a time (each is one process): the action fuzzer for a
# minute beside the three readers for half a minute each, from good and
# broken files.  What they add to the corpora is not kept.  Should a reader's
# fuzzer fail first, the action fuzzer still ends within its minute.
fuzz/run.sh build-check fuzz_actions fuzz/corpus 60 -max_len=1024 &
actions=$!
fuzz/run.sh build-check fuzz_design_file fuzz/design-corpus 30 -max_len=16384 \
    -dict=fuzz/design-file.dict
fuzz/run.sh build-check fuzz_price_list fuzz/price-corpus 30 -max_len=2048
wait "$actions"
fuzz/run.sh build-check fuzz_measurement_file fuzz/measurement-corpus 30 -max_len=4096
