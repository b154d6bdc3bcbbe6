#!/usr/bin/env bash
# A window run ends its process at once when the window closes: what must outlive it is
# done first. Checks, under SDL's dummy video driver, that a fresh settings folder holds
# the saved settings afterwards, that the frame report still reaches stderr, and that a
# settings folder that cannot be written ends the run with status 1 and a message.
# Usage: window_end.sh DUELTABLE
set -euo pipefail
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

status=0
"$bin" --frames 30 --report-frames --data-dir "$tmp/data" 2>"$tmp/err" || status=$?
[ "$status" -eq 0 ] || { echo "window_end: a normal run ended with status $status"; cat "$tmp/err"; exit 1; }
grep -q '^int heart ' "$tmp/data/settings.txt" ||
  { echo "window_end: the settings were not saved before the process ended"; exit 1; }
grep -q 'longest frame' "$tmp/err" || { echo "window_end: the frame report was lost"; cat "$tmp/err"; exit 1; }

touch "$tmp/file"
status=0
"$bin" --frames 30 --data-dir "$tmp/file/settings" 2>"$tmp/err" || status=$?
[ "$status" -eq 1 ] || { echo "window_end: an unsaved run ended with status $status, not 1"; exit 1; }
grep -q 'the settings could not be saved' "$tmp/err" ||
  { echo "window_end: no message for the unsaved settings"; cat "$tmp/err"; exit 1; }
echo "window_end: ok"
