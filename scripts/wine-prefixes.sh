#!/usr/bin/env bash
# Makes every Wine prefix that a build's Windows tests run in, side by side,
# so that the tests find them made:
#   wine-prefixes.sh BUILD_DIR
# The build's wine_prefixes (written by cmake/wine_tests.cmake) holds each
# prefix as the command that runs a program there; scripts/wine-run.sh makes
# a prefix that it is asked to prepare, and copies what it can.
set -euo pipefail

list=${1:?usage: scripts/wine-prefixes.sh BUILD_DIR}/wine_prefixes
pids=()
words=()
while IFS= read -r word; do
  if [ -n "$word" ]; then
    words+=("$word")
  elif [ ${#words[@]} -gt 0 ]; then
    "${words[@]}" --prepare &
    pids+=($!)
    words=()
  fi
done <"$list"
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
