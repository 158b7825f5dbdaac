#!/usr/bin/env bash
# Builds the Windows programs and runs the client beside the stand-in player
# (in its demo mode) under Wine, both in one Wine desktop window.
#
# With an X display both windows are yours to use. Without one, both run on a
# virtual display in a private network namespace, and the script plays the
# user: it clicks "SendMessage Connect" and "TCP Connect", types "5000 120"
# and Enter, and checks in the stand-in's own report that the registration,
# the connection and the command arrived. It then prints the client's log and
# leaves a screenshot in build/screenshot.png; anything that did not happen is
# named in one line and the script exits 1.
#
# QX_RUN_DPI=144 (or 120, ...) runs both on a screen of that density.
set -euo pipefail
cd "$(dirname "$0")/.."

dpi=${QX_RUN_DPI:-96}
desktop_size=$((1024 * dpi / 96))x$((768 * dpi / 96))
prefix=$PWD/build/win64/wineprefix-desktop
[ "$dpi" = 96 ] || prefix=$prefix-${dpi}dpi
bin=$PWD/build/win64/bin
caption="Tesk Player Communication Sample Application v2.00"

wine_run() {
  scripts/wine-run.sh --prefix "$prefix" --driver x11 --desktop "$desktop_size" --dpi "$dpi" "$@"
}

if [ -z "${QX_HEADLESS:-}" ]; then
  scripts/install-deps.sh
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target quillomarex stand_in_player window_probe
  # A wineserver of this prefix from an earlier run would bring its own
  # network and display along.
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true

  if [ -n "${DISPLAY:-}" ]; then
    trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true' EXIT
    wine_run "$bin/stand_in_player.exe" --demo &
    wine_run "$bin/quillomarex.exe"
    exit 0
  fi
  echo "No X display: running on a virtual one, clicking and typing as a user would."
  QX_HEADLESS=1 exec scripts/private-net.sh \
    xvfb-run -a -s "-screen 0 $((1280 * dpi / 96))x$((800 * dpi / 96))x24" "$0" "$@"
fi

export WINEPREFIX=$prefix
work=build/run
mkdir -p "$work"
player_report=$work/stand-in.txt
trap 'wineserver -k 2>/dev/null || true' EXIT

fail() {
  echo "run.sh: $*" >&2
  exit 1
}
# Waits up to 30 s for a command to succeed; fails with the message otherwise.
wait_for() {
  local message=$1
  shift
  for _ in $(seq 60); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  fail "$message"
}
probe() { wine_run "$bin/window_probe.exe" "$@"; }
client_log() { probe text "$caption" MSGMemo; }
log_has() { client_log | grep -qF -- "$1"; }
# The stand-in's lines end in CR LF.
report_has() { tr -d '\r' <"$player_report" | grep -qE -- "$1"; }
# Raises the client and clicks the middle of one of its controls.
click() {
  local x y
  read -r x y < <(probe point "$caption" "$1") || fail "the client's control $1 was not found"
  xdotool mousemove --window "$desktop" "$x" "$y" click 1
}

wine_run "$bin/stand_in_player.exe" --demo >"$player_report" 2>&1 &
wait_for "the stand-in player did not start listening on 127.0.0.1:4769" \
  report_has '^tcp listening on 127\.0\.0\.1:4769'
wine_run "$bin/quillomarex.exe" >"$work/client.txt" 2>&1 &
wait_for "the client's window did not appear" probe text "$caption" MSGMemo
desktop=$(xdotool search --name "Wine desktop" | head -n 1)
[ -n "$desktop" ] || fail "Wine's desktop window was not found on the display"

click InitButton
wait_for "the stand-in saw no registration of the client's window" \
  report_has '^register .*caption="Tesk Player Communication Sample Application v2\.00" window=found'
click TCPConnectButton
wait_for "the stand-in saw no TCP connection from the client" report_has '^tcp connected'
click TCPCommand
xdotool type --delay 50 "5000 120"
xdotool key Return
wait_for 'the stand-in did not receive the command "5000 120"' report_has '^tcp recv "5000 120"$'
wait_for 'the client did not log the answer "Position: 120"' log_has "Position: 120"
wait_for "the client logged no timeline from the stand-in" log_has "Timeline: "

screenshot=build/screenshot.png
[ "$dpi" = 96 ] || screenshot=build/screenshot-${dpi}dpi.png
import -window root "$screenshot"
echo "The client's log:"
client_log | sed 's/^/  /'
echo
echo "Screenshot: $screenshot"
