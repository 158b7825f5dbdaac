#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, never the user's ~/.wine.
#   wine-run.sh --prefix DIR [--driver null|x11] PROGRAM.exe [ARGS...]
# The null display driver needs no X server; x11 shows real windows on $DISPLAY.
set -euo pipefail

driver=null
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) prefix=$2; shift 2 ;;
    --driver) driver=$2; shift 2 ;;
    *) break ;;
  esac
done
: "${prefix:?wine-run.sh needs --prefix DIR}"
# Wine takes only an absolute prefix.
prefix=$(realpath -m "$prefix")

export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko install dialogs in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.quillomarex-ready" ]; then
    wineboot -i >/dev/null 2>&1
    if [ "$driver" = null ]; then
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    fi
    # The driver is chosen when the prefix's desktop starts: restart it.
    wineserver -k || true
    wineserver -w
    touch "$prefix/.quillomarex-ready"
  fi
) 9>"$prefix.lock"

exec wine "$@" 2> >(grep -v -e 'wine32 is missing' -e 'multiarch needs' -e 'dpkg --add-arch' \
                             -e 'apt-get install wine32' >&2)
