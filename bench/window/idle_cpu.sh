#!/bin/bash
# Idle CPU of the suite's programs in the window: each program is brought to
# where it waits for the child (MENU's choice, TRACE's command loop, ORBIT's
# options screen) by a script, and its CPU time is read over 10 s of waiting.
#   bench/window/idle_cpu.sh [build-dir]      (default: build)
# Runs under xvfb-run when there is no display.
set -e
build=${1:-build}
playdisk=$(realpath "$build/host/playdisk")
if [ -z "$DISPLAY" ] && [ -z "$IDLE_CPU_IN_XVFB" ]; then
  exec env IDLE_CPU_IN_XVFB=1 xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

# program, limit in percent, script lines that bring it to its idle place
measure() {
  local program=$1 limit=$2 lines=$3
  printf '%b\nwait 13000\n' "$lines" > "$work/$program.script"
  "$playdisk" --mute --script "$work/$program.script" "$program" 2>"$work/$program.err" &
  local pid=$!
  sleep 2.5
  local before after
  if ! before=$(awk '{print $14 + $15}' /proc/$pid/stat 2>/dev/null); then
    echo "$program: did not stay running: $(tail -1 "$work/$program.err")"
    return
  fi
  sleep 10
  after=$(awk '{print $14 + $15}' /proc/$pid/stat)
  wait $pid || true
  local pct
  pct=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }')
  local verdict=ok
  awk -v p="$pct" -v l="$limit" 'BEGIN { exit !(p > l) }' && verdict="OVER THE LIMIT"
  echo "$program: $pct % of one core over 10 s idle (limit $limit %) $verdict"
}

measure menu 2 'type y\nwait 500'
measure trace 2 'wait 500'
measure orbit 10 'wait 500'
