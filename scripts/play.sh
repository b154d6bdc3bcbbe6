#!/usr/bin/env bash
# Installs what is missing, builds, and starts Duel Table in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDT_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target dueltable
exec build/dueltable "$@"
