#!/usr/bin/env bash
# Opens the panel in Wine's control.exe on a simulated machine. Without a display it uses a virtual
# one, saves a picture of the window, says where, and closes it.
set -euo pipefail
source "$(dirname "$0")/common.sh"
machine=${1:-desktop}
if ! is_machine "$machine"; then
    say "unknown machine '$machine'; the machines are: $(machine_names | tr '\n' ' ')"
    exit 2
fi
need_packages
build
setup_prefix
export ZELKSIM_MACHINE=$machine
applet=$(windows_path "$bin_dir/zelkcpl.cpl")

if [ -n "${DISPLAY:-}" ]; then
    match_window_manager
    exec wine control.exe "$applet"
fi

virtual_session
wine control.exe "$applet" >/dev/null 2>&1 &
host=$!
title=$(printf '%s' 'Zelk Audio Manager')
window=
for _ in $(seq 1 150); do
    window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 "$host" 2>/dev/null || break
    sleep 0.2
done
picture=$build_dir/run-$machine.png
if [ -n "$window" ]; then
    # Let the fade-in finish before the picture is taken. It is taken from the screen over the window,
    # so that a menu or a question standing over it shows as it does there: a picture of the window
    # alone leaves such a window's place black.
    sleep 1.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$picture"
    say "the panel's window on the $machine machine: ${picture#"$root"/}"
    # The close button; closing the window ends the host.
    xdotool mousemove --window "$window" 729 17 click 1 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$host" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$host" 2>/dev/null; then
        say "the host was still running after the window closed"
        kill "$host" 2>/dev/null || true
    fi
else
    import -window root "$picture"
    say "the panel opened no window on the $machine machine; the screen is in ${picture#"$root"/}"
fi
