#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the seeds of every fuzz target: fuzz/seed_corpus.sh OUT [DISK_DIR]
# OUT/<target>/ gets the hand-made files of seeds/make_seeds.py and the files
# of a built disk (DISK_DIR) that seeds/disk_seeds names for the target.
set -eu
out=$1
disk=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/seeds/make_seeds.py" "$out"
if [ -n "$disk" ]; then
  grep -v '^#' "$here/seeds/disk_seeds" | while read -r target patterns; do
    [ -n "$target" ] || continue
    mkdir -p "$out/$target"
    for pattern in $patterns; do
      find "$disk" -type f -name "$pattern" -exec cp {} "$out/$target/" \;
    done
  done
fi
