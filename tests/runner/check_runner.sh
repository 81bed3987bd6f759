#!/usr/bin/env bash
# The test runner's rule, shown failing once for each way a run can lie:
# every fixture program runs through scripts/gtest-run in one mode, and the
# runner's verdict and reason must be the expected ones.
#   check_runner.sh host|wine|desktop FIXTURE_DIR
# Needs, under Wine, what the ctest entry gives: KS_WINE_ROOT, KS_WINE_BASE,
# KS_LAUNCHER; KS_ARTIFACTS is where each row's artifacts go.
set -u
mode=$1
dir=$2
here=$(dirname "$(realpath "$0")")
run=$here/../../scripts/gtest-run
ext=""
[ "$mode" = host ] || ext=.exe
artifacts=${KS_ARTIFACTS:-$(mktemp -d)}
failures=0
# Run names carry this check's id: another build tree may run the same rows at the same time.
tag=_$$

# The processes (pid and name) whose environment carries the test name of a
# row's run, optionally only those whose name starts with $2.
left_of() {
  local env pid comm out=""
  for env in /proc/[0-9]*/environ; do
    grep -qazxF "KS_TEST_NAME=$1" "$env" 2>/dev/null || continue
    pid=${env#/proc/}
    pid=${pid%/environ}
    comm=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
    [[ "$comm" == "${2:-}"* ]] && out+="$pid ($comm) "
  done
  printf '%s' "$out"
}

fail() {
  echo "FAIL: $row: $*"
  failures=$((failures + 1))
}

# row NAME EXPECT(pass|fail) MUST_SAY FIXTURE [arguments...]; the environment
# of the call applies to the run. The runner's output is in $said afterwards.
row() {
  row=$1 expect=$2 must_say=$3 fixture=$4
  shift 4
  said=$(KS_TEST_NAME="runner_${mode}_$row$tag" KS_ARTIFACTS="$artifacts/$row" "$run" "$mode" \
    "$dir/runner_fixture_$fixture$ext" "$@" 2>&1)
  status=$?
  if [ "$expect" = pass ] && [ "$status" -ne 0 ]; then fail "the run failed (status $status)"; fi
  if [ "$expect" = fail ] && [ "$status" -eq 0 ]; then fail "the run passed"; fi
  if ! grep -qF -- "$must_say" <<<"$said"; then fail "the runner did not say: $must_say"; fi
  echo "---- $row: status $status"
  grep '^gtest-run:' <<<"$said"
}

row passes pass "passed: 2 tests ran, none failed, exit status 0" passes
row no_test_ran fail "(b) no test ran" passes --gtest_filter=NoSuchTest.*
row test_failure fail "(b) the results hold failures: Fixture.Fails" test_failure
row exit_mid_test fail "(a) no results file from this run" exit_mid_test
# Only the exit status tells of it: the results file is clean.
row teardown_failure fail "(c) exit status 1" teardown_failure
if grep -q '(b)' <<<"$said"; then fail "the results file was expected to be clean"; fi

# A crash at exit after a failure is never forgiven: neither a test's failure
# nor a suite teardown's.
KS_FIXTURE_CRASH_AT_EXIT=1 row crash_after_failure fail "(b) the results hold failures: Fixture.Fails" test_failure
KS_FIXTURE_CRASH_AT_EXIT=1 row crash_after_teardown_failure fail "(c) exit status 139" teardown_failure
# After a clean run it is forgiven under plain Wine alone, said, and counted.
if [ "$mode" = wine ]; then
  counted=$artifacts/forgiven.txt
  rm -f "$counted"
  KS_FORGIVEN_FILE=$counted KS_FIXTURE_CRASH_AT_EXIT=1 row crash_after_passing pass \
    "FORGIVEN: Wine crashed (status 139)" passes
  grep -qx "runner_${mode}_crash_after_passing$tag" "$counted" 2>/dev/null || fail "the forgiven run is not counted"
else
  KS_FIXTURE_CRASH_AT_EXIT=1 row crash_after_passing fail "(c) exit status 139" passes
fi

# A run past its deadline is ended, named, and pictured; nothing of it is left.
KS_TEST_DEADLINE=8 row hangs fail "gtest-run: runner_${mode}_hangs$tag: TIMEOUT: still running after 8 s" hangs
ended_at=$SECONDS
if [ "$mode" != host ]; then
  [ -s "$artifacts/hangs/timeout.png" ] || fail "no screenshot at $artifacts/hangs/timeout.png"
  ended=$(grep -o 'ended processes.*' <<<"$said")
  [ -n "$ended" ] || fail "the runner did not say what it ended"
  for id in $(grep -o '(pid [0-9]*)\|group [0-9]*' <<<"$ended" | grep -o '[0-9]*'); do
    [ -e "/proc/$id" ] && fail "process $id ($(cat /proc/$id/comm 2>/dev/null)) is still there"
  done
fi
# The runner's watchdog notices within a second that the runner is gone.
until [ -z "$(left_of "runner_${mode}_hangs$tag")" ] || [ "$SECONDS" -ge $((ended_at + 5)) ]; do sleep 0.1; done
left=$(left_of "runner_${mode}_hangs$tag")
[ -z "$left" ] || fail "5 s after the run, processes of it are still there: $left"

# A runner killed outright (ctest's own time-out kills the tree below it)
# still leaves nothing behind: its watchdog ends what it started.
row=killed
KS_TEST_NAME="runner_${mode}_killed$tag" KS_TEST_DEADLINE=120 KS_ARTIFACTS="$artifacts/killed" "$run" "$mode" \
  "$dir/runner_fixture_hangs$ext" >/dev/null 2>&1 &
runner=$!
started=$SECONDS
until [ -n "$(left_of "runner_${mode}_killed$tag" runner_fixture)" ] || [ "$SECONDS" -ge $((started + 30)) ]; do
  sleep 0.1
done
[ -n "$(left_of "runner_${mode}_killed$tag" runner_fixture)" ] || fail "the hanging fixture never started"
sleep 1
kill -KILL "$runner"
wait "$runner" 2>/dev/null
killed_at=$SECONDS
until [ -z "$(left_of "runner_${mode}_killed$tag")" ] || [ "$SECONDS" -ge $((killed_at + 30)) ]; do sleep 0.1; done
left=$(left_of "runner_${mode}_killed$tag")
[ -z "$left" ] || fail "30 s after the runner was killed, processes of its run are still there: $left"
echo "---- killed: $([ -z "$left" ] && echo "nothing of the run was left")"

if [ "$failures" -gt 0 ]; then
  echo "check_runner ($mode): $failures failures"
  exit 1
fi
echo "check_runner ($mode): the runner judged every fixture as it should"
