#!/usr/bin/env bash
# Draws the program's icon, src/app/win32/resources/quillomarex.ico: a yellow
# play sign on a navy window in a teal frame, with a grey bar below the sign
# where there is room for it (32 pixels and up). Each size that Windows asks
# for at 100 to 200 % is drawn for itself (16, 20, 24, 32, 40, 48 and 64
# pixels, and 256 for Explorer's largest view), with its edges on whole
# pixels and only the sign's slanted edges smoothed, in 32 bits with alpha.
# The .ico is kept in the repository, so a build needs no ImageMagick; run
# this after changing the picture:
#   scripts/draw-icon.sh [OUTPUT.ico]
set -euo pipefail

output=${1:-$(dirname "$0")/../src/app/win32/resources/quillomarex.ico}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# round VALUE: to the nearest whole pixel, halves up.
round() { awk -v v="$1" 'BEGIN { printf "%d", int(v + 0.5) }'; }
# at SIZE DESIGN: a length of the 32-pixel design at SIZE, rounded.
at() { round "$(awk -v s="$1" -v d="$2" 'BEGIN { print d * s / 32 }')"; }

images=()
for size in 16 20 24 32 40 48 64 256; do
  frame=$(at "$size" 2)
  ((frame >= 1)) || frame=1
  inner=$((size - frame - 1))
  # The sign: a left edge, a top and a bottom on whole pixels, the point
  # half-way down; ImageMagick takes pixel centres, so edges are at - 0.5.
  left=$(at "$size" 9)
  top=$(at "$size" 7)
  bottom=$(at "$size" 26)
  point=$(at "$size" 26)
  middle=$(awk -v t="$top" -v b="$bottom" 'BEGIN { print (t + b) / 2 - 0.5 }')
  draw=(-fill '#000080' -draw "rectangle $frame,$frame $inner,$inner"
    -fill '#FFFF00' -draw "polygon $((left)),$((top)) $((point)),$middle $((left)),$((bottom))")
  if ((size >= 32)); then
    barTop=$(at "$size" 27)
    barBottom=$(($(at "$size" 29) - 1))
    draw+=(-fill '#C0C0C0' -draw "rectangle $(at "$size" 4),$barTop $(($(at "$size" 28) - 1)),$barBottom")
  fi
  convert -size "${size}x${size}" xc:'#008080' "${draw[@]}" "PNG32:$work/$size.png"
  images+=("$work/$size.png")
done
convert "${images[@]}" "$output"
