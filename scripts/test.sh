#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: a normal
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build (warnings are errors),
# then the readers under libFuzzer for a short while; with DT_WEB=1 also the browser
# version and its tests in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${DT_WEB:-0}" = 1 ]; then scripts/install-deps.sh --web; else scripts/install-deps.sh; fi
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
run() {
  local dir=$1; shift
  echo "== $dir"
  cmake -S . -B "$dir" -DDT_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600
}
run build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run build-sanitize -DCMAKE_BUILD_TYPE=Debug -DDT_SANITIZE=ON -DDT_BENCH=OFF
# The readers under libFuzzer for a short while each (the long runs are in the README).
if command -v clang++ >/dev/null; then
  echo "== build-fuzz"
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DDT_FUZZ=ON -DDT_WERROR=ON >/dev/null
  cmake --build build-fuzz -j"$jobs"
  for target in settings script; do
    work=$(mktemp -d)
    cp fuzz/corpus/$target/* "$work"/
    status=0
    build-fuzz/dt_fuzz_$target -max_total_time=20 -max_len=4096 -timeout=10 "$work" >"$work.log" 2>&1 || status=$?
    grep -E "^Done" "$work.log" | sed "s/^/$target reader: /" || true
    [ "$status" -eq 0 ] || { tail -60 "$work.log"; echo "fuzzing the $target reader failed"; exit 1; }
    rm -rf "$work" "$work.log"
  done
else
  echo "== no clang++: fuzzing skipped"
fi
# The browser build and its tests in headless chromium, when asked for (DT_WEB=1): they
# need emscripten, chromium and an npm package, which the Linux builds do not.
if [ "${DT_WEB:-0}" = 1 ]; then
  echo "== build-web"
  JOBS=$jobs DT_NATIVE=build-test/dueltable scripts/web.sh test
fi
echo "== all tests passed"
