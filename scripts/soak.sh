#!/usr/bin/env bash
# A bounded soak of the real program under Wine, in a private network
# namespace: hostile connections of every kind, a stream of notifications and
# registrations for SECONDS (default 180). Prints what was sent, logged and
# lost (lost must be 0) and the program's resources at the start and the end.
#   scripts/soak.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-180}
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target e2e_tests
prefix=$PWD/build/win64/wineprefix
export QX_SOAK_SECONDS=$seconds
# The soak's own bound: its length and five minutes for the last round and the close.
exec scripts/private-net.sh timeout $((seconds + 300)) \
  scripts/wine-run.sh --prefix "$prefix" build/win64/bin/e2e_tests.exe \
  --gtest_also_run_disabled_tests --gtest_filter=Soak.*
