#!/bin/bash
# Builds the benchmarks and the floor program (bench/floor/) and prints the comparison
# table of docs/performance.md: for every scene its logic per frame, its drawing per
# frame, the window's CPU share at 60 frames a second (also per screen's worth of pixels
# drawn, and against the floor drawing the same screens' worth), what a frame draws and
# its longest frame, then start to first frame and quit,
# peak memory and size, each beside the floor's figure.
#   scripts/perf-table.sh            (RUNS=10 starts, FRAMES=600 window frames a scene)
# Needs xvfb-run, GNU time and jq (apt-get install xvfb time jq); runs under Xvfb itself.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
runs=${RUNS:-10}
frames=${FRAMES:-600}
for tool in xvfb-run /usr/bin/time jq fc-match; do
  command -v "$tool" >/dev/null || { echo "perf-table: $tool is missing (apt-get install xvfb time jq fontconfig)" >&2; exit 2; }
done
if [ -z "${DT_TABLE_UNDER_X:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DDT_BENCH=ON >/dev/null
  cmake --build "$build" -j4 --target dt_bench dueltable dt_floor >/dev/null
  DT_TABLE_UNDER_X=1 exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
game="$build/dueltable"
floor="$build/dt_floor"
font=$(fc-match -f '%{file}' 'sans-serif:lang=ko')
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : 0) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", a / b; else print "-" }'; }
num() { awk -v v="$1" 'BEGIN { if (v > 0) printf "%.2f", v; else print "-" }'; }

# One run: wall ms, peak KB, CPU share %, the report line's longest frame, screens'
# worth of pixels per frame shown (drawn or kept) and draw calls per drawn frame.
run() {
  local out=$1
  shift
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -f '%M %U %S %e' -o "$tmp/time" "$@" >/dev/null 2>"$tmp/err" || true
  t1=$(date +%s%N)
  read -r kb user sys wall <"$tmp/time"
  local longest drawn kept screens calls
  longest=$(grep -o 'longest frame [0-9.]*' "$tmp/err" | awk '{ print $3 }' || true)
  drawn=$(grep -o '[0-9]* frames drawn' "$tmp/err" | awk '{ print $1 }' || true)
  kept=$(grep -o '[0-9]* kept' "$tmp/err" | awk '{ print $1 }' || true)
  screens=$(grep -o '[0-9.]* screens of pixels' "$tmp/err" | awk '{ print $1 }' || true)
  calls=$(grep -o '[0-9.]* draw calls' "$tmp/err" | awk '{ print $1 }' || true)
  awk -v ms="$(((t1 - t0) / 1000000))" -v kb="$kb" -v u="$user" -v s="$sys" -v w="$wall" -v l="${longest:-0}" \
    -v d="${drawn:-0}" -v k="${kept:-0}" -v sc="${screens:-0}" -v c="${calls:-0}" \
    'BEGIN { printf "%d %d %.1f %s %.3f %s\n", ms, kb, (w > 0 ? 100 * (u + s) / w : 0), l,
             (d + k > 0 ? sc * d / (d + k) : 0), c }' >>"$out"
}

# Start, first frame and quit on a fresh settings folder.
for i in $(seq "$runs"); do
  rm -rf "$tmp/data"
  run "$tmp/start_game" "$game" --frames 1 --data-dir "$tmp/data"
  run "$tmp/start_floor" "$floor" "$font" --frames 1
done
# The floor at 60 frames a second, redrawing its menu every frame.
run "$tmp/floor_window" "$floor" "$font" --frames "$frames" --report-frames

"$build/dt_bench" --benchmark_filter='BM_SceneLogic|BM_SceneDraw|BM_FloorDraw' --benchmark_min_time=0.2 \
  --benchmark_format=json 2>/dev/null >"$tmp/bench.json"
bench() {  # name field
  jq -r --arg n "$1" --arg f "$2" '.benchmarks[] | select(.run_name == $n or .name == $n) | .[$f]' "$tmp/bench.json" | head -1
}
floor_draw=$(bench BM_FloorDraw real_time)
floor_screens=$(bench BM_FloorDraw screens)
floor_calls=$(bench BM_FloorDraw calls)
read -r _ _ floor_cpu floor_longest _ _ <"$tmp/floor_window"
# CPU per screen's worth of pixels a frame, against the floor's; a screen at rest draws
# next to nothing, so it has no such figure.
per_px() {
  awk -v c="$1" -v s="$2" -v fc="$floor_cpu" -v fs="$floor_screens" \
    'BEGIN { if (s > 0.1 && fc > 0 && fs > 0) printf "%.2f", (c / s) / (fc / fs); else print "-" }'
}

# The floor drawing `screens` screens' worth of pixels a frame (its menu, with the tiles
# drawn again over themselves, or only part of the screen filled): its CPU share.
floor_at() {
  awk -v s="$1" 'BEGIN { exit !(s > 0.1) }' || { echo 0; return; }
  rm -f "$tmp/floor_at"
  run "$tmp/floor_at" "$floor" "$font" --frames "$frames" --screens "$1"
  awk '{ print $3 }' "$tmp/floor_at"
}

printf '%-12s %8s %8s %8s %5s %7s %7s %5s %6s %6s %6s %8s\n' scene "logic µs" "p99 µs" "draw ms" ratio screens \
  "CPU %" ratio "per px" "eq px" calls longest
printf '%-12s %8s %8s %8s %5s %7.2f %7s %5s %6s %6s %6.0f %8s\n' floor - - "$(num "$floor_draw")" 1.00 "$floor_screens" \
  "$floor_cpu" 1.00 1.00 1.00 "$floor_calls" "$floor_longest"
scenes=$(jq -r '.benchmarks[] | select(.name | startswith("BM_SceneLogic/")) | .name' "$tmp/bench.json" |
  sed 's|BM_SceneLogic/||; s|/iterations:1||' | grep -vE '^(bench_|baseui_|test_|ui_)' || true)
for s in $scenes; do
  rm -rf "$tmp/data" "$tmp/window"
  run "$tmp/window" "$game" --scene "$s" --frames "$frames" --report-frames --data-dir "$tmp/data"
  read -r _ _ cpu longest screens calls <"$tmp/window"
  logic=$(bench "BM_SceneLogic/$s/iterations:1" median_us)
  p99=$(bench "BM_SceneLogic/$s/iterations:1" p99_us)
  draw=$(bench "BM_SceneDraw/$s" real_time)
  eq_cpu=$(floor_at "$screens")
  printf '%-12s %8.1f %8.1f %8s %5s %7.2f %7s %5s %6s %6s %6.0f %8s\n' "$s" "$logic" "$p99" "$(num "$draw")" \
    "$(ratio "$draw" "$floor_draw")" "$screens" "$cpu" "$(ratio "$cpu" "$floor_cpu")" "$(per_px "$cpu" "$screens")" \
    "$(ratio "$cpu" "$eq_cpu")" "$calls" "$longest"
done

echo
start_game=$(awk '{ print $1 }' "$tmp/start_game" | median)
start_floor=$(awk '{ print $1 }' "$tmp/start_floor" | median)
mem_game=$(awk '{ print $2 }' "$tmp/start_game" | median)
mem_floor=$(awk '{ print $2 }' "$tmp/start_floor" | median)
size_game=$(stat -c %s "$game")
size_floor=$(stat -c %s "$floor")
libs_game=$(ldd "$game" | wc -l)
libs_floor=$(ldd "$floor" | wc -l)
printf '%-34s %10s %10s %6s\n' "" "Duel Table" floor ratio
printf '%-34s %10s %10s %6s\n' "start, first frame, quit (ms)" "$start_game" "$start_floor" "$(ratio "$start_game" "$start_floor")"
printf '%-34s %10s %10s %6s\n' "peak memory (KB)" "$mem_game" "$mem_floor" "$(ratio "$mem_game" "$mem_floor")"
printf '%-34s %10s %10s %6s\n' "program and content (bytes)" "$size_game" "$size_floor" "$(ratio "$size_game" "$size_floor")"
printf '%-34s %10s %10s %6s\n' "shared libraries" "$libs_game" "$libs_floor" "$(ratio "$libs_game" "$libs_floor")"
echo "(medians of $runs starts; window figures over $frames frames with no input; drawing: median wall time per frame;"
echo " screens: screens' worth of pixels drawn per frame shown, calls: draw calls per drawn frame;"
echo " per px: CPU share per screens' worth against the floor's; eq px: against the floor drawing the same screens' worth)"
