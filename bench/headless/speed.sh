#!/bin/bash
# Headless speed: a scripted TRACE drawing session on EGA and CGA, run with
# --stats, and the machine seconds it ran per host CPU second (the median of
# five runs); and whether a headless run loads SDL at all.
#   bench/headless/speed.sh [build-dir]      (default: build)
set -e
build=${1:-build}
here=$(dirname "$0")
playdisk="$build/host/playdisk"
script="$here/trace_drawing.script"

for adapter in ega cga; do
  ratios=()
  for run in 1 2 3 4 5; do
    line=$("$playdisk" --headless --stats --adapter "$adapter" --script "$script" trace 2>&1 |
      grep 'stats:')
    ratios+=("$(echo "$line" | awk '{print $3 / $6}')")
    last=$line
  done
  median=$(printf '%s\n' "${ratios[@]}" | sort -n | sed -n 3p)
  verdict=ok
  awk -v r="$median" 'BEGIN { exit !(r < 2000) }' && verdict="BELOW THE GOAL"
  printf 'TRACE drawing on %s: %.0f machine seconds per CPU second (goal >= 2000) %s\n' \
    "$adapter" "$median" "$verdict"
  echo "  last run: ${last#playdisk: stats: }"
done

sdl=$(LD_DEBUG=files "$playdisk" --headless --script "$script" trace 2>&1 | grep -c 'file=libSDL2' || true)
if [ "$sdl" = 0 ]; then
  echo "headless run: SDL not loaded (goal: not loaded) ok"
else
  echo "headless run: SDL loaded (goal: not loaded) OVER THE LIMIT"
fi
