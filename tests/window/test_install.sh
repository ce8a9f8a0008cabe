#!/usr/bin/env bash
# What Ruvelko ships, checked from outside with the system's own tools:
#   tree     `cmake --install` into an empty prefix: the program, its desktop
#            entry, its icon, the design file's MIME type and the PDF writer's
#            module, and nothing else;
#   package  the Debian package CPack makes: its name, control fields,
#            library dependencies and files.
# Usage: test_install.sh tree|package BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail

mode=${1:?mode: tree or package}
build=${2:?build directory}
source=${3:?source directory}
version=${4:?package version}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files Ruvelko installs, relative to the prefix.
binary=bin/ruvelko
entry=share/applications/ruvelko.desktop
icon=share/icons/hicolor/scalable/apps/ruvelko.svg
mime=share/mime/packages/ruvelko.xml
module=lib/ruvelko/ruvelko_pdf.so  # the PDF report's writer, loaded when a report is made

# The value of KEY in the [Desktop Entry] group of FILE.
entry_value() {
    awk -F= -v key="$2" '
        /^\[/ { group = $0 }
        group == "[Desktop Entry]" && $1 == key { sub(/^[^=]*=/, ""); print; exit }
    ' "$1"
}

# Checks a tree laid out under PREFIX: exactly the five files, each sound.
check_tree() {
    local prefix=$1 what=$2

    local expected actual
    expected=$(printf '%s\n' "$binary" "$entry" "$icon" "$mime" "$module" | sort)
    actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
    [ "$actual" = "$expected" ] ||
        fail "$what: files are not exactly the program, entry, icon, MIME type and module:"$'\n'"$actual"

    # The program and the module: ELF files whose libraries all resolve.
    local elf
    for elf in "$binary" "$module"; do
        if [ -f "$prefix/$elf" ] && [ "$(head -c 4 "$prefix/$elf" | od -An -c | tr -d ' ')" = '177ELF' ]; then
            ldd "$prefix/$elf" | grep -q 'not found' &&
                fail "$what: a library of $elf is not found: $(ldd "$prefix/$elf" | grep 'not found')"
        else
            fail "$what: $elf is not an ELF file"
        fi
    done
    [ -x "$prefix/$binary" ] || fail "$what: $binary is not executable"

    # The desktop entry: valid by the desktop's own rules, launching the
    # installed program with the installed icon.
    if [ -f "$prefix/$entry" ]; then
        local report
        if ! report=$(desktop-file-validate "$prefix/$entry" 2>&1); then
            fail "$what: desktop-file-validate rejects $entry: $report"
        elif [ -n "$report" ]; then
            fail "$what: desktop-file-validate warns about $entry: $report"
        fi
        cmp -s "$prefix/$entry" "$source/data/ruvelko.desktop" ||
            fail "$what: $entry differs from data/ruvelko.desktop"

        [ "$(entry_value "$prefix/$entry" Type)" = Application ] || fail "$what: Type is not Application"
        [ "$(entry_value "$prefix/$entry" Name)" = Ruvelko ] || fail "$what: Name is not Ruvelko"
        [ "$(entry_value "$prefix/$entry" Terminal)" = false ] || fail "$what: Terminal is not false"
        [ -n "$(entry_value "$prefix/$entry" Comment)" ] || fail "$what: no Comment"
        case ";$(entry_value "$prefix/$entry" Categories)" in
            *";Engineering;"*) ;;
            *) fail "$what: Categories do not include Engineering" ;;
        esac
        local exec_line
        exec_line=$(entry_value "$prefix/$entry" Exec)
        [ "$exec_line" = "$(basename "$binary") %f" ] ||
            fail "$what: Exec is '$exec_line', not the installed $(basename "$binary") opening one file (%f)"
        [ "$(entry_value "$prefix/$entry" Icon)" = "$(basename "$icon" .svg)" ] ||
            fail "$what: Icon does not name the installed icon $(basename "$icon" .svg)"
    else
        fail "$what: no $entry"
    fi

    # The design file's type: valid for shared-mime-info's own database tool,
    # which maps *.ruvelko to it, and the type the desktop entry opens.
    if [ -f "$prefix/$mime" ]; then
        cmp -s "$prefix/$mime" "$source/data/ruvelko-mime.xml" || fail "$what: $mime differs from data/ruvelko-mime.xml"
        xmllint --noout "$prefix/$mime" 2>/dev/null || fail "$what: $mime is not well-formed XML"
        [ "$(xmllint --xpath 'namespace-uri(/*)' "$prefix/$mime" 2>/dev/null)" = \
            http://www.freedesktop.org/standards/shared-mime-info ] ||
            fail "$what: $mime is not in the shared-mime-info namespace"
        local type
        type=$(xmllint --xpath 'string(/*/*[local-name()="mime-type"]/@type)' "$prefix/$mime" 2>/dev/null)
        [ "$(entry_value "$prefix/$entry" MimeType)" = "$type;" ] ||
            fail "$what: the entry's MimeType is not '$type;' of $mime"
        local database="$work/mime-$(basename "$prefix")" report
        mkdir -p "$database/packages" && cp "$prefix/$mime" "$database/packages/"
        report=$(update-mime-database "$database" 2>&1 | grep -Ei 'error|warning')
        [ -z "$report" ] || fail "$what: update-mime-database rejects $mime: $report"
        grep -qx "[0-9]*:$type:\*\.ruvelko" "$database/globs2" 2>/dev/null ||
            fail "$what: the MIME database does not map *.ruvelko to $type"
    else
        fail "$what: no $mime"
    fi

    # The icon: a well-formed SVG document with a square drawing area.
    if [ -f "$prefix/$icon" ]; then
        xmllint --noout "$prefix/$icon" 2>/dev/null || fail "$what: $icon is not well-formed XML"
        [ "$(xmllint --xpath 'name(/*)' "$prefix/$icon" 2>/dev/null)" = svg ] ||
            fail "$what: the root element of $icon is not svg"
        [ "$(xmllint --xpath 'namespace-uri(/*)' "$prefix/$icon" 2>/dev/null)" = http://www.w3.org/2000/svg ] ||
            fail "$what: $icon is not in the SVG namespace"
        local viewbox
        viewbox=$(xmllint --xpath 'string(/*/@viewBox)' "$prefix/$icon" 2>/dev/null)
        read -r _ _ vw vh <<<"$viewbox"
        if [ -z "${vw:-}" ] || [ "$vw" != "${vh:-}" ]; then
            fail "$what: $icon has no square viewBox ('$viewbox')"
        fi
        cmp -s "$prefix/$icon" "$source/data/ruvelko.svg" || fail "$what: $icon differs from data/ruvelko.svg"
    else
        fail "$what: no $icon"
    fi
}

case $mode in
tree)
    if cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
        check_tree "$work/prefix" "install tree"
    else
        cat "$work/install.log" >&2
        fail "cmake --install failed"
    fi
    ;;
package)
    arch=$(dpkg --print-architecture)
    if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        fail "cpack failed"
    fi
    deb="$work/out/ruvelko_${version}_${arch}.deb"
    made=$(cd "$work/out" 2>/dev/null && ls -- *.deb 2>/dev/null)
    if [ ! -f "$deb" ]; then
        fail "no $(basename "$deb"); cpack made: ${made:-nothing}"
    else
        [ "$made" = "$(basename "$deb")" ] || fail "more than one package made: $made"

        field() { dpkg-deb -f "$deb" "$1"; }
        [ "$(field Package)" = ruvelko ] || fail "Package is '$(field Package)'"
        [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
        [ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
        [[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
            fail "Maintainer is not 'Name <address>': '$(field Maintainer)'"
        [ -n "$(field Section)" ] || fail "no Section"
        # The first line of Description is the summary; a long description follows.
        description=$(field Description)
        if [ -z "$(head -n 1 <<<"$description")" ] || [ "$(wc -l <<<"$description")" -le 1 ]; then
            fail "Description lacks a summary or a long description"
        fi

        # Dependencies as dpkg-shlibdeps read them from the program: the
        # toolkit's run-time library, no development package.
        depends=$(field Depends)
        names=$(tr ',|' '\n' <<<"$depends" | awk '{ print $1 }')
        grep -qx 'libfltk1\.3' <<<"$names" || fail "Depends does not name libfltk1.3: '$depends'"
        grep -q -- '-dev$' <<<"$names" && fail "Depends names a development package: '$depends'"

        dpkg-deb -x "$deb" "$work/unpacked" || fail "dpkg-deb -x failed"
        check_tree "$work/unpacked/usr" "package"
        others=$(cd "$work/unpacked" && find . ! -path './usr' ! -path './usr/*' ! -path .)
        [ -z "$others" ] || fail "package installs outside /usr: $others"
    fi
    ;;
*)
    fail "unknown mode '$mode'"
    ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed ($mode)"
