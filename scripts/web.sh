#!/usr/bin/env bash
# The browser version.
#   scripts/web.sh build         builds it into build-web/www/ (index.html, dueltable.js, dueltable.wasm)
#   scripts/web.sh serve [PORT]  serves build-web/www/ on 127.0.0.1:PORT (default 8080)
#   scripts/web.sh test          builds it and runs the browser tests in headless chromium
#                                (against the Linux build in $DT_NATIVE, default build/dueltable)
# Needs Debian's emscripten (and chromium for the tests): scripts/install-deps.sh --web.
set -euo pipefail
cd "$(dirname "$0")/.."
# emscripten's optimiser finds acorn only through NODE_PATH on Debian.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
case "${1:-}" in
  build)
    command -v emcmake >/dev/null || { echo "web.sh: emscripten is missing (scripts/install-deps.sh --web)"; exit 3; }
    emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DDT_WERROR=OFF >/dev/null
    cmake --build build-web -j"${JOBS:-4}"
    du -b build-web/www/* | awk '{t += $1; print} END {printf "web.sh: %.2f MB in build-web/www\n", t / 1e6}'
    ;;
  serve)
    port=${2:-8080}
    echo "web.sh: serving build-web/www on http://127.0.0.1:$port/ (Ctrl-C ends)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/www
    ;;
  test)
    "$0" build >/dev/null
    chromium=${CHROMIUM:-$(command -v chromium || true)}
    [ -n "$chromium" ] || { echo "web.sh: chromium is missing (scripts/install-deps.sh --web)"; exit 3; }
    # playwright-core (from the npm registry) drives the installed chromium; nothing else.
    if [ ! -d build-web/node/node_modules/playwright-core ]; then
      mkdir -p build-web/node
      npm install --prefix build-web/node --no-audit --no-fund --silent playwright-core@1.66.1
    fi
    # Compared with the Linux build when there is one (DT_NATIVE names it).
    native=()
    [ -x "${DT_NATIVE:-build/dueltable}" ] && native=("${DT_NATIVE:-build/dueltable}")
    CHROMIUM=$chromium NODE_PATH=build-web/node/node_modules node tests/web/browser_test.cjs build-web/www "${native[@]}"
    ;;
  *)
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
