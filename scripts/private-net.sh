#!/usr/bin/env bash
# Runs a command in a private network namespace with only its own loopback up,
# so that nothing else on the machine sees or answers what the command does on
# 127.0.0.1 (the player's port 4769 above all), and it sees nobody else's.
# Where no namespace can be made, says so in one line and runs the command as
# it is.
#
# Wine makes its sockets in the prefix's wineserver, so the wineservers of the
# command's Wine programs must start inside the namespace. They do: the
# command is a Wine session (see scripts/wine-run.sh), whose servers start
# with its first Wine program, each in a namespace of its own inside this one,
# and all end with the command.
set -euo pipefail

case ${QX_PRIVATE_NET:-} in
  1) exec "$@" ;;
  inside)
    ip link set lo up
    export QX_PRIVATE_NET=1
    ;;
  *)
    if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
      QX_PRIVATE_NET=inside exec unshare -n "$0" "$@"
    fi
    if unshare -rn true 2>/dev/null; then
      QX_PRIVATE_NET=inside exec unshare -rn "$0" "$@"
    fi
    export QX_PRIVATE_NET=0
    echo "No private network namespace can be made here: this run shares the machine's loopback and port 4769."
    ;;
esac

QX_WINE_SESSION=$(mktemp -d)
export QX_WINE_SESSION
# When the command failed, the session's own log (Wine's servers, services and
# desktop) stays, and its place is said: the failure may be Wine's.
end_session() {
  local status=$? prefix
  if [ -f "$QX_WINE_SESSION/prefixes" ]; then
    while read -r prefix; do
      WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done <"$QX_WINE_SESSION/prefixes"
  fi
  if [ $status -ne 0 ] && [ -s "$QX_WINE_SESSION/wine.log" ]; then
    find "$QX_WINE_SESSION" -mindepth 1 ! -name wine.log -delete
    echo "The Wine session's log is kept: $QX_WINE_SESSION/wine.log" >&2
  else
    rm -rf "$QX_WINE_SESSION"
  fi
}
trap end_session EXIT
trap "exit 130" INT
trap "exit 143" TERM
# Wine starts only without the kernel's address randomisation (see
# scripts/wine-run.sh). The whole command runs so, once, where each of its
# Wine programs would otherwise start its wrapper twice to be so.
setarch -R "$@"
