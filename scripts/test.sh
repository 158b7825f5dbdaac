#!/usr/bin/env bash
# Builds everything and runs every test: the portable core natively (ASan+UBSan,
# then ThreadSanitizer), then the Windows programs and their tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

status=0
for preset in native native-tsan win64; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" || status=1
done
exit $status
