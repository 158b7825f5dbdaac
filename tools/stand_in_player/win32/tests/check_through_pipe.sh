#!/usr/bin/env bash
# The client check run the way its README says, through scripts/wine-run.sh,
# its output piped into a client that acts on each cue as its line arrives:
# every check passes, and the whole session takes less than one cue's wait.
#   check_through_pipe.sh STAND_IN.exe CUE_CLIENT.exe WINE_RUN [OPTION...]
set -uo pipefail
stand_in=$1 client=$2
shift 2
wait=20

output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" "$stand_in" --check-client --wait "$wait" | "$@" --beside "$client" >"$output"
codes=("${PIPESTATUS[@]}")
cat "$output"

fail() {
  echo "FAIL: $*"
  exit 1
}
[ "${codes[0]}" -eq 0 ] || fail "the check ended with exit code ${codes[0]}"
[ "${codes[1]}" -eq 0 ] || fail "the client ended with exit code ${codes[1]}"
grep -Eq '^[0-9]+ passed, 0 failed, 0 skipped' "$output" || fail "not every check passed"
! grep -Eq '^(FAIL|SKIPPED) ' "$output" || fail "a check did not pass"
took=$(sed -n 's/^  the session took \([0-9.]*\) s.*/\1/p' "$output")
[ -n "$took" ] || fail "the check did not say how long the session took"
awk -v took="$took" -v wait="$wait" 'BEGIN { exit !(took < wait) }' ||
  fail "the session took $took s, more than one cue's wait ($wait s): a cue came late"
echo "PASS: every check passed; the session took $took s (each cue waits $wait s)"
