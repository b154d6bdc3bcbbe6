#!/usr/bin/env bash
# ThreadSanitizer run: builds the tests and the game with -fsanitize=thread (build-tsan),
# runs the test suite, then the window under Xvfb for a few scenes (SDL's disk audio
# driver writing to /dev/null, so the mixer runs on its thread). Where xdotool is
# installed, random clicks play the scenes: games start, pictures first shown or grown are
# rasterised on threads, sounds play and scenes change. Any report fails the run; the
# reports are kept in build-tsan/tsan-logs. Suppressions: scripts/tsan.supp. Not part of
# scripts/test.sh (a few minutes, and window runs under TSan depend on timing).
# Usage: scripts/tsan.sh [FRAMES]   (window frames a scene, default 900)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
frames=${1:-900}
jobs=${JOBS:-$(nproc)}
logs=$root/build-tsan/tsan-logs
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp second_deadlock_stack=1 halt_on_error=0 ${TSAN_EXTRA:-}"

echo "== build-tsan"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDT_WERROR=ON -DDT_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build build-tsan -j"$jobs" --target dt_tests dueltable
rm -rf "$logs" && mkdir -p "$logs"

echo "== tests under ThreadSanitizer"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" --timeout 600

command -v xvfb-run >/dev/null || { echo "== no xvfb-run: window runs skipped"; exit 0; }
command -v xdotool >/dev/null || echo "== no xdotool: the window runs without clicks"
# One window run: SCENE, its frames, a seed for the clicks.
window_run() {
  local scene=$1 seed=$2 data
  data=$(mktemp -d)
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
    TSAN_OPTIONS="$TSAN_OPTIONS log_path=$logs/window-$scene" \
    xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
      "$0" --data-dir "$1" --scene "$2" --frames "$3" >/dev/null 2>&1 &
      app=$!
      RANDOM=$4
      if command -v xdotool >/dev/null; then
        while kill -0 $app 2>/dev/null; do
          wid=$(xdotool search --name . 2>/dev/null | head -1) || true
          if [ -n "$wid" ]; then
            eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)" || true
            xdotool mousemove --window "$wid" $((RANDOM % ${WIDTH:-720})) $((RANDOM % ${HEIGHT:-1280})) click 1 \
              2>/dev/null || true
          fi
          sleep 0.0$((RANDOM % 9 + 1))
        done
      fi
      wait $app' build-tsan/dueltable "$data" "$scene" "$frames" "$seed" && status=0 || status=$?
  rm -rf "$data"
  echo "window $scene: exit $status"
  return "$status"
}
echo "== the window under ThreadSanitizer ($frames frames a scene)"
export -f window_run
export logs frames
failed=0
printf '%s\n' "main 1" "3 2" "13 3" "21 4" "5 5" "1 6" "result 7" "main 8" |
  xargs -P 4 -L 1 bash -c 'window_run $0 $1' || failed=1
if [ -n "$(ls -A "$logs")" ] || [ "$failed" -ne 0 ]; then
  for f in "$logs"/*; do [ -e "$f" ] && { echo "== $f"; cat "$f"; }; done
  echo "ThreadSanitizer reported races (logs in $logs)"
  exit 1
fi
echo "== no race reported"
