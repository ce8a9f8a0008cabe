#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts Ruvelko.  Without a
# display it runs the program on a virtual X server, saves a picture of the
# window to build/ruvelko-window.png and closes it.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

if [ -n "${DISPLAY:-}" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
    mkdir -p build
    configure_and_build build
    exec build/ruvelko
fi

ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth xdotool imagemagick fonts-dejavu-core
mkdir -p build
configure_and_build build
echo "No display: starting Ruvelko on a virtual X server."
xvfb-run -a -s "-screen 0 1600x1000x24" scripts/snapshot.sh build/ruvelko build/ruvelko-window.png
echo "The window is saved in build/ruvelko-window.png"
