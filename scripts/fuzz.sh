#!/usr/bin/env bash
# Fuzzes every reader of the suite with libFuzzer (clang, ASan, UBSan), in build-fuzz/.
#
#   scripts/fuzz.sh [--secondes N] [CIBLE...]      each target for N seconds (default 60), as CI does
#   scripts/fuzz.sh --campagne [--executions N] [CIBLE...]
#                                                  the long campaign: each target until N executions
#                                                  (default 10,000,000), then a report per target; by
#                                                  default the fast targets only (not the round trips)
#
# A crash, a hang (over 5 s on one input), a leak or a broken property fails the run; the input that
# caused it is kept in build-fuzz/trouvailles/ and printed in hex, ready to become a regression case.
set -u
NUM_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$NUM_ROOT/scripts/common.sh"

SECONDES=60
EXECUTIONS=0
CIBLES=()
while [ $# -gt 0 ]; do
    case "$1" in
        --secondes) SECONDES="$2"; shift 2 ;;
        --campagne) EXECUTIONS=10000000; shift ;;
        --executions) EXECUTIONS="$2"; shift 2 ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
        -*) echo "Option inconnue : $1" >&2; exit 2 ;;
        *) CIBLES+=("$1"); shift ;;
    esac
done
TOUTES=(fuzz_theme fuzz_reglages fuzz_fichiers fuzz_registre fuzz_sections_lecteur fuzz_sections fuzz_rtf_lecteur
        fuzz_rtf fuzz_brouillage fuzz_noms fuzz_bibliotheque fuzz_praticien)
# The long campaign is for the fast targets (thousands of runs per second: the readers over memory); the
# targets that write a file or draw pages per input, and the round trips, stay at their minute.
RAPIDES=(fuzz_rtf_lecteur fuzz_sections_lecteur fuzz_brouillage fuzz_noms fuzz_bibliotheque fuzz_praticien)
if [ ${#CIBLES[@]} -eq 0 ]; then
    if [ "$EXECUTIONS" -gt 0 ]; then CIBLES=("${RAPIDES[@]}"); else CIBLES=("${TOUTES[@]}"); fi
fi

num_install_packages
BUILD="$NUM_ROOT/build-fuzz"
export CCACHE_BASEDIR="$NUM_ROOT" CCACHE_NOHASHDIR=1
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$NUM_ROOT" -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DNUM_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
fi
cmake --build "$BUILD" -j "$(nproc 2>/dev/null || echo 2)" --target "${CIBLES[@]}" || exit 1

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The readers' scratch files: in memory when it can be, as every save flushes to disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR=$(mktemp -d /dev/shm/num-fuzz.XXXXXX)
    trap 'rm -rf "$TMPDIR"' EXIT
else
    TMPDIR="$BUILD/tmp"
    mkdir -p "$TMPDIR"
fi
export TMPDIR
export XDG_RUNTIME_DIR="$TMPDIR/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
TROUVAILLES="$BUILD/trouvailles"
mkdir -p "$TROUVAILLES"

# Seeds: the project's own files of each kind (the program folder's text bases when a normal build
# made them), and a few written here.
germes() {
    local cible="$1" dir="$BUILD/germes/$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    local prog="$NUM_ROOT/build/Numero"
    case "$cible" in
        fuzz_theme)
            find "$NUM_ROOT/data" "$NUM_ROOT/tests" -iname '*.num' -type f -exec cp -t "$dir" {} + 2>/dev/null
            [ -f "$prog/Dernier.Num" ] && cp "$prog/Dernier.Num" "$dir/" ;;
        fuzz_reglages)
            printf '/home/u/Thèmes/\r\nMartinPL.num\r\nCourier\r\n 8421504 \r\n 0 \r\n 255 \r\n 16711680 \r\n/home/u/\r\nDupontJ.num\r\n 3 \r\n 0 \r\n' |
                iconv -f UTF-8 -t CP1252 >"$dir/perso"
            printf '/home/u/Ã©tudes/\r\nx\r\n\xff\xfe/media/u/CLE/\r\n' >"$dir/ambigu" ;;
        fuzz_fichiers)
            [ -f "$prog/Fichiers.Dat" ] && cp "$prog/Fichiers.Dat" "$dir/"
            printf '\r\n%.0s' $(seq 44) >"$dir/vide44"
            printf ' 1.5e0\r\n' >>"$dir/vide44" ;;
        fuzz_registre)
            printf '; registre\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.num]\n@=NumeroLAR\nContent Type=application/x-num\n[HKEY_CLASSES_ROOT\\CLSID\\{1}\\InprocServer32]\n@=/opt/MirResFR.so\nn\\=a\\\\b=c\\r\\n\n' >"$dir/registre.ini" ;;
        fuzz_sections|fuzz_sections_lecteur)
            # The reader alone takes a first byte that chooses how the section is read.
            local choix=''
            [ "$cible" = fuzz_sections_lecteur ] && choix='\007'
            for f in "$prog"/*.Rtf "$prog"/*.RTF; do
                [ -f "$f" ] || continue
                # a key, then the head of the base: small seeds run fast
                { printf "${choix}NB EXP 01|1|Jean\n"; head -c 20000 "$f"; } >"$dir/$(basename "$f")"
            done
            printf "${choix}"'CLE\n{\\rtf1 tete\r\n_DEBUT\r\n_CLE\r\ntexte |1|\r\n_AUTRE\r\nfin\r\n_FIN\r\n}\r\n' >"$dir/petit" ;;
        fuzz_rtf|fuzz_rtf_lecteur)
            find "$NUM_ROOT/tests" -iname '*.rtf' -type f -exec cp -t "$dir" {} +
            for f in "$prog"/*.Rtf "$prog"/*.RTF; do
                [ -f "$f" ] && head -c 20000 "$f" >"$dir/$(basename "$f")"
            done ;;
        fuzz_noms)
            printf 'personne\tMARTIN\tPaul\tLouis\nsociété\tLES JARDINS DE LÉA\n' >"$dir/noms" ;;
        fuzz_bibliotheque)
            find "$NUM_ROOT/data" "$NUM_ROOT/tests" -iname '*.num' -type f -exec cp -t "$dir" {} + 2>/dev/null
            printf '/home/u/Thèmes/\n/media/u/CLE\n' >"$dir/dossiers" ;;
        fuzz_praticien)
            printf 'nom=Camille Leroy\nadresse=12 rue des Lilas, 69003 Lyon\ntelephone=04 78 00 00 00\ncourriel=c@exemple.fr\nsite=https://exemple.fr\n' >"$dir/praticien" ;;
        fuzz_brouillage)
            [ -f "$prog/Lecons.RTF" ] && head -n 200 "$prog/Lecons.RTF" | split -l 1 - "$dir/ligne"
            printf 'Le Chemin de Vie __ est | une route\r\n' >"$dir/marques" ;;
    esac
    echo "$dir"
}

longueur_max() {
    case "$1" in
        fuzz_theme) echo 512 ;;
        # The readers alone run on small inputs, so that they reach millions of runs; the round trips
        # keep whole bases.
        fuzz_reglages|fuzz_fichiers|fuzz_registre|fuzz_brouillage|fuzz_sections_lecteur|fuzz_rtf_lecteur|fuzz_noms) echo 4096 ;;
        fuzz_bibliotheque) echo 512 ;;
        # Five short lines: longer inputs only add lines that every run splits and frees, several times slower.
        fuzz_praticien) echo 512 ;;
        *) echo 65536 ;;
    esac
}

echec=0
rapport=""
for cible in "${CIBLES[@]}"; do
    exe="$BUILD/fuzz/$cible"
    corpus="$BUILD/corpus/$cible"
    mkdir -p "$corpus"
    seeds=$(germes "$cible")
    journal="$BUILD/$cible.log"
    limite=(-max_total_time="$SECONDES")
    [ "$EXECUTIONS" -gt 0 ] && limite=(-runs="$EXECUTIONS")
    echo "== $cible"
    "$exe" "${limite[@]}" -timeout=5 -rss_limit_mb=2048 -max_len="$(longueur_max "$cible")" \
        -dict="$NUM_ROOT/fuzz/rtf.dict" -print_final_stats=1 -artifact_prefix="$TROUVAILLES/$cible-" \
        "$corpus" "$seeds" >"$journal" 2>&1
    rc=$?
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$journal" | grep -o '[0-9]*$' | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$journal" | tail -1 | grep -o '[0-9]*')
    trouve=$(ls "$TROUVAILLES" 2>/dev/null | grep -c "^$cible-")
    rapport+=$(printf '%-16s exécutions %-10s couverture %-6s trouvailles %s' "$cible" "${execs:-?}" "${cov:-?}" "$trouve")$'\n'
    if [ $rc -ne 0 ]; then
        echec=1
        echo "ÉCHEC de $cible (code $rc) :"
        grep -E 'ERROR|SUMMARY|propriété|Test unit written|==[0-9]+==' "$journal" | head -20
        for f in "$TROUVAILLES/$cible-"*; do
            [ -f "$f" ] || continue
            echo "-- entrée $(basename "$f") ($(stat -c %s "$f") octets), en hexadécimal :"
            od -An -tx1 -v "$f" | head -64
        done
    fi
done
echo
echo "Bilan :"
printf '%s' "$rapport"
exit $echec
