#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Headless speed: a scripted TRACE drawing session, an ORBIT question set, an
# INKPOT painting session, a COMPASS walk and a LEDGER and a PHRASE round of
# each level on EGA and CGA (INKPOT, COMPASS, LEDGER and PHRASE on Hercules
# too), run with --stats, and the machine seconds each ran per host CPU second
# (the median of five runs); and whether a headless run loads SDL.
#   bench/headless/speed.sh [build-dir]      (default: build)
set -e
build=${1:-build}
here=$(dirname "$0")
playdisk="$build/host/playdisk"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, program, script, adapter: the median ratio of five runs beside the goal
measure() {
  local name=$1 program=$2 script=$3 adapter=$4 ratios=() line last
  for run in 1 2 3 4 5; do
    # ORBIT keeps its table of names on the disk: each run on a fresh copy.
    rm -rf "$work/disk" && cp -r "$build/disk" "$work/disk"
    line=$("$playdisk" --headless --stats --adapter "$adapter" --disk "$work/disk" \
      --script "$script" "$program" 2>&1 | grep 'stats:')
    ratios+=("$(echo "$line" | awk '{print $3 / $6}')")
    last=$line
  done
  local median verdict=ok
  median=$(printf '%s\n' "${ratios[@]}" | sort -n | sed -n 3p)
  awk -v r="$median" 'BEGIN { exit !(r < 2000) }' && verdict="BELOW THE GOAL"
  printf '%s on %s: %.0f machine seconds per CPU second (goal >= 2000) %s\n' \
    "$name" "$adapter" "$median" "$verdict"
  echo "  last run: ${last#playdisk: stats: }"
}

for adapter in ega cga; do
  measure "TRACE drawing" trace "$here/trace_drawing.script" "$adapter"
  measure "ORBIT question set" orbit "$here/orbit_set.script" "$adapter"
  measure "INKPOT painting" inkpot "$here/inkpot_painting.script" "$adapter"
  measure "COMPASS walk" compass "$here/compass_walk.script" "$adapter"
  measure "LEDGER shopping" ledger "$here/ledger_shopping.script" "$adapter"
  measure "PHRASE words" phrase "$here/phrase_words.script" "$adapter"
done
measure "INKPOT painting" inkpot "$here/inkpot_painting.script" hgc
measure "COMPASS walk" compass "$here/compass_walk.script" hgc
measure "LEDGER shopping" ledger "$here/ledger_shopping.script" hgc
measure "PHRASE words" phrase "$here/phrase_words.script" hgc

sdl=$(LD_DEBUG=files "$playdisk" --headless --script "$here/trace_drawing.script" trace 2>&1 | grep -c 'file=libSDL2' || true)
if [ "$sdl" = 0 ]; then
  echo "headless run: SDL not loaded (goal: not loaded) ok"
else
  echo "headless run: SDL loaded (goal: not loaded) OVER THE LIMIT"
fi
