#!/usr/bin/env bash
# Measures the panel against the yardstick applet (one window, 26 child dialogs of 14 stock controls):
# several runs of each under a virtual display, then the median of every figure and the ratios.
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs=${ZELK_BENCH_RUNS:-5}
need_packages
build
setup_prefix
virtual_session warm
# The runs start on the desktop machine as its file describes it; the first run of the panel stores what
# a first launch stores, and the others start as a person's next launches do.
use_machine desktop

bench=$build_dir/bench
results=$bench/results.txt
: >"$results"
# The two take turns, so that a machine that slows down or speeds up during the runs weighs on both.
for run in $(seq 1 "$runs"); do
    for applet in baseline panel; do
        case $applet in
            baseline) file=$bench/zelkbase.cpl ;;
            panel) file=$bin_dir/zelkcpl.cpl ;;
        esac
        say "$applet, run $run of $runs"
        line=$(wine "$bench/zelkbench.exe" "$(windows_path "$file")" 2>/dev/null | tr -d '\r')
        printf '%s %s\n' "$applet" "$line" >>"$results"
    done
done

# The median of each figure per applet, then a table of both with the targets.
awk '
function median(list, n,    sorted, i, j, t) {
    for (i = 1; i <= n; i++) sorted[i] = list[i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (sorted[j] < sorted[i]) { t = sorted[i]; sorted[i] = sorted[j]; sorted[j] = t }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
}
{
    for (i = 2; i <= NF; i++) {
        split($i, pair, "=")
        key = $1 SUBSEP pair[1]
        values[key, ++count[key]] = pair[2]
    }
}
END {
    for (key in count) {
        n = count[key]
        for (i = 1; i <= n; i++) list[i] = values[key, i]
        m[key] = median(list, n)
    }
    printf "%-34s %10s %10s %8s   %s\n", "figure (median of runs)", "baseline", "panel", "ratio", "target"
    row("launch to visible window, ms", "launch_ms", "ratio at most 1.25", 1.25, "ratio")
    row("launch to the end of the fade-in, ms", "faded_ms", "", 0, "")
    row("memory after every page, MiB", "memory_mib", "ratio at most 2", 2, "ratio")
    row("page switch painted, median ms", "switch_ms", "under 80 ms", 80, "panel")
    row("page switch painted, slowest ms", "switch_max_ms", "under 80 ms", 80, "panel")
    row("spectrum frame, processor ms", "frame_ms", "under 4 ms", 4, "panel")
    row("paints in 5 idle seconds", "idle_paints", "none", 0, "zero")
    row("driver calls in 5 idle seconds", "idle_calls", "none", 0, "zero")
}
function row(title, figure, target, limit, kind,    b, p, ratio, verdict) {
    b = (("baseline" SUBSEP figure) in m) ? m["baseline" SUBSEP figure] : ""
    p = (("panel" SUBSEP figure) in m) ? m["panel" SUBSEP figure] : ""
    ratio = (b != "" && p != "" && b > 0) ? sprintf("%.2f", p / b) : "-"
    verdict = ""
    if (kind == "ratio" && ratio != "-") verdict = (ratio <= limit) ? "met" : "MISSED"
    if (kind == "panel" && p != "") verdict = (p < limit) ? "met" : "MISSED"
    if (kind == "zero" && p != "") verdict = (p == 0) ? "met" : "MISSED"
    printf "%-34s %10s %10s %8s   %s %s\n", title, b == "" ? "-" : b, p == "" ? "-" : p, ratio, target, verdict
}' "$results"
