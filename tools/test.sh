#!/usr/bin/env bash
# Builds, then runs the tests under CTest and leaves no process behind. Windows of one Wine prefix share
# focus and capture, so the tests of one prefix run one at a time; the tests are dealt out to a few
# prefixes, each with its own virtual display, which run side by side.
set -euo pipefail
source "$(dirname "$0")/common.sh"
shards=${ZELK_TEST_SHARDS:-6}
# A chosen few run in one prefix, so that no share is left without a test.
[ $# -eq 0 ] || shards=1
need_packages
build

# run_shard N: every shards-th test from the N-th, in the N-th prefix.
run_shard() {
    # Prefixes of their own: what the tests store never reaches the one that ./dev run uses.
    local shard=$1 prefix=$build_dir/wineprefix-$shard
    shift
    setup_prefix "$prefix"
    cleanup() {
        wineserver -k 2>/dev/null || true
        stop_display
    }
    trap cleanup EXIT
    start_display
    match_window_manager
    # One wineserver for the whole run keeps each test program's start warm. The first program starts
    # Wine's own services, which would hold on to the output of whichever test came first.
    wineserver -p 2>/dev/null || true
    wine cmd /c exit >/dev/null 2>&1 || true
    ctest --preset default -I "$shard,,$shards" "$@"
}

pids=()
for shard in $(seq 1 "$shards"); do
    (run_shard "$shard" "$@") >"$build_dir/tests-$shard.log" 2>&1 &
    pids+=($!)
done
status=0
for shard in $(seq 1 "$shards"); do
    wait "${pids[$((shard - 1))]}" || status=1
    say "--- tests, share $shard of $shards"
    cat "$build_dir/tests-$shard.log" >&2
done
[ "$status" -eq 0 ] && say "every share of the tests passed" || say "some tests failed; see above"
exit "$status"
