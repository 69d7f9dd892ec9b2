#!/bin/bash
# Idle CPU of the suite's programs in the window: each program is brought to
# where it waits for the child (MENU's choice, TRACE's command loop, ORBIT's
# options screen) by a script; its CPU time, wakeups, threads and resident
# memory are read over 10 s of waiting.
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

# program, limit in percent, script lines that bring it to its idle place
measure() {
  local program=$1 limit=$2 lines=$3
  printf '%b\nwait 13000\n' "$lines" > "$work/$program.script"
  "$playdisk" --mute --script "$work/$program.script" "$program" 2>"$work/$program.err" &
  local pid=$!
  sleep 2.5
  local before after
  if ! before=$(cpu_ns $pid); then
    echo "$program: did not stay running: $(tail -1 "$work/$program.err")"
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
  [ "$wakeups" -gt "$wakeup_limit" ] && verdict="OVER THE LIMIT"
  [ "$threads" -gt 4 ] && verdict="OVER THE LIMIT"
  [ "$rss" -gt $((30 * 1024)) ] && verdict="OVER THE LIMIT"
  echo "$program: $pct % of one core (goal <= $limit %), $wakeups wakeups a second" \
    "(goal <= $wakeup_limit) over 10 s idle; $threads threads (goal <= 4)," \
    "$((rss / 1024)) MB resident (goal <= 30 MB) $verdict"
}

# CPU time of all the process's threads in nanoseconds.
cpu_ns() {
  [ -d /proc/$1 ] || return 1
  cat /proc/$1/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { print n + 0 }'
}

# Every switch to any of the process's threads: each is a wakeup.
context_switches() {
  cat /proc/$1/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

wakeup_limit=25
measure menu 0.3 'type y\nwait 500'
measure trace 0.3 'wait 500'
measure orbit 3 'wait 500'
