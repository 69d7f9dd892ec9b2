#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's pictures of "give PHRASE a picture of your own" from the
# built suite, headless, as a teacher does it: INKPOT paints a zebra and saves
# it as ZEBRA, the words file gets the line "ZEBRA ZEBRA.IFF" at its end, and
# PHRASE shows it on EGA, CGA and Hercules.
#   docs/pictures/make-own-picture.sh [BUILD]      (BUILD: build/ by default)
set -e
build=$(cd "${1:-$(dirname "$0")/../../build}" && pwd)
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/disk" "$work/disk"
cp paint-zebra.script "$work/"
(cd "$work" && "$build/host/playdisk" --headless --adapter ega --disk disk --script paint-zebra.script inkpot)
# The line goes at the end, as the README's step 3 says; ZEBRA then comes
# in its turn, the 48th word of level 1's order: NEXT (Enter) 47 times.
printf 'ZEBRA ZEBRA.IFF\r\n' >> "$work/disk/phrase/words.txt"
next=$(printf 'key Enter\n%.0s' $(seq 47))
for adapter in ega cga hgc; do
  printf 'wait 300\n%s\nwait 20\nmouse 0 199\nsnap own-picture-phrase-%s.png\nkey Esc\n' "$next" $adapter > "$work/phrase.script"
  (cd "$work" && "$build/host/playdisk" --headless --adapter $adapter --disk disk --script phrase.script phrase)
done
cp "$work"/own-picture-*.png .
