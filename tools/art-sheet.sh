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
for file in "$art"/*.bmp "$art"/jack-*.png "$art"/beam-*.png "$art"/vendor.png "$art"/overlay-*.png "$art"/*.cur "$art"/applet.ico-32.png; do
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
    convert "$file[0]" "${args[@]}" -filter point -resize "$((factor * 100))%" "$sheet/art/${name%.*}.png"
done
small=()
for file in "$sheet"/art/*.png; do
    case "$(basename "$file")" in background-* | title-*) ;; *) small+=("$file") ;; esac
done
for ground in dark:#101826 light:#e9ecef grey:#505050; do
    ink=white
    [ "${ground%%:*}" = light ] && ink=black
    montage -label '%t' "${small[@]}" -background "${ground#*:}" -fill "$ink" -pointsize 10 \
        -geometry '+6+6' -tile 9x "$sheet/art-${ground%%:*}.png"
done

# The window's frame as each theme puts it together: face, title strip, logo, caption buttons, tabs.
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
        -font Liberation-Sans -pointsize 11 -fill black \
        -annotate +232+65 Playback -annotate +350+65 Recording -annotate +464+65 Preferences \
        "$sheet/art-window-$theme.png"
done
say "wrote the art sheets and window frames under $sheet"
