#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a temporary prefix and checks what a desktop needs:
# the program (which runs from any folder), the desktop entry, the icon in the hicolor
# theme and the AppStream metadata, accepted by their validators.
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

app=io.github.dueltable.DuelTable
for f in bin/dueltable share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/icons/hicolor/scalable/apps/dueltable.svg; do
  [ -f "$prefix/$f" ] || { echo "install_tree: $f is missing"; exit 1; }
done
[ -x "$prefix/bin/dueltable" ] || { echo "install_tree: bin/dueltable is not executable"; exit 1; }
grep -qx 'Icon=dueltable' "$prefix/share/applications/$app.desktop"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/dueltable.svg"

for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || { echo "install_tree: $tool is missing (scripts/install-deps.sh installs it)"; exit 77; }
done
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"

# From another folder, with nothing of the source or build tree around it.
out=$(cd "$prefix" && ./bin/dueltable --headless --data-dir "$prefix/data" --script - <<< $'load main\nframes 2\nscene')
[ "$out" = "scene = main" ] || { echo "install_tree: the installed program answered '$out'"; exit 1; }
echo "install_tree: ok"
