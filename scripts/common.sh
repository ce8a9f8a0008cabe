# Shared by run.sh and test.sh: install missing Debian packages, configure
# and build in build/.  Source it; it defines functions only.

die() {
    echo "error: $*" >&2
    exit 1
}

# Installs the named packages that are not installed yet, through sudo when
# not root.  apt-get update runs once, only when something is missing.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || die "packages missing (${missing[*]}) and no sudo to install them"
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq >/dev/null ||
        die "apt-get update failed; cannot install ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null || die "could not install ${missing[*]}"
}

BUILD_PACKAGES=(build-essential cmake libfltk1.3-dev)

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    cmake -S . -B "$dir" "$@" >"$dir/configure.log" 2>&1 ||
        { cat "$dir/configure.log" >&2; die "cmake configure failed (see above)"; }
    cmake --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1 ||
        { grep -E "error|Error" "$dir/build.log" | head -n 40 >&2; die "build failed (full log: $dir/build.log)"; }
}
