#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition plays the same scenarios as the headless command and shows
the same snapshots, pixel for pixel.

    web_scenarios.py PLAYDISK DISK SITE WORK_DIR

PLAYDISK is the native command, DISK the built disk, SITE the built web
edition. Exit 77 (skipped) when the web edition or a Chromium is missing.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

playdisk, disk, site, work = sys.argv[1:5]
here = os.path.dirname(os.path.abspath(__file__))
scripts = os.path.join(here, "scripts")
sys.path.insert(0, here)
import run_page  # noqa: E402

installable = {"Page.getInstallabilityErrors": None}
# Each case: its runs in order, on one disk (native) or one browser profile
# (web), so a later run sees what an earlier one saved; between the runs the
# page is closed and opened again. A run's fourth item, when there: "stopped"
# (the site's server no longer serves the site: the page comes from what the
# browser kept), "query" (more of the page's address), "native" (the
# command's options that do what that address does), "ask" (what to ask the
# browser about the page once it has run).
cases = [
    ("menu", [("menu", "ega", "menu_to_trace_and_back")]),
    ("picture_kept", [("trace", "ega", "draws_and_saves_a_picture"),
                      ("trace", "ega", "loads_the_picture")]),
    ("picture_kept_cga", [("trace", "cga", "draws_and_saves_a_picture"),
                          ("trace", "cga", "loads_the_picture")]),
    ("orbit", [("orbit", "ega", "answers_a_question")]),
    ("trace_hgc", [("trace", "hgc", "draws_and_saves_a_picture")]),
    ("inkpot", [("inkpot", "cga", "starts_inkpot")]),
    ("painting_kept", [("inkpot", "ega", "saves_a_painting"),
                       ("inkpot", "ega", "opens_the_painting")]),
    ("ledger", [("ledger", "ega", "pays_for_an_item")]),
    ("phrase", [("phrase", "cga", "finds_the_first_letter")]),
    ("compass", [("compass", "hgc", "takes_a_step")]),
    # Played once with the network, then with the server stopped: the page,
    # the suite and the child's picture come from what the browser kept.
    # The browser finds the page installable as an app.
    ("offline", [("trace", "ega", "draws_and_saves_a_picture", {"ask": installable}),
                 ("trace", "ega", "loads_the_picture", {"stopped": True})]),
    # A line that connects and never answers: the kept site starts, saying so
    # at once while it looks for a new version, and without looking at all
    # where the browser says it is offline.
    ("hanging_line", [("trace", "ega", "draws_and_saves_a_picture"),
                      ("trace", "ega", "loads_the_picture", {"hangs": "starting"}),
                      ("trace", "ega", "loads_the_picture", {"hangs": "said_offline"})]),
    # The browser's own key events, on the real clock: the same keys as the
    # native script's names.
    ("browser_keys", [("menu", "ega", "keys_from_the_browser")]),
    # Nothing in the address about the mouse: the page answers yes, as the
    # desktop entry does. scale=3 does not fit the browser's 800x600.
    ("page_answers_mouse", [("menu", "ega", "answered_by_the_page",
                             {"query": "scale=3", "native": ["--mouse", "yes"]})]),
]
real_clock = {"browser_keys", "page_answers_mouse"}
# Bad addresses: the page ends with the command's own line and status.
bad_addresses = [("adapter=xga", ["--adapter", "xga"]),
                 ("program=nothing", ["nothing"])]
# What the browser's keyboard does in a case, once the program's first screen
# is up: (ms after it, KeyboardEvent.code, key, shift held).
browser_keys = {
    "browser_keys": [(300, "Space", " ", False), (400, "Space", " ", False),
                     (500, "Tab", "Tab", True)],
}


# Run before the page's own scripts on a hanging line: what the page shows
# a second after it is opened, and when its first screen comes, sent back
# as NAME.json. "said_offline" has the browser say it is offline.
def hang_watch(name):
    return """
%s
const sendWatch = (what) => fetch("/report/file/%s-" + what + ".json",
                                  {method: "POST", body: JSON.stringify(watch)});
const watch = {};
setTimeout(() => {
  const m = document.getElementById("message");
  watch.shown = !!m && m.classList.contains("shown") && getComputedStyle(m).display !== "none";
  watch.text = m ? document.getElementById("words").textContent : "";
  sendWatch("at_1s");
}, 1000);
const waitFirst = () => document.documentElement && document.documentElement.dataset.firstScreen
  ? (watch.firstScreenMs = performance.now(), sendWatch("first"))
  : setTimeout(waitFirst, 20);
waitFirst();
""" % ("Object.defineProperty(Navigator.prototype, 'onLine', {get: () => false});"
       if name == "said_offline" else "", name)


def check_hanging_line(web):
    """Online, the page says it is starting while it waits; said offline, it
    starts at once (its run may be over before the second has passed)."""
    def sent(name):
        try:
            return json.load(open(os.path.join(web, name + ".json")))
        except (OSError, ValueError):
            return None
    failed = 0
    at = sent("starting-at_1s")
    if not at or not at.get("shown") or "Starting Playdisk" not in at.get("text", ""):
        print("hanging_line: nothing said a second into a start that waits: %r" % at)
        failed += 1
    else:
        print("hanging_line: a second in, the page says %r" % at["text"])
    first = sent("said_offline-first") or {}
    ms = first.get("firstScreenMs")
    if ms is None or ms >= 3500:
        print("hanging_line: said offline, the first screen came at %r ms, after the wait" % ms)
        failed += 1
    else:
        print("hanging_line: said offline, the first screen at %d ms" % ms)
    return failed


# What the page's layout came to once its first screen was up.
layout_script = """
const sendLayout = () => {
  if (!document.documentElement.dataset.firstScreen) return setTimeout(sendLayout, 20);
  const c = document.getElementById("screen").getBoundingClientRect();
  const stage = document.getElementById("stage").getBoundingClientRect();
  fetch("/report/file/layout.json", {method: "POST", body: JSON.stringify({
    width: c.width, height: c.height, stageWidth: stage.width, stageHeight: stage.height,
    note: document.getElementById("note").textContent})});
};
sendLayout();
"""


def key_script(keys):
    """JavaScript that presses and lets go of each key at its moment."""
    lines = ["const playKeys = () => {"]
    for at, code, key, shift in keys:
        lines.append("  setTimeout(() => { for (const t of ['keydown', 'keyup']) window.dispatchEvent("
                     "new KeyboardEvent(t, {code: %r, key: %r, shiftKey: %s})); }, %d);"
                     % (code, key, "true" if shift else "false", at))
    lines.append("};")
    lines.append("const waitForScreen = () => document.documentElement.dataset.firstScreen"
                 " ? playKeys() : setTimeout(waitForScreen, 20);")
    lines.append("waitForScreen();")
    return "\n".join(lines)


def skip(why):
    print("SKIPPED: " + why)
    sys.exit(77)


def png_pixels(path):
    """(width, height, colour numbers, the colour shown for each) of an indexed PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat, palette = 8, b"", []
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 3, path
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += size + 12
    raw = zlib.decompress(idat)
    rows, prev = [], bytearray(width)
    for y in range(height):
        f = raw[y * (width + 1)]
        line = bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            a = line[x - 1] if x else 0
            b = prev[x]
            c = prev[x - 1] if x else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    pixels = b"".join(rows)
    return width, height, pixels, [palette[p] for p in sorted(set(pixels))]


def run_native(case_dir, runs, real):
    copy = os.path.join(case_dir, "disk")
    shutil.copytree(disk, copy)
    out = os.path.join(case_dir, "native")
    os.makedirs(out)
    for program, adapter, script, more in runs:
        name = script + (".native" if real else "")
        subprocess.run([playdisk, "--headless", "--adapter", adapter, "--disk", copy,
                        "--voice-log", "voice.log",
                        "--script", os.path.join(scripts, name + ".script")] +
                       more.get("native", []) + [program],
                       cwd=out, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return out


def play(*args, **kwargs):
    try:
        return run_page.play(*args, **kwargs)
    except FileNotFoundError:
        skip("no Chromium to run the page in")


def run_web(case_dir, runs, real, keys=None):
    out = os.path.join(case_dir, "web")
    profile = os.path.join(case_dir, "profile")
    for program, adapter, script, more in runs:
        query = "program=%s&adapter=%s&script=%s.script&voice-log=yes" % (program, adapter, script)
        if not real:
            query += "&headless=yes"
        elif keys:
            query += "&mouse=no"
        if "query" in more:
            query += "&" + more["query"]
        page_script = key_script(keys) if keys else layout_script if real else None
        hangs = more.get("hangs")
        if play(site, out, profile, query, scripts, page_script=page_script,
                site_stopped=more.get("stopped", False), ask=more.get("ask"),
                site_hangs=bool(hangs), before_page=hang_watch(hangs) if hangs else None) is None:
            print("%s: %s: the page did not finish its run" % (case_dir, script))
    return out


def check_layout(name, web):
    """A scale that does not fit is cut to what fits, and the page says so."""
    try:
        got = json.load(open(os.path.join(web, "layout.json")))
    except (OSError, ValueError):
        print("%s: the page sent no layout" % name)
        return 1
    fits = got["width"] <= got["stageWidth"] and got["height"] <= got["stageHeight"]
    told = "scale=3" in got["note"]
    print("%s: the screen %dx%d in %dx%d%s" % (name, got["width"], got["height"], got["stageWidth"],
                                                got["stageHeight"], ", told" if told else ""))
    return 0 if fits and told and got["width"] >= 320 else 1


def check_new_version(work):
    """A site built again replaces the kept one at the next visit: the page
    that plays is the new one."""
    out = os.path.join(work, "new_version")
    copy = os.path.join(out, "site")
    shutil.copytree(site, copy)
    profile = os.path.join(out, "profile")
    query = "program=trace&adapter=ega&headless=yes&script=draws_and_saves_a_picture.script"
    play(copy, os.path.join(out, "first"), profile, query, scripts, timeout=60)
    # The new build: another page.js, so another version in the worker.
    with open(os.path.join(copy, "page.js"), "a") as f:
        f.write('\nfetch("/report/file/version.txt", {method: "POST", body: "new"});\n')
    os.remove(os.path.join(copy, "page.js.gz"))
    worker = open(os.path.join(copy, "sw.js")).read()
    with open(os.path.join(copy, "sw.js"), "w") as f:
        f.write(worker.replace('const version = "', 'const version = "new-'))
    second = os.path.join(out, "second")
    r = play(copy, second, profile, query, scripts, timeout=60)
    new = os.path.exists(os.path.join(second, "version.txt"))
    print("new_version: %s" % ("the page did not end" if r is None else
                               "the new page played" if new else "the kept page played"))
    return 0 if new and r is not None else 1


def check_bad_addresses(work):
    failures = 0
    for n, (query, native_args) in enumerate(bad_addresses):
        out = os.path.join(work, "bad_address_%d" % n)
        answer = subprocess.run([playdisk, "--headless"] + native_args, capture_output=True, text=True)
        # The page has no --help to point to.
        expected = answer.stderr.strip().splitlines()[-1].removeprefix("playdisk: ")
        expected = expected.removesuffix(" (see playdisk --help)")
        r = play(site, out, os.path.join(out, "profile"), query, timeout=60)
        if r is None:
            print("%s: the page did not end" % query)
            failures += 1
        elif r != (answer.returncode, expected):
            print("%s: the page ended %r, the command %r" % (query, r, (answer.returncode, expected)))
            failures += 1
        else:
            print("%s: %d, %s" % (query, r[0], r[1]))
    return failures


# Script names the page refuses, each with a line that says what was wrong.
refused_scripts = [
    ("..", "plain file name"),
    (".", "plain file name"),
    (".hidden.script", "plain file name"),
    ("sub%2Fmenu.script", "plain file name"),
    ("missing.script", "No script named missing.script"),
]


def run_refusals():
    failed = 0
    for name, words in refused_scripts:
        out = os.path.join(work, "refused", name.replace("%", "_").replace(".", "_") or "_")
        try:
            r = run_page.play(site, out, os.path.join(out, "profile"),
                              "program=menu&headless=yes&script=" + name, scripts, timeout=60)
        except FileNotFoundError:
            skip("no Chromium to run the page in")
        if r is None or r[0] != 2 or words not in (r[1] or ""):
            print("script=%s: the page ended with %r, not status 2 and %r" % (name, r, words))
            failed += 1
        else:
            print("script=%s: refused: %s" % (name, r[1]))
    return failed


if not os.path.exists(os.path.join(site, "playdisk.wasm")):
    skip("the web edition is not built (scripts/web builds it; it needs emscripten)")
shutil.rmtree(work, ignore_errors=True)
failures = run_refusals() + check_bad_addresses(work) + check_new_version(work)
for name, runs in cases:
    case_dir = os.path.join(work, name)
    os.makedirs(case_dir)
    keys = browser_keys.get(name)
    real = name in real_clock
    runs = [r if len(r) == 4 else r + ({},) for r in runs]
    native = run_native(case_dir, runs, real)
    web = run_web(case_dir, runs, real, keys)
    if real and not keys:
        failures += check_layout(name, web)
    if name == "hanging_line":
        failures += check_hanging_line(web)
    if name == "offline":
        errors = installable["Page.getInstallabilityErrors"]
        errors = errors["installabilityErrors"] if errors else ["the browser did not say"]
        print("offline: installable%s" % ("" if not errors else ": no, %s" % errors))
        failures += bool(errors)
    # What was said, and when: the page's log is the command's.
    if not real:
        said = [open(os.path.join(d, "voice.log")).read() if os.path.exists(os.path.join(d, "voice.log"))
                else None for d in (native, web)]
        if said[0] != said[1]:
            print("%s: the page's voice log differs: %r, not %r" % (name, said[1], said[0]))
            failures += 1
        elif said[0]:
            print("%s: the voice log the same (%d clips)" % (name, said[0].count("\n")))
    snaps = sorted(f for f in os.listdir(native) if f.endswith(".png"))
    if not snaps:
        print("%s: the native run wrote no snapshot" % name)
        failures += 1
    for snap in snaps:
        theirs = os.path.join(web, snap)
        if not os.path.exists(theirs):
            print("%s: %s: the page did not write it" % (name, snap))
            failures += 1
        elif png_pixels(os.path.join(native, snap)) != png_pixels(theirs):
            print("%s: %s: the page's snapshot differs" % (name, snap))
            failures += 1
        else:
            print("%s: %s: the same" % (name, snap))
# A parent's page of the child's progress, from what the page kept: the
# picture TRACE saved above is in it.
progress_out = os.path.join(work, "progress")
try:
    ended = run_page.play(site, progress_out, os.path.join(work, "picture_kept", "profile"),
                          "progress=yes")
except FileNotFoundError:
    skip("no Chromium to run the page in")
page = os.path.join(progress_out, "playdisk-report.html")
if ended is None or not os.path.exists(page):
    print("progress: the page wrote no report")
    failures += 1
else:
    html = open(page, encoding="utf-8").read()
    if html.count("<img") != 1 or "TRACE/" not in html:
        print("progress: the report does not show the saved picture")
        failures += 1
    else:
        print("progress: the report shows the saved picture")
sys.exit(1 if failures else 0)
