#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmark)
# in build/ and starts Ruvelko.  Without a display it runs the program on a
# virtual X server, saves a picture of the window to build/ruvelko-window.png
# and closes it.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

build_program() {
    configure_and_build build -DRUVELKO_BUILD_TESTS=OFF -DRUVELKO_BUILD_BENCH=OFF
}

if [ -n "${DISPLAY:-}" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
    build_program
    exec build/ruvelko
fi

ensure_packages "${BUILD_PACKAGES[@]}" "${HEADLESS_PACKAGES[@]}"
build_program
echo "No display: starting Ruvelko on a virtual X server."
xvfb-run -a -s "-screen 0 1600x1000x24" scripts/snapshot.sh build/ruvelko build/ruvelko-window.png
echo "The window is saved in build/ruvelko-window.png"
