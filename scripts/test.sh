#!/usr/bin/env bash
# Builds everything and runs every test: the formatting and the include
# directions, the portable core natively (ASan+UBSan, then ThreadSanitizer),
# the Windows programs and their tests under Wine, then a bounded run of each
# fuzz target (QX_FUZZ_SECONDS each, default 30). The tests run in a private
# network namespace where one can be made.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=(native native-tsan win64)

if [ "${1:-}" != --run-only ]; then
  start=$(date +%s)
  scripts/install-deps.sh
  scripts/check-format.sh
  for preset in "${presets[@]}"; do
    echo "=== build $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
  done
  # The test prefixes' wineservers must start inside the namespace.
  for prefix in build/win64/wineprefix*/; do
    WINEPREFIX=$PWD/${prefix%/} wineserver -k 2>/dev/null || true
  done
  status=0
  scripts/private-net.sh "$0" --run-only || status=$?
  echo "=== fuzz ==="
  scripts/fuzz.sh "${QX_FUZZ_SECONDS:-30}" || status=1
  echo "Test command took $(($(date +%s) - start)) s."
  exit $status
fi

status=0
for preset in "${presets[@]}"; do
  echo "=== test $preset ==="
  ctest --preset "$preset" || status=1
done
exit $status
