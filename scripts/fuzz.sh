#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan; preset "fuzz") and
# runs each for SECONDS_PER_TARGET seconds (default 30) on a copy of its seeds
# in tests/fuzz/corpus, so the committed seeds stay as they are. One line per
# target; exits non-zero when a target crashes or finds a broken promise. The
# failing input and the full output stay in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS_PER_TARGET]" >&2
  exit 2
fi

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz: clang and clang++ are missing (Debian: apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o "$scratch/probe" 2>/dev/null; then
  echo "fuzz: clang cannot link libFuzzer (Debian: apt-get install libclang-rt-14-dev)" >&2
  exit 1
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2 >/dev/null

findings=build/fuzz/findings
rm -rf "$findings"
mkdir -p "$findings"
status=0
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  mkdir -p "$scratch/$target"
  cp "$seeds"* "$scratch/$target/"
  output="$findings/$target.log"
  if build/fuzz/bin/"fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$scratch/$target" >"$output" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$output")
    echo "fuzz $target: ok, $runs runs in ${seconds}s"
  else
    status=1
    reason=$(grep -m1 -E '^broken promise:|ERROR: (libFuzzer|AddressSanitizer)|runtime error:' "$output" ||
      echo "exit without a report")
    echo "fuzz $target: FAILED: $reason (input and output in $findings)"
  fi
done
exit $status
