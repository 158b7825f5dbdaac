#!/usr/bin/env bash
# A program that crashes under the Wine runner must end on its own within
# seconds, with a non-zero exit code and Wine's backtrace in its output.
#   crash_fails_fast.sh WINE_RUN PREFIX PROGRAM.exe
set -uo pipefail
wine_run=$1 prefix=$2 program=$3
limit=60

output=$(mktemp)
trap 'rm -f "$output"' EXIT
start=$(date +%s)
timeout "$limit" "$wine_run" --prefix "$prefix" "$program" >"$output" 2>&1
code=$?
seconds=$(($(date +%s) - start))
cat "$output"

if [ "$code" -eq 124 ]; then
  echo "FAIL: the crashed program was still running after ${limit} s (a crash dialog?)"
  exit 1
fi
if [ "$code" -eq 0 ]; then
  echo "FAIL: the crashed program exited with code 0"
  exit 1
fi
if ! grep -q '^Backtrace:' "$output"; then
  echo "FAIL: no backtrace in the crashed program's output"
  exit 1
fi
echo "PASS: the crash ended the program in ${seconds} s with exit code ${code} and a backtrace"
