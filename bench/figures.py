#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every figure of the performance table beside its goal, in one command.

    bench/figures.py [--rounds N] [--peer-menu CMD] [--peer-play CMD] [--only WORDS] BUILD [BUILD...]

Each BUILD is a build directory (build/ of this tree, or one of an older tree
to compare with); with --peer-menu and --peer-play another program, given as
the command that shows its menu and the one that shows it in play, is measured
the same way beside them. Everything runs on
one virtual X server started here, and the builds and the peer take turns in
each of N rounds (3 unless told), so that what the machine is doing weighs on
them alike; each figure is the median of its rounds.

The figures:
- ORBIT with a question set in flight (EGA), CPU of playdisk and of the X
  server and its wakeups a second over 10 s; the peer in play (its own
  demonstration);
- ORBIT at its options screen: CPU and wakeups a second; the peer at its menu;
- a press on INKPOT's canvas to the screen, 25 held 80 ms and 25 let go at
  once, the worst of each beside one 60 Hz refresh;
- ORBIT's threads with sound on and no sound device;
- one fill of TRACE's whole field, headless CPU, on each adapter;
- ORBIT's question set and a drawing session of 40 squares made from the
  command bar, headless: machine seconds per CPU second;
- a run that does almost nothing (MENU up, then the end), headless CPU;
- a whole changed frame shown at 960x720 and at 1920x1080;
- the window's CPU while the voice device speaks without a pause;
- MENU's and TRACE's window mapped and their first screen final after the start;
- a key to the screen;
- each program at its idle place: CPU, wakeups, threads, resident memory
  (bench/window/idle_cpu.sh);
- a file selector's listing of 100 and of 1000 files, per file and opening.
"""
import argparse
import json
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


# ---- the virtual X server ----------------------------------------------------------

def start_x_server(width=1920, height=1080):
    for number in range(140, 240):
        if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
            continue
        server = subprocess.Popen(
            ["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx24" % (width, height), "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                os.environ["DISPLAY"] = ":%d" % number
                time.sleep(0.2)
                return server
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
    sys.exit("figures: no virtual X server could be started")


# ---- what /proc tells of a process ---------------------------------------------------

def cpu_ns(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def wakeups(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def threads(pid):
    return len(os.listdir("/proc/%d/task" % pid))


# ---- the window rows -------------------------------------------------------------------

def write_script(work, name, lines):
    path = os.path.join(work, name + ".script")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def measure_running(command, x_server, settle=2.5, seconds=10, env=None):
    """CPU % of the command and of the X server, wakeups a second."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=env)
    try:
        time.sleep(settle)
        if process.poll() is not None:
            return None
        cpu0, x0, w0 = cpu_ns(process.pid), cpu_ns(x_server.pid), wakeups(process.pid)
        time.sleep(seconds)
        if process.poll() is not None:
            return None
        cpu1, x1, w1 = cpu_ns(process.pid), cpu_ns(x_server.pid), wakeups(process.pid)
    finally:
        process.kill()
        process.wait()
    return {"cpu": 100 * (cpu1 - cpu0) / 1e9 / seconds, "x": 100 * (x1 - x0) / 1e9 / seconds,
            "wakeups": (w1 - w0) / seconds}


def playdisk_window(build, work, lines, mute=True):
    script = write_script(work, "window", lines + ["wait 15000"])
    command = [os.path.join(build, "host/playdisk"), "--config", os.path.join(work, "settings.conf"),
               "--disk", fresh_disk(build, work), "--script", script, "orbit"]
    if mute:
        command.insert(1, "--mute")
    return command


def fresh_disk(build, work):
    disk = os.path.join(work, "disk")
    shutil.rmtree(disk, ignore_errors=True)
    shutil.copytree(os.path.join(build, "disk"), disk)
    return disk


def orbit_in_flight(build, work, x):
    return measure_running(playdisk_window(build, work, ["wait 1500", "click 300 170"]), x)


def orbit_options(build, work, x):
    return measure_running(playdisk_window(build, work, ["wait 500"]), x)


PEER_MENU = PEER_PLAY = ""


def peer_env(work):
    env = dict(os.environ)
    env["HOME"] = os.path.join(work, "peer-home")
    os.makedirs(env["HOME"], exist_ok=True)
    return env


def peer_in_play(work, x):
    return measure_running(shlex.split(PEER_PLAY), x, settle=5, env=peer_env(work))


def peer_menu(work, x):
    return measure_running(shlex.split(PEER_MENU), x, settle=5, env=peer_env(work))


def orbit_threads(build, work, x):
    """The most threads seen from 1.5 s on, sound on (no --mute)."""
    command = playdisk_window(build, work, ["wait 500"], mute=False)
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.5)
        most = 0
        for _ in range(10):
            if process.poll() is not None:
                return None
            most = max(most, threads(process.pid))
            time.sleep(0.2)
    finally:
        process.kill()
        process.wait()
    return {"threads": most}


def clicks(build, work, x):
    """Press to screen on INKPOT's canvas, 25 presses held 80 ms and 25 let go at once."""
    figures = {}
    for b in window_bench(build, "click_to_screen"):
        if b.get("presses_shown", 0) < 25:
            continue
        held = b["name"].split("/")[1]
        figures["worst " + held] = b["press_to_screen_ms_max"]
        figures["mean " + held] = b["press_to_screen_ms_mean"]
    return figures


def window_bench(build, filter, env=None):
    """The window bench's benchmarks whose names match `filter`, those measured."""
    out = run([os.path.join(build, "bench/window/window_bench"),
               "--benchmark_filter=" + filter, "--benchmark_format=json"], env=env)
    return [b for b in json.loads(out or "{}").get("benchmarks", [])
            if not b.get("error_occurred")]


def frame_costs(build, work, x):
    figures = {}
    for b in window_bench(build, "frame_cost/13/(720|1080)/1"):
        height = b["name"].split("/")[2]
        figures["wall " + height] = b["frame_ms"]
        figures["cpu " + height] = b["frame_cpu_ms"]
    return figures


def window_starts(build, work, x):
    """MENU's and TRACE's window mapped and their first screen final, 5 launches each."""
    figures = {}
    for program in ("menu", "trace"):
        out = run([os.path.join(build, "bench/window/window_start"),
                   os.path.join(build, "host/playdisk"), program, "5"])
        for line in out.splitlines():
            words = line.split()
            if "window mapped" in line:
                figures["mapped " + program] = float(words[3])
            elif "first screen final" in line:
                figures["final " + program] = float(words[4])
    return figures


def inputs(build, work, x):
    """A key to the screen (the key-based figure beside the press on the canvas)."""
    for b in window_bench(build, "input_to_screen"):
        return {"worst": b["input_to_screen_ms_max"], "mean": b["input_to_screen_ms_mean"]}
    return {}


# Each idle place as idle_cpu.sh names it, with its goals: CPU in percent of one
# core, wakeups a second (None: no goal).
IDLE_PLACES = (("menu", 0.3, 25), ("trace", 0.3, 25), ("inkpot at its canvas", 0.3, 25),
               ("compass at its map", 0.3, 25), ("ledger at its shop", 0.3, 25),
               ("phrase at its first word", 0.3, 25), ("orbit at its options screen", 3, None),
               ("orbit with a question set in flight", 5, None))


def idle_places(build, work, x):
    """Each program waiting at its idle place (bench/window/idle_cpu.sh): CPU,
    wakeups, threads, memory."""
    out = run([os.path.join(HERE, "window/idle_cpu.sh"), build])
    figures = {}
    for line in out.splitlines():
        label, _, rest = line.partition(": ")
        words = rest.split()
        if "% of one core" not in rest or not label.split():
            continue
        name = label
        try:
            figures["cpu " + name] = float(words[0])
            figures["wakeups " + name] = float(words[words.index("wakeups") - 1])
            figures["threads " + name] = float(words[words.index("threads") - 1])
            figures["mb " + name] = float(words[words.index("MB") - 1])
        except (ValueError, IndexError):
            continue
    return figures


def speaking(build, work, x):
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    for b in window_bench(build, "speaking_cpu/1", env):
        return {"cpu": b["cpu_pct_of_one_core"]}
    return {}


# ---- the headless rows -------------------------------------------------------------------

def run(command, env=None):
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=600,
                              env=env).stdout
    except (OSError, subprocess.TimeoutExpired):
        return ""


def stats_of(build, work, adapter, script, program):
    out = subprocess.run(
        [os.path.join(build, "host/playdisk"), "--headless", "--stats", "--adapter", adapter,
         "--disk", fresh_disk(build, work), "--script", script, program],
        capture_output=True, text=True).stderr
    for line in out.splitlines():
        if "stats:" in line:
            words = line.split()
            return float(words[2]), float(words[5])  # machine s, CPU s
    return None


def headless_speed(build, work, x):
    figures = {}
    squares = write_script(work, "squares", squares_script())
    for adapter in ("ega", "hgc", "cga"):
        s = stats_of(build, work, adapter, os.path.join(HERE, "headless/orbit_set.script"), "orbit")
        if s:
            figures["orbit " + adapter] = s[0] / s[1]
    for adapter in ("ega", "hgc"):
        s = stats_of(build, work, adapter, squares, "trace")
        if s:
            figures["squares " + adapter] = s[0] / s[1]
    return figures


def squares_script():
    """40 squares, each side a move and a turn chosen from the command bar."""
    lines = ["wait 1200"]
    for _ in range(40):
        for command, value in (("508 111", "20"), ("508 147", "90")) * 4:
            lines += ["wait 600", "click " + command, "wait 100", "type " + value, "key Enter"]
    return lines + ["wait 500", "key Esc", "key Enter"]


def nearly_nothing(build, work, x):
    empty = write_script(work, "empty", [])
    runs = []
    for _ in range(11):
        s = stats_of(build, work, "ega", empty, "menu")
        if s:
            runs.append(s[1] * 1000)
    return {"ms": statistics.median(runs)} if runs else {}


def fills(build, work, x):
    figures = {}
    out = run([os.path.join(build, "bench/lib/lib_bench"), "--benchmark_filter=fill",
               "--benchmark_format=json"])
    for b in json.loads(out or "{}").get("benchmarks", []):
        adapter = "ega" if "ega" in b["name"] else "cga"
        figures[adapter] = b["cpu_time"]  # ms
    out = run([os.path.join(build, "bench/bgi/bgi_bench"),
               "--benchmark_filter=flood_fill_full_screen/1", "--benchmark_format=json"])
    for b in json.loads(out or "{}").get("benchmarks", []):
        figures["hgc"] = b["cpu_time"] / 1000  # us to ms
    return figures


def listings(build, work, x):
    figures = {}
    out = run([os.path.join(build, "bench/pc/pc_bench"),
               "--benchmark_filter=listing_per_file/(100|1000)|opening_a_file/(100|1000)",
               "--benchmark_format=json"])
    for b in json.loads(out or "{}").get("benchmarks", []):
        files = b["name"].split("/")[1]
        if b["name"].startswith("listing"):
            figures["listing " + files] = b["us_per_file"]
        else:
            figures["opening " + files] = b["us_per_opening"]
    return figures


# ---- the table -----------------------------------------------------------------------------

def median_of(rounds, key):
    values = [r[key] for r in rounds if r and key in r]
    return statistics.median(values) if values else None


def shown(value, form):
    return "-" if value is None else form % value


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--peer-menu", default="", help="the peer's command at its menu")
    parser.add_argument("--peer-play", default="", help="the peer's command in play")
    parser.add_argument("--only", default="", help="rows whose names hold one of these words")
    args = parser.parse_args()
    builds = [os.path.abspath(b) for b in args.builds]
    global PEER_MENU, PEER_PLAY
    PEER_MENU, PEER_PLAY = args.peer_menu, args.peer_play
    peer = bool(PEER_MENU and PEER_PLAY)
    if (PEER_MENU or PEER_PLAY) and not peer:
        print("figures: the peer needs both --peer-menu and --peer-play; measured without it")

    x = start_x_server()
    work = tempfile.mkdtemp(prefix="playdisk-figures-")
    rows = [
        ("flight", orbit_in_flight, peer_in_play),
        ("options", orbit_options, peer_menu),
        ("click", clicks, None),
        ("threads", orbit_threads, None),
        ("fill", fills, None),
        ("speed", headless_speed, None),
        ("nothing", nearly_nothing, None),
        ("frame", frame_costs, None),
        ("start", window_starts, None),
        ("input", inputs, None),
        ("idle", idle_places, None),
        ("listing", listings, None),
        ("speaking", speaking, None),
    ]
    if args.only:
        rows = [r for r in rows if any(w in r[0] for w in args.only.split())]
    results = {name: {b: [] for b in builds + ["peer"]} for name, _, _ in rows}
    try:
        for n in range(args.rounds):
            print("round %d of %d ..." % (n + 1, args.rounds), file=sys.stderr)
            for name, ours, theirs in rows:
                for b in builds:
                    results[name][b].append(ours(b, work, x))
                if peer and theirs:
                    results[name]["peer"].append(theirs(work, x))
    finally:
        x.kill()
        shutil.rmtree(work, ignore_errors=True)

    label = {b: (os.path.relpath(b) if len(builds) > 1 else "now") for b in builds}
    if len(builds) > 1:
        print("Columns: " + ", ".join(label[b] for b in builds) + (", then the peer" if peer else ""))

    def line(title, key, form, goal, at_most=True, name=None, peer_key=None):
        values = [median_of(results[name][b], key) for b in builds]
        text = " / ".join(shown(v, form) for v in values)
        verdict = ""
        last = values[-1]
        if goal is None:
            print("%s: %s (no goal)" % (title, text))
            return
        if last is not None:
            ok = last <= goal if at_most else last >= goal
            verdict = "ok" if ok else "NOT REACHED"
        peer_text = ""
        if peer and peer_key:
            peer_text = "; peer " + shown(median_of(results[name]["peer"], peer_key), form)
        print("%s: %s (goal %s %s)%s %s" % (title, text, "<=" if at_most else ">=", form % goal,
                                             peer_text, verdict))

    for name, _, _ in rows:
        if name == "flight":
            line("ORBIT, a set in flight (EGA), CPU of playdisk", "cpu", "%.2f %%", 1.5,
                 name=name, peer_key="cpu")
            line("ORBIT, a set in flight (EGA), CPU of the X server", "x", "%.2f %%", 0.5,
                 name=name, peer_key="x")
            line("ORBIT, a set in flight (EGA), wakeups a second", "wakeups", "%.0f", 65,
                 name=name, peer_key="wakeups")
        elif name == "options":
            line("ORBIT options screen, CPU", "cpu", "%.2f %%", 0.5, name=name, peer_key="cpu")
            line("ORBIT options screen, wakeups a second", "wakeups", "%.0f", 65, name=name,
                 peer_key="wakeups")
        elif name == "click":
            for held, words in (("80", "held 80 ms"), ("0", "let go at once")):
                line("A press on INKPOT's canvas to the screen, %s, at worst" % words,
                     "worst " + held, "%.1f ms", 16.7, name=name)
        elif name == "threads":
            line("ORBIT threads with sound on and no sound device", "threads", "%.0f", 1,
                 name=name)
        elif name == "fill":
            for adapter in ("ega", "cga", "hgc"):
                line("One fill of TRACE's whole field, headless CPU (%s)" % adapter.upper(),
                     adapter, "%.3f ms", 0.5, name=name)
        elif name == "speed":
            for adapter in ("ega", "hgc", "cga"):
                line("ORBIT game headless, machine-s per CPU-s (%s)" % adapter.upper(),
                     "orbit " + adapter, "%.0f", 2000, at_most=False, name=name)
            for adapter in ("ega", "hgc"):
                line("A drawing session headless (40 squares, bar-style), machine-s per CPU-s (%s)"
                     % adapter.upper(), "squares " + adapter, "%.0f", 2000, at_most=False,
                     name=name)
        elif name == "nothing":
            line("A run that does almost nothing (MENU up, headless), CPU", "ms", "%.2f ms", 2.0,
                 name=name)
        elif name == "frame":
            for height, goal in (("720", 1.0), ("1080", 2.5)):
                size = "960x720" if height == "720" else "1920x1080"
                line("A whole frame changed at %s, wall" % size, "wall " + height, "%.2f ms", goal,
                     name=name)
                line("A whole frame changed at %s, CPU" % size, "cpu " + height, "%.2f ms", goal,
                     name=name)
        elif name == "start":
            for program in ("menu", "trace"):
                line("%s's window mapped after its start" % program.upper(), "mapped " + program,
                     "%.1f ms", 30, name=name)
                line("%s's first screen final after its start" % program.upper(),
                     "final " + program, "%.1f ms", 60, name=name)
        elif name == "input":
            line("A key to the screen, at worst", "worst", "%.1f ms", 16.7, name=name)
        elif name == "idle":
            for place, cpu, wakeups in IDLE_PLACES:
                for key, what, form, goal in (("cpu", "idle CPU", "%.2f %%", cpu),
                                              ("wakeups", "idle wakeups a second", "%.0f", wakeups),
                                              ("threads", "threads", "%.0f", 4),
                                              ("mb", "resident memory", "%.0f MB", 30)):
                    line("%s, %s" % (place.upper(), what), key + " " + place, form, goal,
                         name=name)
        elif name == "speaking":
            line("The window while the voice speaks, CPU", "cpu", "%.2f %%", 1.0, name=name)
        elif name == "listing":
            line("File selector listing 100 files, per file and opening", "listing 100",
                 "%.1f us", None, name=name)
            values = [(median_of(results[name][b], "listing 1000"),
                       median_of(results[name][b], "listing 100")) for b in builds]
            text = " / ".join(shown(a, "%.1f us") + (" (%.2fx the rate at 100)" % (a / c)
                                                    if a and c else "") for a, c in values)
            a, c = values[-1]
            verdict = "ok" if a and c and a <= 1.1 * c else "NOT REACHED"
            print("File selector listing 1000 files, per file and opening: %s "
                  "(goal: no more per file than at 100, within 10 %%) %s" % (text, verdict))
            line("Opening one file among 1000", "opening 1000", "%.0f us", None, name=name)


if __name__ == "__main__":
    main()
