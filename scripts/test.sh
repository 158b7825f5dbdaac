#!/usr/bin/env bash
# Builds everything and runs every test: the formatting and the include
# directions, the portable core natively (ASan+UBSan, and ThreadSanitizer),
# the Windows programs and their tests under Wine, and a bounded run of each
# fuzz target (QX_FUZZ_SECONDS each, default 30). The tests run in private
# network namespaces where they can be made.
#
# Two tracks run side by side: the Windows build and its tests under Wine
# (whose prefixes are made while the build runs), and the native builds with
# their tests and the fuzz pass. The Wine track goes first, since its tests
# wait on Wine's round trips, which a busy processor slows most: the native
# builds and tests run at a lower priority, and the fuzz pass, which takes a
# fixed time, only on what all the others leave. Each
# stage's output goes to build/test-logs/STAGE.log and is shown when the
# stage fails; a table of what each stage took ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."

logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
start=$(date +%s)

# stage NAME COMMAND...: runs the command with its output in the stage's log
# and notes how long it took.
stage() {
  local name=$1 began status=0
  shift
  began=$(date +%s)
  "$@" >"$logs/$name.log" 2>&1 || status=$?
  echo "$name $(($(date +%s) - began)) $status" >>"$logs/stages"
  if [ $status -eq 0 ]; then
    echo "=== $name: ok"
  else
    echo "=== $name: FAILED (its output follows, also in $logs/$name.log)"
    cat "$logs/$name.log"
  fi
  return $status
}

configure_all() {
  local preset pids=() status=0
  for preset in native native-tsan win64; do
    cmake --preset "$preset" >"$logs/configure-$preset.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  [ $status -eq 0 ] || cat "$logs"/configure-*.log
  return $status
}

# Cases that take the desktop or the player's port run one at a time in each
# of the Wine lanes (cmake/wine_tests.cmake), the others beside them. They
# mostly wait on Wine, so twice as many run as there are processors.
wine_track() {
  local prefixes status=0
  stage wine-prefixes scripts/wine-prefixes.sh build/win64 &
  prefixes=$!
  stage build-win64 cmake --build --preset win64 || status=1
  wait $prefixes || status=1
  [ $status -eq 0 ] &&
    stage test-win64 scripts/private-net.sh ctest --preset win64 -j "$(($(nproc) * 2))"
}

# The native builds one after the other, each followed by its tests; the
# fuzz targets are part of the first, and their pass runs beside its tests.
# The fuzz pass runs every target at once: it takes a fixed time, so on a
# machine busy with the other tracks its targets share what is left rather
# than waiting their turn.
native_track() {
  local status=0 fuzz=
  if stage build-native nice -n 19 cmake --build --preset native -j "$(nproc)"; then
    stage fuzz idle scripts/fuzz.sh "${QX_FUZZ_SECONDS:-30}" all &
    fuzz=$!
    stage test-native nice -n 10 scripts/private-net.sh ctest --preset native -j "$(nproc)" ||
      status=1
  else
    status=1
  fi
  if stage build-native-tsan nice -n 19 cmake --build --preset native-tsan -j "$(nproc)"; then
    stage test-native-tsan nice -n 10 scripts/private-net.sh ctest --preset native-tsan \
      -j "$(nproc)" || status=1
  else
    status=1
  fi
  [ -z "$fuzz" ] || wait $fuzz || status=1
  return $status
}

# idle COMMAND...: runs the command on what the rest leaves of the processors
# (SCHED_IDLE), or at the lowest priority where that cannot be had.
idle() {
  if chrt --idle 0 true 2>/dev/null; then
    chrt --idle 0 "$@"
  else
    nice -n 19 "$@"
  fi
}

status=0
stage install-deps scripts/install-deps.sh || exit 1
stage check-format scripts/check-format.sh || status=1
if stage configure configure_all; then
  pids=()
  wine_track &
  pids+=($!)
  native_track &
  pids+=($!)
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
else
  status=1
fi

echo
printf '%-18s %8s  %s\n' Stage Seconds Result
while read -r name seconds code; do
  result=ok
  [ "$code" -eq 0 ] || result="FAILED ($code)"
  printf '%-18s %8s  %s\n' "$name" "$seconds" "$result"
done <"$logs/stages"
if [ -f "$logs/test-win64.log" ]; then
  # ctest's line for each case ends in its own time: "Passed    1.23 sec".
  awk '/ Test +#[0-9]+: / && / sec$/ { n++; s += $(NF-1) }
       END { printf "Wine test cases: %d, their own times add up to %.0f s\n", n, s }' \
    "$logs/test-win64.log"
fi
echo "Test command took $(($(date +%s) - start)) s (load average $(cut -d' ' -f1-3 /proc/loadavg))."
exit $status
