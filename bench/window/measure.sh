#!/bin/bash
# The window's measurements in one go, on a virtual X server:
#   bench/window/measure.sh [build-dir]      (default: build)
# - frame cost: render, convert, upload, scale and present one frame, and its
#   share of the refresh interval (window_bench frame_cost);
# - start to the first frame in the window beside the same start headless
#   (window_bench first_frame: Arg 1 the window, Arg 0 headless);
# - idle CPU of a test program blocking on a key and polling keyboard and mouse
#   (window_bench idle_cpu), and of MENU, TRACE and ORBIT at their idle places
#   (idle_cpu.sh).
set -e
build=${1:-build}
here=$(dirname "$0")
xvfb-run -a -s '-screen 0 1920x1080x24' "$build/bench/window/window_bench" 2>/dev/null
"$here/idle_cpu.sh" "$build"
