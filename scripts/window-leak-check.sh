#!/usr/bin/env bash
# A window run of the sanitizer build under Xvfb with leak checking and the suppressions of
# scripts/lsan.supp: 30 frames of the menu, then a normal close, with the renderer the
# window chooses and with OpenGL. Exit 77 (skipped) without Xvfb.
# Usage: window-leak-check.sh DUELTABLE
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Mesa unloads its driver at exit, and blocks only the driver's globals still point to
# would read as leaks with stacks in a module that is gone (no suppression can name
# them); keeping the driver loaded lets the leak check see them as reachable.
preload=
for dri in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/*/dri/swrast_dri.so; do
  [ -e "$dri" ] && { preload=$dri; break; }
done
# Twice: as the window chooses (under Xvfb, SDL's software renderer) and through OpenGL.
for driver in "" opengl; do
  env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ${driver:+SDL_RENDER_DRIVER=$driver} SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:verify_asan_link_order=0 \
    LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0" \
    LD_PRELOAD="$preload" \
    xvfb-run -a "$bin" --data-dir "$data" --frames 30
done
