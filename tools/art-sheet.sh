#!/usr/bin/env bash
# Lays every rendered picture out on a dark and on a light ground, so that fringes, blur and
# misalignment show. Usage: tools/art-sheet.sh [SCALE]; writes build/shots/art-dark.png and art-light.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
art=$build_dir/art
sheet=$build_dir/shots
scale=${1:-3}
mkdir -p "$sheet/art"

# Keyed bitmaps show their key as see-through; the check box's key is black.
for file in "$art"/*.bmp "$art"/jack-*.png "$art"/beam-*.png "$art"/vendor.png "$art"/overlay-*.png "$art"/*.cur "$art"/applet.ico-32.png "$art"/lamp-*.ico-16.png; do
    name=$(basename "$file")
    case "$name" in
        check-*) key=black ;;
        credit-* | information* | tree-*) key=none ;;
        *) key=magenta ;;
    esac
    args=()
    [ "$key" = none ] || args=(-fuzz 0 -transparent "$key")
    small=$(identify -format '%w' "$file[0]")
    factor=1
    [ "$small" -gt 130 ] || factor=2
    [ "$small" -gt 64 ] || factor=$scale
    convert "$file[0]" "${args[@]}" -filter point -resize "$((factor * 100))%" +repage "$sheet/art/${name%.*}.png"
done
small=()
for file in "$sheet"/art/*.png; do
    case "$(basename "$file")" in background-* | title-*) ;; *) small+=("$file") ;; esac
done
for ground in dark:#101826 light:#e9ecef grey:#505050; do
    montage "${small[@]}" -background "${ground#*:}" \
        -geometry '+6+6' -tile 9x "$sheet/art-${ground%%:*}.png"
done

# The window's parts as each theme puts them together: face, title strip, logo, caption buttons, tabs,
# and a few controls and pictures of the pages where they will stand.
place() { printf -- '( %s -fuzz 0 -transparent magenta ) -geometry +%s+%s -composite ' "$1" "$2" "$3"; }
for theme in blue graphite silver; do
    # shellcheck disable=SC2046
    convert -size 770x520 xc:'#6a7a8a' \
        \( "$art/background-$theme.bmp" -fuzz 0 -transparent magenta \) -geometry +10+10 -composite \
        \( "$art/title-$theme.bmp" -fuzz 0 -transparent magenta \) -geometry +10+10 -composite \
        $(place "$art/logo.bmp" 11 13) $(place "$art/caption-help.bmp" 686 18) \
        $(place "$art/caption-minimise.bmp" 708 18) $(place "$art/caption-close.bmp" 730 18) \
        $(place "$art/tab-playback-on.bmp" 196 50) $(place "$art/tab-record-off.bmp" 315 50) \
        $(place "$art/tab-preferences-off.bmp" 434 50) \
        $(place "$art/check-on.bmp" 150 90 | sed 's/magenta/black/') $(place "$art/check-off.bmp" 150 114 | sed 's/magenta/black/') \
        $(place "$art/radio-on.bmp" 150 138) $(place "$art/radio-off.bmp" 150 162) \
        $(place "$art/button-face.bmp" 150 190) \
        $(place "$art/speaker-large.bmp" 300 90) $(place "$art/speaker-large-absent.bmp" 370 90) \
        $(place "$art/speaker.bmp" 440 90) $(place "$art/speaker-absent.bmp" 480 90) \
        $(place "$art/speaker-small.bmp" 520 100) $(place "$art/centre.bmp" 300 200) \
        $(place "$art/centre-absent.bmp" 380 200) $(place "$art/centre-small.bmp" 460 206) \
        $(place "$art/subwoofer.bmp" 510 200) $(place "$art/subwoofer-absent.bmp" 545 200) \
        $(place "$art/headphone.bmp" 300 260) \
        -fill '#505050' -draw 'roundrectangle 620,100 700,180 4,4' \
        "$art/jack-green-plugged.png" -geometry +630+110 -composite "$art/jack-green-empty.png" -geometry +660+110 -composite \
        "$art/jack-black-plugged.png" -geometry +630+140 -composite "$art/jack-square-empty.png" -geometry +660+140 -composite \
        -font Liberation-Sans -pointsize 11 -fill black \
        -annotate +232+65 Playback -annotate +350+65 Recording -annotate +464+65 Preferences \
        -annotate +178+205 "Test Speakers" -fill "$([ $theme = silver ] && echo black || echo white)" \
        -annotate +172+102 "Swap centre and subwoofer" -annotate +172+126 "Bass boost" \
        -annotate +172+150 "Large speakers" -annotate +172+174 "Small speakers" \
        "$sheet/art-window-$theme.png"
done
say "wrote the art sheets and window frames under $sheet"
