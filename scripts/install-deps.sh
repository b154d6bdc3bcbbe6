#!/usr/bin/env bash
# Installs the Debian packages Duel Table needs to build, test and play, when missing.
# Runs apt-get as root, or through sudo; says what it installs. With --web also what the
# browser version needs: emscripten to build it, chromium and npm (for playwright-core) to
# test it.
set -euo pipefail
packages=(build-essential cmake pkg-config ccache libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfreetype-dev libfontconfig-dev
  fonts-nanum fonts-noto-color-emoji xvfb xauth clang libclang-rt-14-dev desktop-file-utils appstream)
if [ "${1:-}" = --web ]; then
  packages+=(emscripten chromium)
  # A node.js from elsewhere brings its own npm, which Debian's npm package would fight.
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
