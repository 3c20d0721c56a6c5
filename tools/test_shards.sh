#!/usr/bin/env bash
# Runs every GoogleTest binary of a build (build/bin/*_tests) in shards: each binary split
# into SHARDS parts by GoogleTest's own sharding, one process a part, as many at once as
# the machine has cores. A process runs many tests, so the start-up of the program's
# libraries (and of a sanitizer's runtime) is paid once a shard rather than once a test.
# Each shard's log goes to OUT/<binary>-<shard>.log; the log of a failed shard is shown
# whole.
#   tools/test_shards.sh BUILD SHARDS FILTER OUT
# FILTER: a GoogleTest filter ("-A.*:B.*" leaves out A and B). A shard longer than 15
# minutes is stopped and fails. Ends with "N passed, M failed" and fails when a test or a
# shard failed.
set -euo pipefail
build="$(cd "$1" && pwd)"
shards="$2"
filter="$3"
out="$4"
rm -rf "$out" && mkdir -p "$out"
# the tests find their fixtures from the tests folder of the build, as under ctest
cd "$build/tests"
export QT_QPA_PLATFORM=offscreen
run_shard() {
  local exe="$1" index="$2" log
  log="$out/$(basename "$exe")-$index.log"
  set +e
  GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$index" timeout 900 "$exe" \
    --gtest_filter="$filter" --gtest_also_run_disabled_tests >"$log" 2>&1
  echo "$?" >"$log.rc"
}
export -f run_shard
export out shards filter
for exe in "$build"/bin/*_tests; do
  for ((i = 0; i < shards; ++i)); do echo "$exe $i"; done
done | xargs -P "$(nproc)" -L 1 bash -c 'run_shard "$0" "$1"'

passed=0
failed=0
status=0
for log in "$out"/*.log; do
  rc="$(cat "$log.rc")"
  p="$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' "$log")"
  f="$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:$/\1/p' "$log")"
  passed=$((passed + ${p:-0}))
  failed=$((failed + ${f:-0}))
  if [ "$rc" -ne 0 ]; then
    status=1
    # a shard that ended without its summary (a crash, a sanitizer's report at exit, the
    # time limit) counts as one failure
    [ -n "$f" ] || failed=$((failed + 1))
    echo "==== $(basename "$log" .log) (exit $rc) ===="
    cat "$log"
  fi
done
echo "$passed passed, $failed failed"
exit "$status"
