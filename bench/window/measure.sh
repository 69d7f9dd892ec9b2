#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every figure of the window's and the headless run's goals, each printed
# beside its goal, on a virtual X server:
#   bench/window/measure.sh [build-dir]      (default: build)
# - the window's start: mapped how soon and how often, the first screen final
#   (window_start, an X client watching the display);
# - one shown frame at 960x720 and at 1920x1080, input to screen and a press
#   on INKPOT's canvas to the screen (window_bench frame_cost, input_to_screen,
#   click_to_screen);
# - idle CPU, wakeups, threads and resident memory of MENU, TRACE and ORBIT at
#   their idle places (idle_cpu.sh);
# - headless speed and whether a headless run loads SDL (bench/headless/speed.sh).
set -e
build=${1:-build}
here=$(dirname "$0")
screen='-screen 0 1920x1080x24'

# (ORBIT's first screen moves all the time: it has no final picture to wait for.)
for program in menu trace; do
  xvfb-run -a -s "$screen" "$build/bench/window/window_start" "$build/host/playdisk" "$program" 5
done

xvfb-run -a -s "$screen" "$build/bench/window/window_bench" \
  --benchmark_filter='frame_cost|input_to_screen|click_to_screen' --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
for b in json.load(sys.stdin)["benchmarks"]:
    name = b["name"]
    if b.get("error_occurred"):
        print("%s: not measured (%s)" % (name, b.get("error_message", "")))
    elif name.startswith("frame_cost"):
        mode, height, whole = name.split("/")[1:4]
        what = ("text" if mode == "3" else "EGA graphics") + (
            ", all of it changed" if whole == "1" else ", one byte changed")
        goal = 1.5 if height == "720" else 4.0
        size = "960x720" if height == "720" else "1920x1080"
        ms, cpu = b["frame_ms"], b["frame_cpu_ms"]
        print("one shown frame, %s at %s: %.2f ms wall, %.2f ms CPU (goal <= %.1f ms each) %s"
              % (what, size, ms, cpu, goal, "ok" if max(ms, cpu) <= goal else "OVER THE GOAL"))
    elif name.startswith("click_to_screen"):
        worst, refresh = b["press_to_screen_ms_max"], b["refresh_interval_ms"]
        held = name.split("/")[1]
        print("a press on INKPOT's canvas to the screen, held %s ms: %.1f ms at worst, %.1f ms "
              "on average over %d presses (goal <= one refresh, %.1f ms) %s"
              % (held, worst, b["press_to_screen_ms_mean"], b["presses_shown"], refresh,
                 "ok" if worst <= refresh else "OVER THE GOAL"))
    elif name.startswith("input_to_screen"):
        worst, refresh = b["input_to_screen_ms_max"], b["refresh_interval_ms"]
        print("input to screen: %.1f ms at worst, %.1f ms on average over %d keys "
              "(goal <= one refresh, %.1f ms) %s"
              % (worst, b["input_to_screen_ms_mean"], b["inputs_shown"], refresh,
                 "ok" if worst <= refresh else "OVER THE GOAL"))
'

"$here/idle_cpu.sh" "$build"
"$here/../headless/speed.sh" "$build"
