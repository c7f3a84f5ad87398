#!/usr/bin/env bash
# ./dev shots: opens the built panel in Wine's control.exe on a virtual display, once for each built-in
# theme, and saves a picture of every page it reaches through the tabs and the tree, and of the About
# box with its credits, under build/shots/, with a contact sheet of them all.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_packages
build
setup_prefix
export ZELKSIM_MACHINE=desktop
applet=$(windows_path "$bin_dir/zelkcpl.cpl")
shots=$build_dir/shots
rm -rf "$shots"
mkdir -p "$shots"

cleanup() {
    wineserver -k 2>/dev/null || true
    stop_display
}
trap cleanup EXIT
start_display

title='Zelk Audio Manager'
state='HKCU\Software\Zelk Simulator\Machines\desktop'
themes=(blue graphite silver)
dolby_levels=(1 5 2)  # each theme shows the surround pages at another level
sections=(playback record preferences)
tab_x=(243 362 481)  # the centres of the three section tabs
tab_y=52
tree_steps=12        # enough Down keys to pass every leaf of a section

store() { wine reg add "$state" /v "$1" /t REG_DWORD /d "$2" /f >/dev/null 2>&1; }
main_window() { xdotool search --name "^$title\$" 2>/dev/null | head -n 1; }
# A picture of the window, kept only when it differs from the one before.
last_sum=
snap() {
    local file=$shots/$1.png sum
    import -window "$2" "$file"
    sum=$(md5sum <"$file" | cut -d' ' -f1)
    if [ "$sum" = "$last_sum" ]; then rm -f "$file"; else last_sum=$sum; fi
}

for theme in 0 1 2; do
    name=${themes[$theme]}
    store 'storage|1|8||config_theme' "$theme"
    store 'storage|1|8||config_navtop' 0
    store 'storage|8|8||config_credits' 8188  # every row
    store 'storage|8|8||config_dolby' "${dolby_levels[$theme]}"
    wine control.exe "$applet" >/dev/null 2>&1 &
    host=$!
    window=
    for _ in $(seq 1 150); do
        window=$(main_window) && [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        say "the panel opened no window in the $name theme"
        import -window root "$shots/$name-failed.png"
        continue
    fi
    sleep 1.5  # the fade-in
    for s in 0 1 2; do
        xdotool mousemove --window "$window" "${tab_x[$s]}" "$tab_y" click 1
        sleep 0.4
        snap "$name-${sections[$s]}-00" "$window"
        xdotool mousemove --window "$window" 60 75 click 1
        for step in $(seq -w 1 $tree_steps); do
            xdotool key --window "$window" Down
            sleep 0.25
            snap "$name-${sections[$s]}-$step" "$window"
        done
    done
    # The logo button opens the About box; it carries the same title as the main window.
    xdotool mousemove --window "$window" 40 20 click 1
    sleep 1
    about=$(xdotool search --name "^$title\$" 2>/dev/null | grep -vx "$window" | head -n 1 || true)
    if [ -n "$about" ]; then
        import -window "$about" "$shots/$name-about.png"
        xdotool key --window "$about" Return
        sleep 0.3
    fi
    xdotool mousemove --window "$window" 729 17 click 1 2>/dev/null || true  # the close button
    for _ in $(seq 1 50); do kill -0 "$host" 2>/dev/null || break; sleep 0.2; done
    kill "$host" 2>/dev/null || true
    timeout 20 wineserver -w 2>/dev/null || true
done
store 'storage|1|8||config_theme' 0
store 'storage|8|8||config_dolby' 2

count=$(find "$shots" -name '*.png' | wc -l)
montage "$shots"/*.png -tile 6x -geometry 375x250+4+4 -background '#202020' "$shots/contact-sheet.png" 2>/dev/null || true
say "$count pictures and a contact sheet in ${shots#"$root"/}"
