#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition plays the same scenarios as the headless command and shows
the same snapshots, pixel for pixel.

    web_scenarios.py PLAYDISK DISK SITE WORK_DIR

PLAYDISK is the native command, DISK the built disk, SITE the built web
edition. Exit 77 (skipped) when the web edition or a Chromium is missing.
"""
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

# Each case: its runs in order, on one disk (native) or one browser profile
# (web), so a later run sees what an earlier one saved; between the runs the
# page is closed and opened again.
cases = [
    ("menu", [("menu", "ega", "menu_to_trace_and_back")]),
    ("picture_kept", [("trace", "ega", "draws_and_saves_a_picture"),
                      ("trace", "ega", "loads_the_picture")]),
    ("picture_kept_cga", [("trace", "cga", "draws_and_saves_a_picture"),
                          ("trace", "cga", "loads_the_picture")]),
    ("orbit", [("orbit", "ega", "answers_a_question")]),
    ("trace_hgc", [("trace", "hgc", "draws_and_saves_a_picture")]),
    ("inkpot", [("inkpot", "cga", "starts_inkpot")]),
    ("ledger", [("ledger", "ega", "pays_for_an_item")]),
    # The browser's own key events, on the real clock: the same keys as the
    # native script's names.
    ("browser_keys", [("menu", "ega", "keys_from_the_browser")]),
]
# What the browser's keyboard does in a case, once the program's first screen
# is up: (ms after it, KeyboardEvent.code, key, shift held).
browser_keys = {
    "browser_keys": [(300, "Space", " ", False), (400, "Space", " ", False),
                     (500, "Tab", "Tab", True)],
}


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


def run_native(case_dir, runs):
    copy = os.path.join(case_dir, "disk")
    shutil.copytree(disk, copy)
    out = os.path.join(case_dir, "native")
    os.makedirs(out)
    for program, adapter, script in runs:
        subprocess.run([playdisk, "--headless", "--adapter", adapter, "--disk", copy,
                        "--script", os.path.join(scripts, script + ".script"), program],
                       cwd=out, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return out


def run_web(case_dir, runs, keys=None):
    out = os.path.join(case_dir, "web")
    profile = os.path.join(case_dir, "profile")
    for program, adapter, script in runs:
        query = "program=%s&adapter=%s&script=%s.script" % (program, adapter, script)
        query += "&mouse=no" if keys else "&headless=yes"
        try:
            if run_page.play(site, out, profile, query, scripts,
                             page_script=key_script(keys) if keys else None) is None:
                print("%s: %s: the page did not finish its run" % (case_dir, script))
        except FileNotFoundError:
            skip("no Chromium to run the page in")
    return out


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
failures = run_refusals()
for name, runs in cases:
    case_dir = os.path.join(work, name)
    os.makedirs(case_dir)
    keys = browser_keys.get(name)
    native = run_native(case_dir, [(p, a, s + ".native" if keys else s) for p, a, s in runs])
    web = run_web(case_dir, runs, keys)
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
sys.exit(1 if failures else 0)
