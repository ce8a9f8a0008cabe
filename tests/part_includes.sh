#!/usr/bin/env bash
# Checks the direction of the parts' dependencies in their sources: no part
# includes a header of a part above it, the core includes no toolkit, JSON,
# cairo, file or process header, and only the window includes FLTK.  The
# include paths of the parts' libraries already refuse a header of a part
# above; this catches what the system's include path would let through.
# Usage: tests/part_includes.sh SOURCE_DIR
set -uo pipefail
src=$1/src
status=0

headers_of() {
    (cd "$src/$1" && ls *.h 2>/dev/null)
}

# refuse PART PATTERN WHY: no source of PART includes a line matching PATTERN.
refuse() {
    local part=$1 pattern=$2 why=$3 hits
    hits=$(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)[>\"]" \
        "$src/$part"/*.cpp "$src/$part"/*.h 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "$part: $why:"
        echo "$hits"
        status=1
    fi
}

alternatives() {
    local list
    list=$(headers_of "$@" | sed 's/\./\\./g' | paste -sd'|')
    echo "${list:-no-header-at-all}"
}

window=$(alternatives window)
cli=$(alternatives cli)
report=$(alternatives report)
files=$(alternatives files)

refuse core "$window|$cli|$report|$files" "a header of a part above the core"
refuse core "FL/.*|cairo.*|nlohmann/.*|fstream|filesystem|unistd\.h|fcntl\.h|sys/.*|dlfcn\.h" \
    "the core is plain C++: no toolkit, JSON, cairo, files or processes"
refuse files "$window|$cli|$report" "a header of a part above files"
refuse report "$window|$cli" "a header of a part above the report"
refuse cli "$window" "a window header in the command line"
for part in files report cli; do
    refuse "$part" "FL/.*" "only the window includes FLTK"
done
[ "$status" -eq 0 ] && echo "every part includes only itself and the parts below it"
exit "$status"
