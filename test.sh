#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests in build/ and
# runs the whole suite with ctest on a virtual X server; then runs the action
# fuzzer for a minute and the whole suite once more under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev xvfb xauth xdotool fonts-dejavu-core
# The benchmark is built with the program; the install and package tests
# validate the desktop entry and icon and make and read the Debian package.
ensure_packages libbenchmark-dev desktop-file-utils libxml2-utils dpkg-dev
mkdir -p build
configure_and_build build -DRUVELKO_BUILD_TESTS=ON
cd build
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" ctest --output-on-failure --timeout 300
cd ..

# The action fuzzer (clang++ with libFuzzer, sanitizers on) for a minute from
# the seed corpus in fuzz/corpus; what it adds to the corpus is not kept.
ensure_packages clang libclang-rt-14-dev llvm
configure_and_build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DRUVELKO_FUZZ=ON \
    -DRUVELKO_BUILD_TESTS=OFF -DRUVELKO_BUILD_BENCH=OFF
fuzz/run.sh build-fuzz 60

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
    xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" ctest --output-on-failure --timeout 600
)
