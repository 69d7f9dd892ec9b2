#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition's figures beside their goals:

    bench/web/measure.py [SITE]      (default build-web/site, made by scripts/web)

- the site's size, and what it weighs sent compressed (gzip);
- the first screen (the menu's picture, up and asking for input) after the
  page's load from localhost, median of five loads;
- the CPU the browser uses (all its processes) at the menu, idle, in headless
  Chromium, over ten seconds;
- ORBIT in flight at full speed: the frames shown a second and the longest gap.
"""
import gzip
import json
import os
import statistics
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "tests", "web"))
import run_page  # noqa: E402

site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-web", "site")
if not os.path.exists(os.path.join(site, "playdisk.wasm")):
    sys.exit("no web edition in %s: scripts/web builds it" % site)
tick = os.sysconf("SC_CLK_TCK")


def line(name, value, goal, ok):
    print("%-52s %14s   goal %-12s %s" % (name, value, goal, "met" if ok else "NOT MET"))


def cpu_seconds(group):
    """CPU seconds of every process of the session `group`."""
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[3]) == group or int(fields[2]) == group:  # pgrp or session
            total += int(fields[11]) + int(fields[12])
    return total / tick


def run(query, script, while_running=None):
    work = tempfile.mkdtemp(prefix="playdisk-web-bench-")
    out = os.path.join(work, "out")
    r = run_page.play(site, out, os.path.join(work, "profile"), query + "&script=" + script,
                      here, while_running, timeout=90)
    if r is None:
        sys.exit("the page did not finish: see %s/browser.log" % out)
    return json.load(open(os.path.join(out, "figures.json")))


# Size.
files = [os.path.join(site, f) for f in os.listdir(site)]
raw = sum(os.path.getsize(f) for f in files)
packed = sum(len(gzip.compress(open(f, "rb").read(), 9)) for f in files)
line("the site", "%.2f MB" % (raw / 1e6), "<= 3 MB", raw <= 3e6)
line("the site sent compressed", "%.2f MB" % (packed / 1e6), "<= 1.5 MB", packed <= 1.5e6)

# First screen and idle.
firsts, idle = [], []


def measure_idle(pid):
    time.sleep(3)
    a = cpu_seconds(pid)
    time.sleep(8)
    idle.append((cpu_seconds(pid) - a) / 8 * 100)


for n in range(5):
    fig = run("mouse=yes", "idle_at_the_menu.script", measure_idle if n < 3 else None)
    firsts.append(fig["firstScreenMs"])
print("  first screens: " + ", ".join("%.0f" % f for f in firsts))
first = statistics.median(firsts)
line("first screen after the load (median of 5)", "%.0f ms" % first, "<= 1000 ms", first <= 1000)
cpu = statistics.median(idle)
line("idle at the menu, headless Chromium (median of 3)", "%.2f %%" % cpu, "<= 1 %", cpu <= 1)

# ORBIT in flight.
fig = run("program=orbit", "orbit_in_flight.script")
times = fig["frameTimes"]
start = next((i for i, t in enumerate(times) if t - times[0] > 1500), 0)
span = times[start:]
gaps = [b - a for a, b in zip(span, span[1:])]
rate = (len(span) - 1) / ((span[-1] - span[0]) / 1000) if len(span) > 1 else 0
worst = max(gaps) if gaps else 0
line("ORBIT in flight: frames shown a second", "%.1f" % rate, ">= 59", rate >= 59)
line("ORBIT in flight: frames the game finished, not shown", "%d of %d" % (fig["dropped"], fig["shown"] + fig["dropped"]), "0", fig["dropped"] == 0)
print("  the longest gap between two shown frames: %.1f ms" % worst)
