#!/usr/bin/env bash
# ./dev shots: opens the built panel in Wine's control.exe on a virtual display and saves a picture of
# every page it reaches through the tabs and the tree, and of the About box with its credits, under
# build/shots/, with a contact sheet of them all. The desktop is shown in each built-in theme, with a
# custom theme with and without a picture of its own and with the example skin, each pass also as the
# screen shows the window's shape; the levels pages once more with device pictures and with every
# playback device muted; a jack whose label changes; the crowded machine's tree scrolled, its levels
# strip and its Recording tab, which has no device; a bitmap of the user's own behind the mini panels'
# tree; the laptop with its playback pages, which the desktop lacks (the slider equalizer); a skin with
# an oversized logo.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_packages
build
setup_prefix
applet=$(windows_path "$bin_dir/zelkcpl.cpl")
shots=$build_dir/shots
rm -rf "$shots"
mkdir -p "$shots"

virtual_session

title='Zelk Audio Manager'
sections=(playback record preferences)
tab_x=(243 362 481)  # the centres of the three section tabs
tab_y=52
tree_steps=16        # enough Down keys to pass every row of a section

store() { wine reg add "$state" /v "$1" /t REG_DWORD /d "$2" /f >/dev/null 2>&1; }
store_text() { wine reg add "$state" /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1; }
main_window() { xdotool search --name "^$title\$" 2>/dev/null | head -n 1; }
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
is_visible() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1"; }
is_gone() { ! is_visible "$1"; }
# until TRIES COMMAND...: true as soon as the command succeeds, polled every 0.2 s; false after TRIES.
until_true() {
    local tries=$1 _
    shift
    for _ in $(seq 1 "$tries"); do "$@" && return 0; sleep 0.2; done
    return 1
}
# The largest window that is visible now and was not in the list given (one id a line); none when no
# window came.
new_window() {
    local id WIDTH HEIGHT X Y SCREEN WINDOW best= area=0
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null | grep -vxF -f <(printf '%s\n' "$1")); do
        WIDTH=0 HEIGHT=0
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
        [ $((WIDTH * HEIGHT)) -le "$area" ] || { area=$((WIDTH * HEIGHT)); best=$id; }
    done
    [ -n "$best" ] && printf '%s\n' "$best"
}
# The About box: it carries the same title as the main window.
about_box() { xdotool search --name "^$title\$" 2>/dev/null | grep -vx "$window" | head -n 1; }

# Starts the panel and waits for its window, faded in; false, with a picture of the screen, when none
# opens.
open_panel() {
    wine control.exe "$applet" >/dev/null 2>&1 &
    host=$!
    window=
    for _ in $(seq 1 150); do
        window=$(main_window) && [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        say "the panel opened no window for $1"
        import -window root "$shots/$1-failed.png"
        return 1
    fi
    # The fade-in, and on a busy machine the first paints, which may still be on their way while the
    # start-up goes on: the window is ready once three pictures of it, half a second apart, agree.
    local before= now same=0 _
    for _ in $(seq 1 40); do
        sleep 0.5
        is_visible "$window" || continue
        now=$(import -window "$window" png:- 2>/dev/null | md5sum) || continue
        if [ "$now" = "$before" ]; then
            same=$((same + 1))
            [ "$same" -lt 2 ] || return 0
        else
            same=0
        fi
        before=$now
    done
}
# Closes the window with its close button and waits for the host to end.
close_panel() {
    xdotool mousemove --window "$window" 729 17 click 1 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$host" 2>/dev/null || break; sleep 0.2; done
    kill "$host" 2>/dev/null || true
    timeout 20 wineserver -w 2>/dev/null || true
}
# A picture of the window, kept only when it differs from the one before.
last_sum=
snap() {
    local file=$shots/$1.png sum
    import -window "$2" "$file"
    sum=$(md5sum <"$file" | cut -d' ' -f1)
    if [ "$sum" = "$last_sum" ]; then rm -f "$file"; else last_sum=$sum; fi
}
# walk NAME SECTION...: the tab of each section, then every row of its tree.
walk() {
    local name=$1 s step
    shift
    for s in "$@"; do
        xdotool mousemove --window "$window" "${tab_x[$s]}" "$tab_y" click 1
        sleep 0.4
        snap "$name-${sections[$s]}-00" "$window"
        xdotool mousemove --window "$window" 60 75 click 1
        for step in $(seq -w 1 $tree_steps); do
            xdotool key --window "$window" Down
            sleep 0.25
            snap "$name-${sections[$s]}-$step" "$window"
        done
        # Back to the first device, whose page the walk down may have passed by.
        xdotool key --window "$window" Home
        sleep 0.25
        snap "$name-${sections[$s]}-first" "$window"
    done
}
# The screen where the window lies, with whatever stands over it.
snap_screen() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$2")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$1.png"
}
# The speaker set-up page's dialogs: the subwoofer's pop-up with its crossover, and the channel levels.
# Each is taken from the screen over the window, as it has no title to find it by.
speaker_dialogs() {
    local shown step
    xdotool mousemove --window "$window" "${tab_x[0]}" "$tab_y" click 1
    sleep 0.4
    xdotool mousemove --window "$window" 60 75 click 1
    xdotool key --window "$window" Down
    sleep 0.4
    shown=$(visible_windows)
    xdotool mousemove --window "$window" 274 137 click 1  # the subwoofer
    sleep 0.6
    snap_screen "$1-speaker-popup" "$window"
    # The pop-up closes once the pointer has left it; Wine does not always notice the first move.
    for step in $(seq 1 10); do
        [ "$(visible_windows)" -gt "$shown" ] || break
        xdotool mousemove --window "$window" $((400 + step % 2 * 10)) 450
        sleep 0.6
    done
    local before levels
    before=$(xdotool search --onlyvisible --name '' 2>/dev/null)
    xdotool mousemove --window "$window" 202 196 click 1  # Balance
    if ! until_true 25 new_window "$before" >/dev/null; then
        say "the channel level dialog did not open for $1"
        return 0
    fi
    levels=$(new_window "$before" || true)
    sleep 0.4  # its first paint
    snap_screen "$1-channel-levels" "$window"
    # Escape closes it; the About box can open only once it is gone. A key that Wine missed is sent
    # again, to the dialog itself, so that it never reaches the main window (which it would minimise).
    xdotool key Escape
    for step in $(seq 1 5); do
        until_true 10 is_gone "$levels" && return 0
        xdotool windowfocus "$levels" key Escape 2>/dev/null || true
    done
    say "the channel level dialog did not close for $1"
}
# The logo button opens the About box.
about() {
    local box= _
    xdotool mousemove --window "$window" 40 20 click 1
    for _ in $(seq 1 25); do
        box=$(about_box || true)
        [ -n "$box" ] && is_visible "$box" && break
        box=
        sleep 0.2
    done
    if [ -z "$box" ]; then
        say "the About box did not open for $1"
        import -window root "$shots/$1-about-failed.png"
        return 0
    fi
    sleep 0.4  # its credits' first paint
    import -window "$box" "$shots/$1-about.png" || say "the About box went before its picture for $1"
    # Wine may have given the box another X window since it was found: find it again for the key. The
    # box closes at the key's press, so the release that follows may find no window.
    box=$(about_box || true)
    [ -z "$box" ] || xdotool key --window "$box" Return 2>/dev/null || true
    until_true 25 is_gone "$box" || true
}
# theme NUMBER: the stored choices of a pass. Each built-in theme shows the surround pages at another
# level of the Dolby setting.
dolby_levels=(1 5 2)
theme() {
    store 'storage|1|8||config_theme' "$1"
    [ "$1" -gt 2 ] || store 'storage|8|8||config_dolby' "${dolby_levels[$1]}"
    store 'storage|1|8||config_navtop' 0
    store 'storage|8|8||config_credits' 8188  # every row of the credits
}

passes=(blue graphite silver custom picture skin)
# A background of the user's own for the custom theme: quiet, and a rectangle without a shape.
picture=$build_dir/shots-input/background.png
mkdir -p "$(dirname "$picture")"
convert -size 750x500 gradient:'#3a4a3c'-'#121a14' "$picture"
# look NAME: the stored choices of a pass's theme, custom colours, picture or skin.
look() {
    case $1 in
        custom | picture)
            store 'storage|1|8||config_textcolor' $((0x9CE6FF))
            store 'storage|1|8||config_slidercolor' $((0x3CB4F0))
            store 'storage|1|8||config_graphics' 1
            ;;&
        picture) store_text 'storage|1|8||config_background' "$(windows_path "$picture")" ;;
        skin) store_text 'storage|1|8||config_skin' "$(windows_path "$bin_dir/skins/example.xml")" ;;
    esac
    # The built-in themes by their numbers; the custom theme, under a picture or a skin, is the user's.
    case $1 in
        blue) theme 0 ;;
        graphite) theme 1 ;;
        silver) theme 2 ;;
        *) theme 4 ;;
    esac
}

for pass in 0 1 2 3 4 5; do
    name=${passes[$pass]}
    use_machine desktop
    look "$name"
    open_panel "$name" || continue
    snap_screen "$name-screen" "$window"
    walk "$name" 0 1 2
    [ "$pass" -ge 3 ] || speaker_dialogs "$name"
    about "$name"
    close_panel
done

# The levels pages with device pictures in place of the names.
for pass in 0 1 2; do
    name=${passes[$pass]}
    use_machine desktop
    theme "$pass"
    store 'storage|8|8||config_levels' 1
    open_panel "$name-pictures" || continue
    for s in 0 1; do
        xdotool mousemove --window "$window" "${tab_x[$s]}" "$tab_y" click 1
        sleep 0.4
        snap "$name-${sections[$s]}-pictures" "$window"
    done
    close_panel
done

# Every playback device muted, so that the master is muted too, in a built-in theme, over a picture of
# the user's own and in the skin.
for name in blue picture skin; do
    use_machine desktop
    look "$name"
    for handle in 0x10001 0x10002 0x10003 0x10004; do store "mute $handle" 1; done
    open_panel "$name-muted" || continue
    snap "$name-playback-muted" "$window"
    close_panel
done

# A jack whose label changes: the blue jack, plugged with a microphone, is told that it is one through
# the question's menu (its second entry), over each kind of background.
for name in blue picture skin; do
    use_machine desktop
    look "$name"
    store 'storage|0|8||showeventdialog1a' 1
    open_panel "$name-relabel" || continue
    shown=$(xdotool search --onlyvisible --name '' 2>/dev/null)
    DISPLAY= wine "$bin_dir/zelkplug.exe" rear-blue mic >/dev/null 2>&1 || true
    if until_true 25 new_window "$shown" >/dev/null; then
        xdotool key Down Down Return
        until_true 25 is_gone "$(new_window "$shown")" || true
        sleep 0.4
        snap "$name-jackmap-relabelled" "$window"
    else
        say "the jack's question did not come for $name"
    fi
    close_panel
done

# The crowded machine's levels strip, with the columns that fit; its tree, longer than its box: at its
# end by the keys, then part way back by the wheel; the master a page lower by a click in its channel
# and a page higher again by the keys, every knob following it in one row; then its Recording tab.
use_machine crowded
theme 0
if open_panel crowded; then
    xdotool mousemove --window "$window" "${tab_x[0]}" "$tab_y" click 1
    sleep 0.4
    snap crowded-levels "$window"
    xdotool mousemove --window "$window" 60 75 click 1
    xdotool key --window "$window" End
    sleep 0.4
    snap crowded-tree-end "$window"
    xdotool mousemove --window "$window" 60 250 click 4 click 4 click 4
    sleep 0.4
    snap crowded-tree-wheel "$window"
    xdotool mousemove --window "$window" 163 430 click 1
    sleep 0.4
    snap crowded-levels-lowered "$window"
    xdotool key --window "$window" Prior
    sleep 0.4
    snap crowded-levels-raised "$window"
    # The Recording tab of a machine without inputs: an empty tree and no device's page.
    xdotool mousemove --window "$window" "${tab_x[1]}" "$tab_y" click 1
    sleep 0.4
    snap crowded-record "$window"
    close_panel
fi

# A bitmap of the user's own behind the tree, as the rows under the mini panels' root come and go: from
# the general preferences to the mini panels.
bitmap=$build_dir/shots-input/background.bmp
convert -size 750x500 gradient:'#5a2a4c'-'#10203a' "$bitmap"
use_machine desktop
look custom
store_text 'storage|1|8||config_background' "$(windows_path "$bitmap")"
if open_panel picture-bmp; then
    xdotool mousemove --window "$window" "${tab_x[2]}" "$tab_y" click 1
    sleep 0.4
    xdotool mousemove --window "$window" 60 105 click 1  # General
    sleep 0.4
    xdotool mousemove --window "$window" 60 121 click 1  # the mini panels' root
    sleep 0.4
    xdotool mousemove --window "$window" 400 450
    sleep 0.2
    snap picture-bmp-minipanels "$window"
    close_panel
fi

# The jack map's other looks, each with the question that a microphone in the line-in jack raises:
# drawn sockets, and indicator boxes with line outs named by channel pair and no "Other" item, alone and
# together with the driver's colours. Values of Config_Portmap, in decimal.
looks=(drawn:96 indicators:46 drawn-indicators:114)
for pass in 0 1 2; do
    name=${passes[$pass]}
    for look in "${looks[@]}"; do
        use_machine desktop
        theme "$pass"
        store 'storage|0|8||showeventdialog1a' 1
        store 'storage|8|8||config_portmap' "${look#*:}"
        open_panel "$name-jackmap-${look%%:*}" || continue
        snap "$name-jackmap-${look%%:*}" "$window"
        DISPLAY= wine "$bin_dir/zelkplug.exe" rear-blue mic >/dev/null 2>&1 || true
        sleep 0.8
        eval "$(xdotool getwindowgeometry --shell "$window")"
        import -window root -crop "1000x500+$X+$Y" +repage "$shots/$name-jackmap-${look%%:*}-question.png"
        xdotool key Escape
        sleep 0.3
        DISPLAY= wine "$bin_dir/zelkplug.exe" rear-blue none >/dev/null 2>&1 || true
        sleep 0.3
        xdotool key Escape  # the question that the unplugging may raise
        close_panel
    done
done

# A skin whose brand logo is far larger than its room below the tree: it is shrunk into it.
logo_skin=$build_dir/shots-input/oversized-logo.xml
convert -size 2000x2000 xc:'#FF00FF' +antialias -fill '#2F6FB8' -draw 'circle 1000,1000 1000,80' \
    -fill white -draw 'rectangle 560,880 1440,1120' "$(dirname "$logo_skin")/oversized-logo.bmp"
cat >"$logo_skin" <<'SKIN'
<?xml version="1.0" encoding="UTF-8"?>
<RIDUZARE>
  <PANEL name="ZELKCPL">
    <CONTROL name="Brand"><ID>0</ID><IM1>oversized-logo.bmp</IM1></CONTROL>
  </PANEL>
</RIDUZARE>
SKIN
use_machine desktop
theme 0
store_text 'storage|1|8||config_skin' "$(windows_path "$logo_skin")"
if open_panel oversized-logo; then
    snap oversized-logo "$window"
    close_panel
fi

# The laptop's playback pages.
for pass in 0 1 2; do
    name=laptop-${passes[$pass]}
    use_machine laptop
    theme "$pass"
    open_panel "$name" || continue
    walk "$name" 0
    close_panel
done
use_machine desktop

count=$(find "$shots" -name '*.png' | wc -l)
montage "$shots"/*.png -tile 6x -geometry 375x250+4+4 -background '#202020' "$shots/contact-sheet.png" 2>/dev/null || true
say "$count pictures and a contact sheet in ${shots#"$root"/}"
