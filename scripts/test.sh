#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice: a normal
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build. Warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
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
echo "== all tests passed (normal and sanitizer builds)"
