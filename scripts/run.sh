#!/usr/bin/env bash
# Builds the Windows programs and runs the client beside the stand-in player
# (in its demo mode) under Wine. Without an X display both run on a virtual
# one for a short while, the buttons are clicked and a command is typed as a
# user would, and a screenshot shows what the client then looked like.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target quillomarex stand_in_player

if [ -z "${DISPLAY:-}" ] && [ -z "${QX_VIRTUAL_DISPLAY:-}" ]; then
  echo "No X display: running on a virtual display for ${QX_HEADLESS_SECONDS:-20} seconds."
  QX_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

prefix=$PWD/build/win64/wineprefix-x11
bin=build/win64/bin
export WINEPREFIX=$prefix
cleanup() { wineserver -k 2>/dev/null || true; }
trap cleanup EXIT

scripts/wine-run.sh --prefix "$prefix" --driver x11 "$bin/stand_in_player.exe" --demo &
if [ -n "${QX_VIRTUAL_DISPLAY:-}" ]; then
  scripts/wine-run.sh --prefix "$prefix" --driver x11 "$bin/quillomarex.exe" &
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --name "^Tesk Player Communication" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.3
  done
  sleep 2
  # Points inside "SendMessage Connect", "TCP Connect" and the text box.
  xdotool mousemove --window "$window" 60 16 click 1
  sleep 1
  xdotool mousemove --window "$window" 170 16 click 1
  sleep 1
  xdotool mousemove --window "$window" 430 16 click 1 type "5000 120"
  xdotool key Return
  sleep "${QX_HEADLESS_SECONDS:-20}"
  import -window root build/screenshot.png
  echo "Screenshot: build/screenshot.png"
else
  scripts/wine-run.sh --prefix "$prefix" --driver x11 "$bin/quillomarex.exe"
fi
