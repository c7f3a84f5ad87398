#!/usr/bin/env bash
# Builds, then runs every test under CTest on a virtual display, and leaves no process behind.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_packages
build
setup_prefix
cleanup() {
    wineserver -k 2>/dev/null || true
    stop_display
}
trap cleanup EXIT
start_display
# One wineserver for the whole run keeps each test program's start warm. The first program starts
# Wine's own services, which would hold on to the output of whichever test came first.
wineserver -p 2>/dev/null || true
wine cmd /c exit >/dev/null 2>&1 || true
# Windows of one prefix share focus and capture, so the tests run one at a time.
ctest --preset default "$@"
