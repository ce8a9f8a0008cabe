#!/usr/bin/env bash
# Runs a command on a virtual X server of its own: Xvfb picks a free display
# number itself (-displayfd), so any number of tests can run at once.  The
# server ends with the command; the command's exit status is returned.
# Within tests/x_pool.sh (RUVELKO_X_POOL set) the command instead takes a
# server of the pool that no other command holds, which saves starting one.
# It finds the server as a new one is: with the pointer in the middle of the
# screen, wherever the command before left it (on a bare server the keyboard
# focus follows the pointer, so the windows a test shows would otherwise get
# crossing and focus events that depend on which test ran there before).  The
# server is held by this script, not by the command: a process the command
# leaves behind cannot keep the server from the next one.
# Usage: tests/x_display.sh COMMAND [ARG...]
set -uo pipefail

# Listing a test program's tests (at build time) needs no display.
for arg in "$@"; do
    [ "$arg" = --gtest_list_tests ] && exec "$@"
done

if [ -n "${RUVELKO_X_POOL:-}" ]; then
    while :; do
        for display in "$RUVELKO_X_POOL"/*.display; do
            [ -f "$display" ] || continue
            exec {held}>"${display%.display}.lock"
            if flock -n "$held"; then
                DISPLAY=$(cat "$display")
                export DISPLAY
                if read -r width height < <(xdotool getdisplaygeometry 2>/dev/null); then
                    xdotool mousemove $((width / 2)) $((height / 2)) >/dev/null 2>&1
                fi
                "$@" {held}>&-
                exit $?
            fi
            exec {held}>&-
        done
        sleep 0.05
    done
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ruvelko-x.XXXXXX") || exit 1
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/server.log" &
server=$!
for _ in $(seq 1 500); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.02
done
number=$(tr -dc 0-9 <"$work/display")
if [ -z "$number" ]; then
    echo "x_display.sh: the virtual X server did not start" >&2
    cat "$work/server.log" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
