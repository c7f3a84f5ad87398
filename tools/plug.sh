#!/usr/bin/env bash
# ./dev plug JACK DEVICE: tells the running panel's simulated machine that DEVICE (or none) is now in
# JACK. ./dev plug alone lists the running machine's jacks and what is in each. With no panel running
# it says so, lists the jacks of every machine file, and fails.
set -euo pipefail
source "$(dirname "$0")/common.sh"
[ -f "$bin_dir/zelkplug.exe" ] || { say "build first: ./dev build"; exit 2; }
setup_prefix
status=0
DISPLAY= WINEDEBUG=-all wine "$bin_dir/zelkplug.exe" "$@" | tr -d '\r' || status=$?
if [ "$status" -eq 3 ] && [ $# -eq 0 ]; then
    for m in $(machine_names); do
        printf 'jacks on %s: %s\n' "$m" "$(jack_names "$m" | tr '\n' ' ' | sed 's/ $//')" >&2
    done
fi
exit "$status"
