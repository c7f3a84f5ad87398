#!/bin/sh
# Writes a RIFF/WAVE file of silence in the extensible PCM layout.
# Usage: silence.sh OUTPUT CHANNELS RATE BITS FRAMES CHANNEL_MASK
set -eu
[ $# -eq 6 ] || { echo "usage: $0 OUTPUT CHANNELS RATE BITS FRAMES CHANNEL_MASK" >&2; exit 2; }
output=$1 channels=$2 rate=$3 bits=$4 frames=$5 mask=$6

extensible_tag=65534  # WAVE_FORMAT_EXTENSIBLE
extension_size=22
format_size=$((18 + extension_size))
block=$((channels * bits / 8))
data_size=$((frames * block))

byte() { printf "\\$(printf '%03o' "$1")"; }
le16() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }

partial=$output.partial
{
    printf 'RIFF'; le32 $((4 + 8 + format_size + 8 + data_size)); printf 'WAVE'
    printf 'fmt '; le32 $format_size
    le16 $extensible_tag; le16 "$channels"; le32 "$rate"; le32 $((rate * block)); le16 $block; le16 "$bits"
    le16 $extension_size; le16 "$bits"; le32 $((mask))
    # The PCM sub-format: 00000001-0000-0010-8000-00AA00389B71.
    le32 1; le16 0; le16 16; for b in 128 0 0 170 0 56 155 113; do byte $b; done
    printf 'data'; le32 $data_size
    head -c $data_size /dev/zero
} >"$partial"
mv "$partial" "$output"
