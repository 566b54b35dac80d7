#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# --sanitize: the same under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
set -u
NUM_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$NUM_ROOT/scripts/common.sh"
num_install_packages
if [ "${1:-}" = "--sanitize" ]; then
    BUILD="$NUM_ROOT/build-asan"
    num_build "$BUILD" -DNUM_SANITIZE=ON -DNUM_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    BUILD="$NUM_ROOT/build"
    num_build "$BUILD"
fi
export QT_QPA_PLATFORM=offscreen
cd "$BUILD" && ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 600
