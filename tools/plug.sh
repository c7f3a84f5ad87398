#!/usr/bin/env bash
# ./dev plug JACK DEVICE: tells the running panel's simulated machine that DEVICE (or none) is now in
# JACK. With no panel running, the change is stored for the machine that ZELKSIM_MACHINE names.
set -euo pipefail
source "$(dirname "$0")/common.sh"
[ -f "$bin_dir/zelkplug.exe" ] || { say "build first: ./dev build"; exit 2; }
setup_prefix
DISPLAY= wine "$bin_dir/zelkplug.exe" "$1" "$2"
