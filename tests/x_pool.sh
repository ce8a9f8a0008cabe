#!/usr/bin/env bash
# Runs a command with a pool of virtual X servers: starts COUNT of them,
# names them to tests/x_display.sh through RUVELKO_X_POOL (each test then
# takes a free one for itself instead of starting its own), runs the
# command and stops the servers.  The command's exit status is returned.
# Usage: tests/x_pool.sh COUNT COMMAND [ARG...]
set -uo pipefail
count=$1
shift

pool=$(mktemp -d "${TMPDIR:-/tmp}/ruvelko-xpool.XXXXXX") || exit 1
servers=()
cleanup() {
    [ ${#servers[@]} -gt 0 ] && kill "${servers[@]}" 2>/dev/null && wait "${servers[@]}" 2>/dev/null
    rm -rf "$pool"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

for i in $(seq 1 "$count"); do
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$pool/$i.number" \
        2>"$pool/$i.log" &
    servers+=($!)
done
for i in $(seq 1 "$count"); do
    for _ in $(seq 1 500); do
        [ -s "$pool/$i.number" ] && break
        sleep 0.02
    done
    number=$(tr -dc 0-9 <"$pool/$i.number")
    if [ -z "$number" ]; then
        echo "x_pool.sh: virtual X server $i did not start" >&2
        cat "$pool/$i.log" >&2
        exit 1
    fi
    echo ":$number" >"$pool/$i.display"
done
RUVELKO_X_POOL=$pool "$@"
