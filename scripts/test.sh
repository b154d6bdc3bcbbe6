#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: a normal
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build (warnings are errors),
# then builds the browser version and runs its tests in headless chromium
# (DT_SKIP_WEB=1 leaves that out).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${DT_SKIP_WEB:-0}" = 1 ]; then scripts/install-deps.sh; else scripts/install-deps.sh --web; fi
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
if [ "${DT_SKIP_WEB:-0}" != 1 ]; then
  echo "== build-web"
  JOBS=$jobs DT_NATIVE=build-test/dueltable scripts/web.sh test
fi
echo "== all tests passed"
