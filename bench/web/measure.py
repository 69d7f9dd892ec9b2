#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition's figures beside their goals:

    bench/web/measure.py [--quiet] [SITE]    (default build-web/site, made by scripts/web)

- what a first visit costs: the bytes a static server sent, one that
  compresses nothing (as measured) and one that sends the packed files it
  finds beside the asked ones (reckoned from the same visit); the voice
  clips, which the page fetches once the first screen is up, told apart;
- the first screen (the menu's picture, up and asking for input) after the
  navigation: from localhost (median of five loads), and on a 10 Mbit/s line
  with 40 ms latency and a 2 Mbit/s line with 100 ms (median of three,
  headless Chromium's own throttling);
- the CPU the browser uses (all its processes) at the menu, idle, over eight
  seconds;
- ORBIT in flight, with the machine busy (a CPU-heavy process on each core
  but one; --quiet leaves it quiet): the browser's refreshes a second, the
  game's frames that never reached the screen, the game's own frames a second
  (the pace of orbit/drawing_cost.md), and where a frame's time goes.
"""
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "tests", "web"))
import run_page  # noqa: E402

args = [a for a in sys.argv[1:] if a != "--quiet"]
quiet = "--quiet" in sys.argv[1:]
site = args[0] if args else os.path.join(root, "build-web", "site")
if not os.path.exists(os.path.join(site, "playdisk.wasm")):
    sys.exit("no web edition in %s: scripts/web builds it" % site)
tick = os.sysconf("SC_CLK_TCK")


def line(name, value, goal, ok):
    print("%-56s %14s   goal %-12s %s" % (name, value, goal, "met" if ok else "NOT MET"))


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


# The browser's refreshes, counted beside the page (not by it, so the other
# figures run without the counter).
count_refreshes = """
const refreshes = [];
const refresh = (t) => { refreshes.push(t); requestAnimationFrame(refresh); };
requestAnimationFrame(refresh);
setInterval(() => fetch("/report/file/refreshes.json",
                        {method: "POST", body: JSON.stringify(refreshes)}), 500);
"""


def run(query, script, while_running=None, network=None, served=None, page_script=None):
    work = tempfile.mkdtemp(prefix="playdisk-web-bench-")
    out = os.path.join(work, "out")
    r = run_page.play(site, out, os.path.join(work, "profile"), query + "&script=" + script,
                      here, while_running, timeout=90, network=network, served=served,
                      page_script=page_script)
    if r is None:
        sys.exit("the page did not finish: see %s/browser.log" % out)
    fig = json.load(open(os.path.join(out, "figures.json")))
    if page_script:
        fig["refreshTimes"] = json.load(open(os.path.join(out, "refreshes.json")))
    return fig


# What a first visit sends.
served = []
run("mouse=yes", "first_screen.script", served=served)
plain = sum(n for _, n in served)


def packed(path, n):
    """What a server that sends NAME.br or NAME.gz for NAME would have sent."""
    name = os.path.join(site, path.lstrip("/") or "index.html")
    forms = [n] + [os.path.getsize(name + e) for e in (".br", ".gz") if os.path.exists(name + e)]
    return min(forms)


# The voice clips come after the first screen: told apart, beside the visit.
voices = [(p, n) for p, n in served if p.startswith("/voices.tar")]
served = [(p, n) for p, n in served if not p.startswith("/voices.tar")]
plain = sum(n for _, n in served)
packed_total = sum(packed(p, n) for p, n in served)
line("a first visit, sent by a server that compresses nothing", "%.3f MB" % (plain / 1e6),
     "<= 0.6 MB", plain <= 0.6e6)
line("a first visit, sent with the packed files beside", "%.3f MB" % (packed_total / 1e6),
     "<= 0.6 MB", packed_total <= 0.6e6)
voice_file = os.path.join(site, "voices.tar.gz")
if os.path.exists(voice_file):
    print("  then the voice clips, after the first screen: %.3f MB (voices.tar.gz; sent in this "
          "visit: %.3f MB)" % (os.path.getsize(voice_file) / 1e6, sum(n for _, n in voices) / 1e6))
files = [os.path.join(site, f) for f in os.listdir(site)]
print("  the site on disk, every form: %.2f MB" % (sum(os.path.getsize(f) for f in files) / 1e6))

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
line("first screen after the navigation, localhost (median of 5)", "%.0f ms" % first, "<= 1000 ms",
     first <= 1000)
cpu = statistics.median(idle)
line("idle at the menu, headless Chromium (median of 3)", "%.2f %%" % cpu, "<= 1 %", cpu <= 1)

for latency, bits, goal in ((40, 10e6, 1000), (100, 2e6, 3500)):
    times = [run("mouse=yes", "first_screen.script", network=(latency, bits))["firstScreenMs"]
             for _ in range(3)]
    print("  first screens: " + ", ".join("%.0f" % t for t in times))
    t = statistics.median(times)
    line("first screen, %g Mbit/s and %d ms (median of 3)" % (bits / 1e6, latency), "%.0f ms" % t,
         "<= %d ms" % goal, t <= goal)

# ORBIT in flight, the machine busy.
hogs = [] if quiet else [subprocess.Popen([sys.executable, "-c", "while True: pass"])
                         for _ in range((os.cpu_count() or 2) - 1)]
try:
    fig = run("program=orbit", "orbit_in_flight.script", page_script=count_refreshes)
finally:
    for h in hogs:
        h.kill()
        h.wait()
print("  ORBIT in flight, %s" % ("the machine quiet" if quiet else
                                 "%d CPU-heavy processes beside it" % len(hogs)))
refreshes = [t for t in fig["refreshTimes"] if fig["startMs"] + 1500 < t < fig["endMs"] - 500]
rate = (len(refreshes) - 1) / ((refreshes[-1] - refreshes[0]) / 1000) if len(refreshes) > 1 else 0
line("ORBIT in flight: the browser's refreshes a second", "%.1f" % rate, ">= 55", rate >= 55)
finished = fig["shown"] + fig["dropped"]
share = fig["dropped"] / finished * 100 if finished else 100
line("ORBIT in flight: the game's frames not shown", "%d of %d, %.1f %%" % (fig["dropped"], finished, share),
     "<= 2 %", share <= 2)
wall = fig["endMs"] - fig["startMs"]
print("  the game's own frames: %.1f a second (each lasts the refreshes its drawing took on the"
      " reference PC)" % (finished / wall * 1000))
if finished:
    work = wall - fig["sleptMs"] - fig["putMs"]
    print("  a frame's %.1f ms: the machine's work %.2f ms (its pictures for the page %.2f ms), the"
          " canvas put %.2f ms, asleep %.2f ms (the browser late by %.2f ms), %.1f sleeps"
          % (wall / finished, work / finished, fig["pictureMs"] / finished, fig["putMs"] / finished,
             fig["sleptMs"] / finished, fig["lateMs"] / finished, fig["sleeps"] / finished))
shown = fig["frameTimes"]
gaps = [b - a for a, b in zip(shown, shown[1:]) if a > fig["startMs"] + 1500]
if gaps:
    print("  the longest gap between two shown frames: %.1f ms" % max(gaps))
