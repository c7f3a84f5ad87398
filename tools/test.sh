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
    virtual_session warm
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
