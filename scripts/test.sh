#!/usr/bin/env bash
# Builds everything and runs every test: the formatting and the include
# directions, the portable core natively (ASan+UBSan, and ThreadSanitizer),
# the Windows programs and their tests under Wine, and a bounded run of each
# fuzz target (QX_FUZZ_SECONDS each, default 30). The tests run in private
# network namespaces where they can be made.
#
# Three tracks run side by side: the Windows build and its tests under Wine
# (whose prefixes are made while the build runs), and the two native builds
# with their tests and the fuzz pass. The Wine track goes first, since its tests
# wait on Wine's round trips, which a busy processor slows most: the native
# builds and tests run at a lower priority (nice 10), and the fuzz pass,
# which takes a fixed time, on what the others leave (SCHED_IDLE). Lower
# than nice 10, a native build would lose a good part of its share to the
# fuzz pass's several processes once the Wine track is done. Each stage's
# output goes to build/test-logs/STAGE.log and is shown when the stage
# fails; a table of what each stage took ends the run.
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
# The benchmark and the run command's window probe, which no test needs, are
# built beside the tests.
wine_track() {
  local prefixes tools status=0
  stage wine-prefixes scripts/wine-prefixes.sh build/win64 &
  prefixes=$!
  stage build-win64 cmake --build --preset win64 || status=1
  stage build-win64-tools nice -n 19 cmake --build --preset win64 \
    --target qxbench qxbench_peer window_probe &
  tools=$!
  wait $prefixes || status=1
  if [ $status -eq 0 ]; then
    stage test-win64 scripts/private-net.sh ctest --preset win64 -j "$(($(nproc) * 2))" || status=1
  fi
  wait $tools || status=1
  return $status
}

# The native build with ASan and UBSan, then its tests. The fuzz targets are
# part of that build and are built first: the fuzz pass takes a fixed time,
# and runs beside the rest of the build and the tests. It runs every target
# at once, so on a machine busy with the other tracks its targets share what
# is left rather than waiting their turn.
asan_track() {
  local status=0 fuzz=
  if stage build-fuzzers nice -n 10 cmake --build --preset native --target fuzzers -j "$(nproc)"
  then
    # Built: the pass must not run the build beside the one below.
    QX_FUZZ_BUILT=1 stage fuzz idle scripts/fuzz.sh "${QX_FUZZ_SECONDS:-30}" all &
    fuzz=$!
  else
    status=1
  fi
  if stage build-native nice -n 10 cmake --build --preset native -j "$(nproc)"; then
    stage test-native nice -n 10 scripts/private-net.sh ctest --preset native -j "$(nproc)" ||
      status=1
  else
    status=1
  fi
  [ -z "$fuzz" ] || wait $fuzz || status=1
  return $status
}

# The native build with ThreadSanitizer, then its tests.
tsan_track() {
  stage build-native-tsan nice -n 10 cmake --build --preset native-tsan -j "$(nproc)" &&
    stage test-native-tsan nice -n 10 scripts/private-net.sh ctest --preset native-tsan \
      -j "$(nproc)"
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
  for track in wine_track asan_track tsan_track; do
    $track &
    pids+=($!)
  done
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
