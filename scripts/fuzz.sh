#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan; in the preset
# "native", beside the native tests) and
# runs each for SECONDS_PER_TARGET seconds (default 30) on a copy of its seeds
# in tests/fuzz/corpus, so the committed seeds stay as they are; AT_ONCE
# targets at a time (default: as many as there are processors; "all": every
# target at once, sharing the processors). One line per target; exits
# non-zero when a target crashes or finds a broken promise. The
# failing input and the full output stay in build/native/findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
at_once=${2:-$(nproc)}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]] || ! [[ $at_once =~ ^([1-9][0-9]*|all)$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS_PER_TARGET [AT_ONCE|all]]" >&2
  exit 2
fi

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz: clang and clang++ are missing (Debian: apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The test command has built them (QX_FUZZ_BUILT=1) and builds the rest of
# the preset beside this pass: then the pass runs no build of its own.
if [ "${QX_FUZZ_BUILT:-}" != 1 ]; then
  [ -f build/native/build.ninja ] || cmake --preset native >/dev/null
  if ! cmake --build --preset native --target fuzzers >"$scratch/build.log" 2>&1; then
    if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
      clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o "$scratch/probe" 2>/dev/null; then
      echo "fuzz: clang cannot link libFuzzer (Debian: apt-get install libclang-rt-14-dev)" >&2
    else
      cat "$scratch/build.log" >&2
    fi
    exit 1
  fi
fi

findings=build/native/findings
rm -rf "$findings"
mkdir -p "$findings"

# fuzz TARGET: one bounded run; its line of result goes to the scratch folder.
fuzz() {
  local target=$1 output runs reason
  mkdir -p "$scratch/$target"
  cp tests/fuzz/corpus/"$target"/* "$scratch/$target/"
  output="$findings/$target.log"
  # An input's time limit is wall time: the test command runs this pass at a
  # low priority beside its builds, where an input that takes a quarter of a
  # second alone was seen to pass 10 s. A loop that never ends still ends
  # the run, after a minute.
  if build/native/bin/"fuzz_$target" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$scratch/$target" >"$output" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$output")
    echo "fuzz $target: ok, $runs runs in ${seconds}s" >"$scratch/$target.result"
  else
    reason=$(grep -m1 -E '^broken promise:|ERROR: (libFuzzer|AddressSanitizer)|runtime error:' "$output" ||
      echo "exit without a report")
    echo "fuzz $target: FAILED: $reason (input and output in $findings)" >"$scratch/$target.result"
    return 1
  fi
}

# Each target is one process.
targets=()
for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
[ "$at_once" != all ] || at_once=${#targets[@]}
status=0
running=0
for target in "${targets[@]}"; do
  if [ $running -ge "$at_once" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
while [ $running -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for target in "${targets[@]}"; do cat "$scratch/$target.result"; done
exit $status
