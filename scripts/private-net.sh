#!/usr/bin/env bash
# Runs a command in a private network namespace with only its own loopback up,
# so that nothing else on the machine sees or answers what the command does on
# 127.0.0.1 (the player's port 4769 above all), and it sees nobody else's.
# Where no namespace can be made, says so in one line and runs the command as
# it is. Wine makes its sockets in the prefix's wineserver, so a wineserver
# must start inside the namespace: stop the prefix's server before this.
set -euo pipefail

if [ "${QX_PRIVATE_NET:-}" = 1 ]; then
  exec "$@"
fi
export QX_PRIVATE_NET=1
inside='ip link set lo up && exec "$@"'
if [ "$(id -u)" -eq 0 ] && unshare -n true 2>/dev/null; then
  exec unshare -n sh -c "$inside" sh "$@"
fi
if unshare -rn true 2>/dev/null; then
  exec unshare -rn sh -c "$inside" sh "$@"
fi
export QX_PRIVATE_NET=0
echo "No private network namespace can be made here: this run shares the machine's loopback and port 4769."
exec "$@"
