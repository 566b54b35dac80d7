# Shared by run.sh and test.sh: install what a fresh Debian 12 machine lacks, then configure and build.
# Sourced, not run.

PACKAGES="cmake g++ make pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libxkbcommon-dev \
fonts-liberation2 fonts-dejavu-core nlohmann-json3-dev libgtest-dev googletest libbenchmark-dev \
poppler-utils xvfb xauth x11-apps xdotool imagemagick ccache clang-14 libclang-rt-14-dev \
libreoffice-writer-nogui cups printer-driver-cups-pdf \
grammalecte-cli python3-grammalecte"

num_missing_packages() {
    local missing="" p
    for p in $PACKAGES; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing="$missing $p"
        fi
    done
    echo "$missing"
}

num_install_packages() {
    local missing
    missing=$(num_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Paquets manquants / missing packages:$missing"
        echo "Installez-les avec / install them with:"
        echo "  sudo apt-get install -y --no-install-recommends$missing"
        exit 1
    fi
    echo "Installation des paquets :$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
}

# num_build <build-dir> [extra cmake args...]
num_build() {
    local dir="$1"
    shift
    # Compiler-cache hits whatever folder the tree was cloned into.
    export CCACHE_BASEDIR="$NUM_ROOT" CCACHE_NOHASHDIR=1
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$NUM_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || exit 1
    fi
    cmake --build "$dir" -j "$jobs" || exit 1
}
