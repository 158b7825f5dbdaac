#!/usr/bin/env bash
# Hunts the tests that pass on a quiet machine and fail on a busy one: builds
# once, then runs the test stages ROUNDS times (default 10), each time beside
# a busy loop on every processor, and lists each case that failed at least
# once, with its count and the output of its first failure.
#   scripts/flake-hunt.sh [ROUNDS]
# Run it after touching a test, a test helper or any wait, before the change
# is committed. A round is bounded (QX_HUNT_ROUND_SECONDS, default 900), and
# everything it started ends with it. Exits 1 when any case failed.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-10}
round_limit=${QX_HUNT_ROUND_SECONDS:-900}
if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/flake-hunt.sh [ROUNDS]" >&2
  exit 2
fi

out=build/flake-hunt
rm -rf "$out"
mkdir -p "$out"

scripts/install-deps.sh
for preset in win64 native native-tsan; do
  cmake --preset "$preset" >"$out/configure-$preset.log"
  cmake --build --preset "$preset" >"$out/build-$preset.log" || {
    cat "$out/build-$preset.log"
    exit 1
  }
done

load=()
end_load() {
  [ ${#load[@]} -eq 0 ] || kill "${load[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  load=()
}
trap end_load EXIT

# round N: every test stage at once, which loads the machine more than the
# test command does.
round() {
  local n=$1 pids=() status=0
  timeout -k 10 "$round_limit" scripts/private-net.sh \
    ctest --preset win64 -j "$(($(nproc) * 2))" >"$out/round-$n-win64.log" 2>&1 &
  pids+=($!)
  for preset in native native-tsan; do
    timeout -k 10 "$round_limit" scripts/private-net.sh \
      ctest --preset "$preset" -j "$(nproc)" >"$out/round-$n-$preset.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  return $status
}

started=$(date +%s)
for n in $(seq 1 "$rounds"); do
  for _ in $(seq 1 "$(nproc)"); do
    (while :; do :; done) &
    load+=($!)
  done
  began=$(date +%s)
  if round "$n"; then result=ok; else result=FAILED; fi
  end_load
  echo "round $n: $result in $(($(date +%s) - began)) s"
done

# Each failed case as "NAME<TAB>LOG", one line per failure; ctest prints a
# failed case as "N/M Test #K: NAME ...***Failed" (or "***Timeout", ...), and
# a case that skips itself (Wine lacks what it needs) as "***Skipped".
awk '/ Test +#[0-9]+: / && /\*\*\*|Failed|Timeout|Exception/ && !/ Passed / && !/\*\*\*Skipped/ {
       sub(/.* Test +#[0-9]+: /, ""); sub(/ \.+.*/, ""); print $0 "\t" FILENAME }' \
  "$out"/round-*.log >"$out/failures" || true
# A round that ran out of time lists no case: it is a failure of its own.
for log in "$out"/round-*.log; do
  grep -q -e '% tests passed' "$log" || printf 'a whole stage (no summary: cut off at %s s?)\t%s\n' \
    "$round_limit" "$log" >>"$out/failures"
done

echo
echo "Flake hunt: $rounds rounds under load in $(($(date +%s) - started)) s"
if [ ! -s "$out/failures" ]; then
  echo "No case failed."
  exit 0
fi
cut -f1 "$out/failures" | sort | uniq -c | sort -rn
echo
echo "The first failure of each, from its round's log (all logs in $out):"
cut -f1 "$out/failures" | sort -u | while IFS= read -r name; do
  log=$(grep -m1 -F "$name	" "$out/failures" | cut -f2)
  echo "--- $name ($log)"
  # The case's result line and what ctest printed of its output after it.
  awk -v name="$name" '
    index($0, "Test") && index($0, ": " name " ") { on = 1; print; next }
    on && (/^ *[0-9]+\/[0-9]+ Test +#/ || /^ *Start +[0-9]+:/) { exit }
    on { print }' "$log" | head -n 200
done
exit 1
