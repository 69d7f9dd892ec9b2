#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Idle CPU of the suite's programs in the window: each program is brought to
# where it waits for the child (MENU's choice, TRACE's command loop, INKPOT's
# canvas, COMPASS's map, LEDGER's shop, ORBIT's options screen) by a script;
# its CPU time, wakeups, threads and resident memory are read over 10 s of
# waiting.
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

# program, limit in percent, script lines that bring it to its idle place,
# the name it is shown under, and the limit of wakeups a second (none: "-")
measure() {
  local program=$1 limit=$2 lines=$3 label=${4:-$1} wakeup_limit=${5:-25}
  printf '%b\nwait 13000\n' "$lines" > "$work/$label.script"
  # A settings file of its own: the user's is neither read nor changed.
  "$playdisk" --config "$work/settings.conf" --mute --script "$work/$label.script" "$program" \
    2>"$work/$label.err" &
  local pid=$!
  sleep 2.5
  local before after
  if ! before=$(cpu_ns $pid); then
    echo "$label: did not stay running: $(tail -1 "$work/$label.err")"
    return
  fi
  local switches_before switches_after threads rss
  switches_before=$(context_switches $pid)
  sleep 10
  after=$(cpu_ns $pid)
  switches_after=$(context_switches $pid)
  threads=$(ls /proc/$pid/task | wc -l)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  wait $pid || true
  local pct wakeups
  pct=$(awk -v t=$((after - before)) 'BEGIN { printf "%.2f", 100 * t / 1e9 / 10 }')
  wakeups=$(( (switches_after - switches_before) / 10 ))
  local verdict=ok
  awk -v p="$pct" -v l="$limit" 'BEGIN { exit !(p > l) }' && verdict="OVER THE LIMIT"
  local wakeup_goal="goal <= $wakeup_limit"
  if [ "$wakeup_limit" = - ]; then
    wakeup_goal="no goal"
  elif [ "$wakeups" -gt "$wakeup_limit" ]; then
    verdict="OVER THE LIMIT"
  fi
  [ "$threads" -gt 4 ] && verdict="OVER THE LIMIT"
  [ "$rss" -gt $((30 * 1024)) ] && verdict="OVER THE LIMIT"
  echo "$label: $pct % of one core (goal <= $limit %), $wakeups wakeups a second" \
    "($wakeup_goal) over 10 s; $threads threads (goal <= 4)," \
    "$((rss / 1024)) MB resident (goal <= 30 MB) $verdict"
}

# CPU time of all the process's threads in nanoseconds.
cpu_ns() {
  [ -d /proc/$1 ] || return 1
  cat /proc/$1/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { print n + 0 }'
}

# Each time one of the process's threads went to sleep: it wakes again once.
# (Switches forced on a running thread by a busy machine are no wakeups.)
context_switches() {
  cat /proc/$1/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

measure menu 0.3 'type y\nwait 500'
measure trace 0.3 'wait 500'
measure inkpot 0.3 'wait 500' 'inkpot at its canvas'
measure compass 0.3 'wait 500' 'compass at its map'
measure ledger 0.3 'wait 500' 'ledger at its shop'
measure phrase 0.3 'wait 500' 'phrase at its first word'
measure orbit 3 'wait 500' 'orbit at its options screen' -
measure orbit 5 'wait 1500\nclick 300 170' 'orbit with a question set in flight' -
