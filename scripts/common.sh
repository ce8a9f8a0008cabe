# Shared by run.sh, test.sh and bench.sh: the package lists, installing the
# missing ones, configuring and building.  Source it; it defines functions
# and the lists only.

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

# The Debian packages, each list named once.  The program alone: compiler,
# CMake, FLTK (whose CMake files need FLTK's fluid), the JSON library of the
# design files, and cairo, which draws the PDF report and is found through
# pkg-config.
BUILD_PACKAGES=(build-essential cmake libfltk1.3-dev fluid nlohmann-json3-dev libcairo2-dev
                pkg-config)
# The program's window without a display: a virtual X server, xdotool to wait
# for the window and close it, ImageMagick to take its picture, a font.
HEADLESS_PACKAGES=(xvfb xauth xdotool imagemagick fonts-dejavu-core)
# The test suite on top of the build: GoogleTest; the virtual X server with
# xdotool for real key and mouse events; poppler-utils and shared-mime-info
# for the tests of the PDF report and the design files; desktop-file-utils,
# libxml2-utils and dpkg-dev for the install and package tests; Google
# Benchmark, built with the tests so that it keeps compiling.
TEST_PACKAGES=(libgtest-dev xvfb xauth xdotool fonts-dejavu-core poppler-utils shared-mime-info
               desktop-file-utils libxml2-utils dpkg-dev libbenchmark-dev)
# The checking build: clang with libFuzzer and the sanitizers' runtime, lld.
FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm lld)
# The benchmark on a virtual X server.
BENCH_PACKAGES=(libbenchmark-dev xvfb xauth fonts-dejavu-core)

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
