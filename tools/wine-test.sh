#!/usr/bin/env bash
# Runs one test program under Wine for CTest. Now and then, with several prefixes busy side by side, Wine
# ends a test program at once, before it has printed anything; the program never ran, so it is started
# again, once, and CTest's log says so. A program that ran and failed is never run again.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
wine "$@" >"$output" 2>&1 || status=$?
if [ "$status" -ne 0 ] && ! grep -q '\[==========\]' "$output"; then
    printf 'Wine ended the test program before it started (exit %d, output: %s); starting it again\n' \
        "$status" "$(tr -d '\r' <"$output" | head -c 300)"
    status=0
    wine "$@" >"$output" 2>&1 || status=$?
fi
cat "$output"
exit "$status"
