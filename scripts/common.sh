# Shared by run.sh and test.sh: install what a fresh Debian 12 machine lacks, then configure and build.
# Sourced, not run.

PACKAGES="cmake g++ make pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libxkbcommon-dev libzip-dev \
fonts-liberation2 fonts-dejavu-core nlohmann-json3-dev libgtest-dev googletest libbenchmark-dev \
poppler-utils xvfb xauth x11-apps xdotool imagemagick ccache clang-14 libclang-rt-14-dev \
libreoffice-writer-nogui cups printer-driver-cups-pdf lintian \
grammalecte-cli python3-grammalecte"

num_missing_packages() {
    local missing="" p installed
    # One query for every package: a start with nothing to install stays quick.
    # shellcheck disable=SC2086
    installed=" $(dpkg-query -W -f='${Package} ${Status}\n' $PACKAGES 2>/dev/null |
        awk '/ install ok installed$/ { printf "%s ", $1 }')"
    for p in $PACKAGES; do
        case "$installed" in
        *" $p "*) ;;
        *) missing="$missing $p" ;;
        esac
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

# num_build <build-dir> [extra cmake args...]; NUM_TARGETS, when set, names the only targets built.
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
    if [ -n "${NUM_TARGETS:-}" ]; then
        # Nothing changed in the tree since these targets were last built: the build tool's own checks
        # (a few seconds over every target) are skipped. The mark is taken before the build, so that a
        # file changed during it counts as changed.
        local marque nouvelle
        marque="$dir/.construit-$(echo "$NUM_TARGETS" | tr ' ' '-')"
        if [ -f "$marque" ] && [ -z "$(find "$NUM_ROOT" \( -path "$NUM_ROOT/.git" -o -path "$dir" \
            -o -path "$NUM_ROOT/build*" \) -prune -o -newer "$marque" -print -quit)" ]; then
            return 0
        fi
        nouvelle="$marque.nouvelle"
        touch "$nouvelle"
        # shellcheck disable=SC2086
        cmake --build "$dir" -j "$jobs" --target $NUM_TARGETS || exit 1
        mv "$nouvelle" "$marque"
    else
        cmake --build "$dir" -j "$jobs" || exit 1
    fi
}
