#!/usr/bin/env bash
# Runs the program on the current X display, saves a picture of its window
# once it is up, and closes it (Ctrl+Q).  Usage: snapshot.sh PROGRAM PICTURE
set -euo pipefail
program=$1
picture=$2
"$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --name "^Ruvelko v1.0$" | head -n 1) ||
    { kill "$pid" 2>/dev/null; echo "error: the window did not appear" >&2; exit 1; }
sleep 1  # let the first frame be drawn
import -window "$window" "$picture"
xdotool mousemove --window "$window" 600 400 sleep 0.2 key ctrl+q
wait "$pid"
