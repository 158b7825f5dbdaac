#!/usr/bin/env bash
# Builds everything and runs every test: the formatting and the include
# directions, the portable core natively (ASan+UBSan, and ThreadSanitizer),
# the Windows programs and their tests under Wine, and a bounded run of each
# fuzz target (QX_FUZZ_SECONDS each, default 30). The tests run in private
# network namespaces where they can be made.
#
# It runs in two phases. First every build at once, with the Wine prefixes
# made beside them, each native build's tests right after it, and the fuzz
# pass, which takes a fixed time, at a low priority once its targets are
# built. Then the Wine tests, once the Windows build is done, without the
# other builds: they mostly wait on Wine's round trips, which beside those
# took about a third more processor time. The native tests' last seconds may
# run beside the Wine tests' start, where ctest lists their cases one program
# after another and leaves a processor idle.
# Each stage's output goes to build/test-logs/STAGE.log and is shown when the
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

# passed STAGE: true when the stage ran and passed.
passed() {
  awk -v name="$1" '$1 == name && $3 == 0 { ok = 1 } END { exit !ok }' "$logs/stages"
}

# side_by_side FUNCTION...: runs them at once; fails when one of them failed.
side_by_side() {
  local job pid pids=() status=0
  for job in "$@"; do
    $job &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  return $status
}

# The Windows build, with the benchmark and the run command's window probe:
# no test needs them, but bench.sh and run.sh do.
build_win64() {
  stage build-win64 cmake --build --preset win64 --target all qxbench qxbench_peer window_probe
}
make_wine_prefixes() { stage wine-prefixes scripts/wine-prefixes.sh build/win64; }

# The fuzz pass, on a build of the fuzz targets alone: it runs no build of
# its own, which would run beside the rest of that build. Its time is fixed,
# and it runs beside the builds at a low priority (nice 10): a small steady
# share of the processors, so that it ends long before the Wine tests. (On
# what the builds left, SCHED_IDLE, it starved until they ended, and then
# took that time from the Wine tests: they took a quarter longer.)
fuzz_pass() {
  QX_FUZZ_BUILT=1 stage fuzz nice -n 10 scripts/fuzz.sh "${QX_FUZZ_SECONDS:-30}" all
}

# Each native build, then its tests; the ASan build's fuzz targets first,
# and their pass beside the rest.
asan_track() {
  local fuzz status=0
  stage build-fuzzers cmake --build --preset native --target fuzzers -j "$(nproc)" || return 1
  fuzz_pass &
  fuzz=$!
  stage build-native cmake --build --preset native -j "$(nproc)" &&
    stage test-native scripts/private-net.sh ctest --preset native -j "$(nproc)" || status=1
  wait "$fuzz" || status=1
  return $status
}
tsan_track() {
  stage build-native-tsan cmake --build --preset native-tsan -j "$(nproc)" &&
    stage test-native-tsan scripts/private-net.sh ctest --preset native-tsan -j "$(nproc)"
}

# Cases that take the desktop or the player's port run one at a time in each
# of the Wine lanes (cmake/wine_tests.cmake), the others beside them; they
# mostly wait on Wine, so twice as many run as there are processors.
test_win64() {
  passed build-win64 && passed wine-prefixes &&
    stage test-win64 scripts/private-net.sh ctest --preset win64 -j "$(($(nproc) * 2))"
}

status=0
stage install-deps scripts/install-deps.sh || exit 1
stage check-format scripts/check-format.sh || status=1
if stage configure configure_all; then
  asan_track &
  asan=$!
  tsan_track &
  tsan=$!
  side_by_side make_wine_prefixes build_win64 || status=1
  test_win64 || status=1
  wait "$asan" || status=1
  wait "$tsan" || status=1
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
