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
# One wineserver for the whole run keeps each test program's start warm.
wineserver -p
# The first program that opens a window starts Wine's desktop process, which inherits its output: were
# that a test under CTest, CTest would wait on the pipe until the time limit. So a program starts it here.
wine cmd /c exit </dev/null >/dev/null 2>&1
# Windows of one prefix share focus and capture, so the tests run one at a time.
ctest --preset default
