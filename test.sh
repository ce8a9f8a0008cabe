#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests in build/ and
# runs the whole suite with ctest on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

ensure_packages "${BUILD_PACKAGES[@]}" libgtest-dev xvfb xauth xdotool fonts-dejavu-core
mkdir -p build
configure_and_build build -DRUVELKO_BUILD_TESTS=ON
cd build
xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure --timeout 300
