#!/usr/bin/env bash
# Installs what is missing, builds, and starts the numerology suite.
set -u
NUM_ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$NUM_ROOT/scripts/common.sh"
num_install_packages
# Only the programs and their data: the tests and benchmarks are ./test.sh's.
NUM_TARGETS=programmes num_build "$NUM_ROOT/build"
PROG="$NUM_ROOT/build/Numero"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Pas d'écran graphique (DISPLAY n'est pas défini) : l'application ne peut pas s'afficher."
    echo "No display: running the headless tool on the sample chart instead."
    OUT="$NUM_ROOT/build/exemple"
    mkdir -p "$OUT"
    "$PROG/numerologie" nombres "$PROG/Exemple.num" > "$OUT/Exemple.json" || exit 1
    echo "Nombres de l'exemple : $OUT/Exemple.json"
    for etude in natal annee lettres paran union mois; do
        second=()
        # The sample is its own partner in the union graph.
        [ "$etude" = union ] && second=(--second "$PROG/Exemple.num")
        if "$PROG/numerologie" page "$etude" "$PROG/Exemple.num" "${second[@]}" -o "$OUT/Exemple-$etude.pdf" 2>/dev/null; then
            echo "Page $etude : $OUT/Exemple-$etude.pdf"
        fi
    done
    exit 0
fi

if [ -x "$PROG/Noctilane" ]; then
    exec "$PROG/Noctilane" "$@"
fi
exec "$PROG/Num2" "$@"
