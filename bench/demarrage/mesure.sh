#!/bin/sh
# Start-up of Num2 against a bare Qt Widgets window and against one with a menu bar, on a private X
# server: the median of five starts of each (after one start to warm the caches, the programs taking
# turns) and the ratios.
#   build/bench/mesure_demarrage.sh
# Num2 runs from a copy of the program folder's binary in a temporary folder, with temporary HOME and
# XDG folders, so the measurement touches none of the user's files.
set -eu
ici=$(cd "$(dirname "$0")" && pwd)
num2="@NUM_PROGRAM_DIR@/Num2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/programme" "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
cp "$num2" "$tmp/programme/Num2"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share"
export XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER || true
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$ici/mesure_demarrage" "$tmp/programme/Num2" "$ici/fenetre_nue" "$ici/fenetre_menus"
