#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The monkey soak: seeded random keys, clicks, drags, waits and disk swaps
drive each program of the suite on each adapter, with and without a mouse,
through `playdisk --headless --script` in a sanitizer build.

A run fails on a crash (a signal), a sanitizer report, a hang (the program
stops asking for input for 10 s of host time while the script has lines), a
file written outside the disk, or an exit status that is not the program's
own; and on the disk itself, on a file written outside the directory the
program chose (ORBIT's table anywhere but ORBIT\\QZHIGH.DAT, TRACE's files
anything but pictures and macros in a directory the disk had), a file lost,
or a save left short. Some runs give the program a disk that cannot take its
saves: nearly full (--disk-space, or a real small file system where the host
lets the soak mount one), write-protected, or a real read-only directory;
nothing on those may change but by a whole save. Disk swaps come in the middle
of every program's file work. A failing script is kept with a minimised copy
beside it.

    soak.py --playdisk BUILD/host/playdisk --disk BUILD/disk --disk360 BUILD/disk360 \\
            --inputs N [--seed S] [--jobs J] [--out DIR]

N is the number of script lines given to each program on each adapter.
"""

import argparse
import collections
import concurrent.futures
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ADAPTERS = ["cga", "ega", "hgc"]
PROGRAMS = ["menu", "trace", "orbit", "inkpot", "compass", "ledger", "phrase"]
LINES_PER_RUN = 150
HANG_SECONDS = 10
RUN_LIMIT_SECONDS = 600  # a run past this is a hang the watchdog missed

# Each program's own exit statuses (125: the script ended first).
OWN_STATUSES = collections.defaultdict(lambda: {0, 125})
OWN_STATUSES[("menu", "hgc")] = {1}  # the menu cannot use a Hercules card
# What a program of our own says when it cannot start (too little memory, its
# pictures missing or damaged), before it ends with status 1.
CANNOT_START = " cannot start: "

# The disks a run gets: as they are, nearly full by the machine's count, a
# write-protected disk, a real read-only directory, a real small file system.
MEDIA = ["", "space", "", "protect", "readonly", "realfull"]
# The length of every file the programs save whole: TRACE's pictures of
# the three display kinds and its macros (under whatever name the child
# typed), ORBIT's table.
TRACE_SIZES = {16388, 32704, 32010, 8544}
TABLE_SIZE = 144
# INKPOT's pictures are packed, so their length varies; none is shorter.
PICTURE_LEAST = 104
# The disk's list of the files it shipped, which no save may replace (but a
# program's own kept-up file, ORBIT's table).
SHIPPED_LIST = ".suite-files"
# The programs that keep a child's stars in stars.dat in their own directory.
STARS_KEEPERS = ("compass", "ledger", "phrase")

NAMED_KEYS = (["Enter", "Space", "Backspace", "Tab", "Up", "Down", "Left", "Right", "Home",
               "End", "PgUp", "PgDn", "Ins", "Del"] + ["F%d" % i for i in range(1, 11)] +
              ["KP%d" % i for i in range(10)])
TYPED = "0123456789abcdefghijklmnopqrstuvwxyzYN+-*/=.,!? "
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL")


def one_key(rng, esc):
    roll = rng.random()
    if roll < esc:
        return "Esc"
    if roll < 0.45:
        return rng.choice(NAMED_KEYS)
    if roll < 0.97:
        return rng.choice(TYPED.strip())
    return "0x%04X" % rng.randrange(1, 0x10000)  # 0 is no key


def point(rng, program=""):
    # Mostly anywhere; often the edges, where off-by-one faults live. The
    # drawing program's commands are on its right-hand panel: often there.
    if program == "trace" and rng.random() < 0.5:
        return rng.randrange(384, 640), rng.randrange(200)
    if program == "compass" and rng.random() < 0.5:
        # The rose, the buttons under it, the card and the level buttons.
        return rng.randrange(384, 640), rng.randrange(200)
    x = rng.choice([0, 639, rng.randrange(640), rng.randrange(640), rng.randrange(640)])
    y = rng.choice([0, 199, rng.randrange(200), rng.randrange(200), rng.randrange(200)])
    return x, y


def swap(rng, disks, chance):
    """Now and then a disk swap, in the middle of a program's file work."""
    return ["disk %d" % rng.randint(1, disks)] if disks and rng.random() < chance else []


def make_script(rng, count, disks, program):
    """`count` random lines; `disks` is the size of the --floppy set (0 for none)."""
    lines = []
    # Esc ends the menu at once: rarer there, so its children are reached.
    esc = 0.01 if program == "menu" else 0.03
    if program == "menu":
        lines.append("key " + rng.choice("ynYN"))
    while len(lines) < count:
        roll = rng.random()
        if program == "trace" and rng.random() < 0.04:
            # The Files command through to a name: saves, and loads of the
            # damaged files planted beside the program's own.
            lines.append("click 512 98")
            lines.append("key " + rng.choice("LLSS") + " " + rng.choice("PPMM"))
            lines += swap(rng, disks, 0.3)
            if rng.random() < 0.9:
                lines.append("click 440 148")
            lines.append("type " + rng.choice(["junk.pic", "cut.pic", "junk.mac", "cut.mac",
                                               "new.pic", "new.mac", "a", "tracea.cga"]))
            lines += swap(rng, disks, 0.2)
            lines.append("key Enter")
            # The box of a failed save, closed or not.
            if rng.random() < 0.5:
                lines.append("key Enter")
            continue
        if program == "inkpot" and rng.random() < 0.05:
            # Ctrl+S or Ctrl+O through to a name: saves, and opens of the
            # damaged pictures planted beside the program's own files.
            lines.append("key " + rng.choice(["0x1F13", "0x1F13", "0x180F", "0x180F"]))
            lines += swap(rng, disks, 0.3)
            # Names of the child's own, of the suite's files, of devices.
            lines.append("type " + rng.choice(["junk.iff", "cut.iff", "new", "a.iff", "screen.ega",
                                               "stamps.hgc", "mqzspr32", "con", "nul.iff",
                                               "pic_ega", "c."]))
            lines += swap(rng, disks, 0.2)
            lines.append("key Enter")
            # The message of a failed save or open, closed or not.
            if rng.random() < 0.5:
                lines.append("key Enter")
            continue
        if program == "inkpot" and rng.random() < 0.04:
            # The files box: Save at once, Open's shelf walked and a picture
            # (the damaged ones among them) opened, or Name's selector.
            lines.append("click 20 172")
            lines.append("key " + rng.choice("ssoon"))
            lines += swap(rng, disks, 0.3)
            for _ in range(rng.randint(0, 4)):
                lines.append("key " + rng.choice(["Right", "Down", "Left", "PgDn", "PgUp"]))
            lines += swap(rng, disks, 0.2)
            lines.append("key " + rng.choice(["Enter", "Enter", "y", "n", "Esc", "f"]))
            continue
        if program == "phrase" and rng.random() < 0.02:
            # SAVE at once (asked over the page's own file), LOAD's shelf
            # walked and a page loaded.
            lines.append("key F5")
            lines.append("type " + "".join(rng.choice(TYPED) for _ in range(rng.randint(1, 4))))
            lines.append("key " + rng.choice(["F6", "F6", "F7"]))
            lines += swap(rng, disks, 0.2)
            for _ in range(rng.randint(0, 3)):
                lines.append("key " + rng.choice(["Right", "Down", "PgDn"]))
            lines.append("key " + rng.choice(["Enter", "y", "n", "Esc", "f"]))
            continue
        if program == "phrase" and rng.random() < 0.03:
            # Level 5's page saved under a name of the child's, the suite's
            # or a device's.
            lines.append("key F5")
            lines.append("type " + "".join(rng.choice(TYPED) for _ in range(rng.randint(1, 4))))
            lines.append("key F9")
            lines += swap(rng, disks, 0.2)
            lines.append("type " + rng.choice(["mine", "words", "phrase.exe", "con", "my.pg",
                                               "pictures", "stars.dat", "a_b"]))
            lines.append("key Enter")
            lines.append("key " + rng.choice(["Enter", "y", "n", "Esc"]))
            continue
        if program == "inkpot" and rng.random() < 0.2:
            # A stroke with the button held, so tools paint and shapes are made.
            x, y = point(rng)
            lines += ["mouse %d %d" % (x, y), "down"]
            for _ in range(rng.randint(1, 4)):
                x, y = point(rng)
                lines.append("mouse %d %d" % (x, y))
            lines.append("up")
            continue
        if program == "orbit" and rng.random() < 0.03:
            # GO! and a burst of answers, so games are played to their end.
            lines.append("click %d %d" % (rng.randrange(224, 384), rng.randrange(162, 174)))
            for _ in range(rng.randint(1, 12)):
                lines.append("type %d" % rng.randrange(100))
                lines.append("key Enter")
            if rng.random() < 0.5:
                # The game ended with a name, so the table is saved, now and
                # then with another disk put in on the way.
                lines += swap(rng, disks, 0.5)
                lines += ["key Esc", "key n", "wait %d" % rng.choice([1000, 3000, 6000])]
                lines += swap(rng, disks, 0.3)
                lines += ["type KID", "key Enter", "wait 1500", "key Space"]
            continue
        if program == "menu" and disks and rng.random() < 0.03:
            # A swap just before a tile is chosen: the menu looks for the
            # program on the disk in the drive and asks for another.
            lines += swap(rng, disks, 1.0)
            lines.append("click %d %d" % point(rng))
            lines.append("wait %d" % rng.choice([300, 1000, 3000]))
            continue
        if program == "compass" and rng.random() < 0.05:
            # A planned route and GO, so walks and bumps are reached.
            lines.append("key 3")
            lines.append("key " + " ".join(rng.choice(["Up", "Down", "Left", "Right"])
                                           for _ in range(rng.randint(1, 12))))
            lines.append("key Enter")
            continue
        if roll < 0.34:
            lines.append("key " + " ".join(one_key(rng, esc) for _ in range(rng.choice([1, 1, 1, 2, 3]))))
        elif roll < 0.40:
            lines.append("type " + "".join(rng.choice(TYPED) for _ in range(rng.randint(1, 6))))
        elif roll < 0.62:
            lines.append("click %d %d" % point(rng, program))
        elif roll < 0.70:
            lines.append("mouse %d %d" % point(rng))
        elif roll < 0.76:
            # A drag: press, move a few times, release (now and then the right button).
            right = " right" if rng.random() < 0.2 else ""
            lines.append("mouse %d %d" % point(rng))
            lines.append("down" + right)
            for _ in range(rng.randint(1, 4)):
                lines.append("mouse %d %d" % point(rng))
            lines.append("up" + right)
        elif roll < 0.94:
            ms = rng.choice([0, 10, 50, 100, 300, 1000, rng.randrange(3000)])
            lines.append("wait %d" % ms)
        elif roll < 0.97 and disks:
            lines.append("disk %d" % rng.randint(1, disks))
        elif roll < 0.983:
            lines.append("snap snaps/%d.png" % rng.randrange(1000))
        elif roll < 0.996:
            lines.append("text snaps/%d.txt" % rng.randrange(1000))
        else:
            # The window's close: the program is asked to leave (twice at
            # once ends the run).
            lines.append("close")
    return lines[:count]


def tree(root, skip):
    """Every path below `root` outside the `skip` folders, with size, time and
    whether it is a directory."""
    seen = {}
    for here, dirs, files in os.walk(root):
        rel = os.path.relpath(here, root)
        if rel.split(os.sep)[0] in skip:
            dirs[:] = []
            continue
        for name in files + dirs:
            if rel == "." and name in skip:
                continue
            path = os.path.join(here, name)
            try:
                st = os.lstat(path)
                seen[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns,
                                                     os.path.isdir(path))
            except OSError:
                pass
    return seen


def damaged(data, rng, most_changes):
    """`data` cut short half the time, then up to `most_changes` of its bytes changed."""
    data = bytearray(data)
    if rng.random() < 0.5:
        data = data[:rng.randrange(len(data) + 1)]
    for _ in range(rng.randint(0, most_changes)):
        if data:
            data[rng.randrange(len(data))] = rng.randrange(256)
    return bytes(data)


def plant_damaged_files(rng, roots, program):
    """Puts files the programs read, damaged, beside their own: random bytes,
    cut or changed copies of the disk's files, under the names the programs
    load (pictures, macros, the high scores); now and then one of the disk's
    own files (a picture, a sprite sheet, the font) is damaged in place."""
    for root in roots:
        for here, _, files in os.walk(root):
            originals = [os.path.join(here, f) for f in files if not f.startswith(".")]
            if not originals or rng.random() < 0.3:
                continue
            for name in ["junk.pic", "cut.pic", "junk.mac", "cut.mac", "junk.iff", "cut.iff"]:
                source = open(rng.choice(originals), "rb").read()
                roll = rng.random()
                if roll < 0.3:
                    data = bytes(rng.randrange(256) for _ in range(rng.randrange(1, 20000)))
                elif roll < 0.6:
                    data = source[:rng.randrange(len(source) + 1)]
                else:
                    data = bytearray(source)
                    for _ in range(rng.randint(1, 16)):
                        if data:
                            data[rng.randrange(len(data))] = rng.randrange(256)
                    data = bytes(data)
                with open(os.path.join(here, name), "wb") as f:
                    f.write(data)
            if rng.random() < 0.1:
                # One of the disk's own files cut or changed in place.
                # Never the started program's own stub: a run that cannot
                # start ends with status 2 and drives nothing.
                victims = [f for f in originals if os.path.basename(f) != program + ".exe"]
                victim = rng.choice(victims or originals)
                data = damaged(open(victim, "rb").read(), rng, 64)
                with open(victim, "wb") as f:
                    f.write(data)
            stars = os.path.join(here, "stars.dat")
            if os.path.basename(here).lower() == "compass" and not os.path.exists(stars):
                # The compass game's stars: its own layout's start, then anything.
                with open(stars, "wb") as f:
                    f.write(b"CMPS\x01\x04" + bytes(rng.randrange(256)
                                                    for _ in range(rng.choice([32, 34, 40]))))
            for kept in ("qzhigh.dat", "stars.dat"):
                scores = os.path.join(here, kept)
                if os.path.exists(scores) and rng.random() < 0.5:
                    data = damaged(open(scores, "rb").read(), rng, 32)
                    with open(scores, "wb") as f:
                        f.write(data)


def shipped_files(root):
    """The disk's own list of the files it was made with: lower-case path
    ('/' between directories) to its kind (suite, teacher, data)."""
    listed = {}
    try:
        with open(os.path.join(root, SHIPPED_LIST), encoding="ascii", errors="replace") as f:
            for line in f:
                words = line.split()
                if len(words) == 4:
                    listed[words[3].lower()] = words[0]
    except OSError:
        pass
    return listed


def whole_picture(data):
    """An INKPOT picture written whole: an IFF FORM of kind ILBM whose length
    is the file's, with its header, colour map and body at least."""
    return (len(data) >= PICTURE_LEAST and len(data) % 2 == 0 and data[:4] == b"FORM" and
            data[8:12] == b"ILBM" and int.from_bytes(data[4:8], "big") + 8 == len(data))


def page_text(data):
    """A PHRASE page: plain DOS text, lines ended by CR LF."""
    return data.endswith(b"\r\n") and all(b in (10, 13) or 32 <= b < 127 for b in data)


def disk_faults(program, media, before, after, root=None):
    """What a run did wrong on one disk: a file written outside the directory
    the program chose or that it never saves, a save over a file the suite
    shipped (the disk's own list), a file lost, a save left short or under
    another kind's extension, or anything changed on a disk that takes no
    saves. A save is judged by what it holds, wherever the child put it."""
    trace_saves = program in ("menu", "trace")
    orbit_saves = program in ("menu", "orbit")
    inkpot_saves = program in ("menu", "inkpot")
    phrase_saves = program in ("menu", "phrase")
    shipped = shipped_files(root) if root else {}
    dirs_before = {p.lower() for p, v in before.items() if v[2]}
    for path in sorted(before):
        if path not in after:
            return "lost a file: " + path
    for path in sorted(after):
        size, _, is_dir = after[path]
        if before.get(path) == after[path] or (is_dir and path in before):
            continue
        if media in ("protect", "readonly"):
            return "changed a disk that takes no saves: " + path
        lower = path.lower()
        parent, name = os.path.dirname(lower), os.path.basename(lower)
        if is_dir:
            return "made a directory: " + path
        if parent and parent not in dirs_before:
            return "wrote into a directory that was not there: " + path
        if lower == SHIPPED_LIST:
            return "changed the disk's list of its files"
        kind = shipped.get(lower.replace(os.sep, "/"))
        if kind == "data" and lower == os.path.join("orbit", "qzhigh.dat") and orbit_saves:
            if size != TABLE_SIZE:
                return "left the table short (%d bytes): %s" % (size, path)
            continue
        if kind is not None:
            return "saved over a file the suite shipped: " + path
        if name == "qzhigh.dat" and size == TABLE_SIZE and orbit_saves and not trace_saves:
            return "wrote the table outside ORBIT: " + path
        if name == "stars.dat" and parent in STARS_KEEPERS and program in ("menu", parent):
            continue
        if lower == os.path.join("phrase", "words.log") and program in ("menu", "phrase"):
            continue  # the words reader's report for the teacher
        data = b""
        if root:
            try:
                with open(os.path.join(root, path), "rb") as f:
                    data = f.read()
            except OSError:
                pass
        if inkpot_saves and whole_picture(data):
            if not name.endswith(".iff"):
                return "saved a picture under another kind's extension: " + path
            continue
        if phrase_saves and page_text(data) and name != "stars.dat":
            if not name.endswith(".txt"):
                return "saved a page under another kind's extension: " + path
            continue
        if not trace_saves:
            return "wrote a file it never saves: " + path
        if size not in TRACE_SIZES:
            return "left a save short (%d bytes): %s" % (size, path)
    return None


class Soak:
    def __init__(self, args):
        self.args = args
        self.playdisk = os.path.abspath(args.playdisk)
        self.disk = os.path.abspath(args.disk)
        self.disk360 = os.path.abspath(args.disk360) if args.disk360 else ""
        self.work = tempfile.mkdtemp(prefix="playdisk-soak-")
        self.out = os.path.abspath(args.out)
        os.makedirs(self.out, exist_ok=True)
        # A private mount namespace for the real read-only and full disks:
        # as root, or as a user through a user namespace where the host allows.
        self.unshare, self.can_mount = [], False
        for command in (["unshare", "--mount", "--propagation", "private"],
                        ["unshare", "--user", "--map-root-user", "--mount"]):
            try:
                probe = self.work + "/probe"
                os.makedirs(probe, exist_ok=True)
                ok = subprocess.run(command + ["mount", "-t", "tmpfs", "-o", "size=16k", "tmpfs",
                                               probe], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0
            except OSError:
                ok = False
            if ok:
                self.unshare, self.can_mount = command, True
                break

    def floppy_set(self, program):
        """The 360 KB disks ordered so the one holding `program` is in the drive first."""
        if not self.disk360 or not os.path.isdir(self.disk360):
            return []
        disks = sorted(d for d in os.listdir(self.disk360)
                       if os.path.isdir(os.path.join(self.disk360, d)))
        wanted = "menu.exe" if program == "menu" else program

        def holds(d):
            return any(n.lower() == wanted for n in os.listdir(os.path.join(self.disk360, d)))
        first = [d for d in disks if holds(d)]
        if not first:
            return []
        return first[:1] + [d for d in disks if d != first[0]]

    def media_options(self, media, seed, letter):
        """The options of a disk that cannot take every save, and the media
        really given (a real one falls back to the machine's when the host
        lets the soak mount nothing)."""
        rng = random.Random(seed ^ 0x5EED)
        if media in ("readonly", "realfull") and not self.can_mount:
            media = "protect" if media == "readonly" else "space"
        if media == "space":
            return media, ["--disk-space", "%s=%d" % (letter,
                                                      rng.choice([0, 100, 4096, 20000, 40000]))]
        if media == "protect":
            return media, ["--write-protect", letter]
        return media, []

    def namespace_script(self, media, seed, dirs, command):
        """A shell script for a private mount namespace: each drive's
        directory mounted read-only, or a small file system holding a copy of
        it with a few KB to spare, copied out again (to DIR.after) at the end."""
        quote = lambda s: "'" + s.replace("'", "'\\''") + "'"
        lines = ["set -e"]
        if media == "readonly":
            for d in dirs:
                lines.append("mount --bind %s %s" % (quote(d), quote(d)))
                lines.append("mount -o remount,bind,ro %s" % quote(d))
            lines.append("exec " + " ".join(quote(c) for c in command))
            return "\n".join(lines)
        slack = random.Random(seed ^ 0xF011).choice([0, 4096, 16384])
        for d in dirs:
            used = 0
            for here, _, files in os.walk(d):
                for f in files:
                    used += -(-os.path.getsize(os.path.join(here, f)) // 4096) * 4096
            size_kb = (used + 8192 + slack) // 1024
            lines.append("cp -a %s %s" % (quote(d), quote(d + ".orig")))
            lines.append("mount -t tmpfs -o size=%dk tmpfs %s" % (size_kb, quote(d)))
            lines.append("cp -a %s/. %s/" % (quote(d + ".orig"), quote(d)))
        lines.append("set +e")
        lines.append(" ".join(quote(c) for c in command))
        lines.append("status=$?")
        for d in dirs:
            lines.append("cp -a %s %s" % (quote(d), quote(d + ".after")))
        lines.append("exit $status")
        return "\n".join(lines)

    def run(self, case, seed, lines, tag):
        """Runs one script; returns (failure or None, status, lines left, stderr)."""
        program, adapter, mouse, floppy, media = case
        work = tempfile.mkdtemp(prefix=tag + "-", dir=self.work)
        try:
            drives = []
            options = ["--headless", "--adapter", adapter, "--script", "soak.script"]
            if not mouse:
                options.append("--no-mouse")
            if floppy:
                for i, d in enumerate(floppy):
                    shutil.copytree(os.path.join(self.disk360, d), os.path.join(work, "f%d" % i))
                    drives.append("f%d" % i)
                options += ["--floppy", ",".join(os.path.join(work, d) for d in drives)]
            else:
                shutil.copytree(self.disk, os.path.join(work, "disk"))
                drives.append("disk")
                options += ["--disk", os.path.join(work, "disk")]
            media, more = self.media_options(media, seed, "A" if floppy else "C")
            options += more
            os.makedirs(os.path.join(work, "snaps"))
            plant_damaged_files(random.Random(seed), [os.path.join(work, d) for d in drives],
                                program)
            with open(os.path.join(work, "soak.script"), "w") as f:
                f.write("\n".join(lines) + "\n")
            aside = set(drives) | {d + ".orig" for d in drives} | {d + ".after" for d in drives}
            before = tree(work, aside | {"snaps"})
            disk_before = {d: tree(os.path.join(work, d), set()) for d in drives}
            env = dict(os.environ)
            env["PLAYDISK_HANG_SECONDS"] = str(HANG_SECONDS)
            env["ASAN_OPTIONS"] = "exitcode=86:abort_on_error=0:detect_leaks=1"
            env["UBSAN_OPTIONS"] = "halt_on_error=1:exitcode=87:print_stacktrace=1"
            env["SDL_AUDIODRIVER"] = "dummy"
            command = [self.playdisk] + options + [program]
            if media in ("readonly", "realfull"):
                command = self.unshare + ["sh", "-c", self.namespace_script(
                    media, seed, [os.path.join(work, d) for d in drives], command)]
            try:
                p = subprocess.run(command, cwd=work, env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, timeout=RUN_LIMIT_SECONDS)
                status, err = p.returncode, p.stderr.decode("utf-8", "replace")
            except subprocess.TimeoutExpired as e:
                status, err = None, (e.stderr or b"").decode("utf-8", "replace")
            if media == "realfull":
                # What the small file system held at the end is the disk to judge.
                for d in drives:
                    shutil.rmtree(os.path.join(work, d + ".orig"), ignore_errors=True)
                    if os.path.isdir(os.path.join(work, d + ".after")):
                        shutil.rmtree(os.path.join(work, d))
                        os.rename(os.path.join(work, d + ".after"), os.path.join(work, d))
            failure = None
            if status is None:
                failure = "hang: still running after %d s" % RUN_LIMIT_SECONDS
            elif any(mark in err for mark in SANITIZER_MARKS):
                mark = next(m for m in SANITIZER_MARKS if m in err)
                failure = "sanitizer: " + mark
            elif status < 0:
                failure = "crash: signal %s" % signal.Signals(-status).name
            elif status == 124 and "has not asked for input" in err:
                failure = "hang: the program stopped asking for input"
            elif status not in OWN_STATUSES[(program, adapter)] and not (
                    status == 1 and CANNOT_START in err):
                # A program that finds its own pictures damaged (the soak
                # damages the disk's files now and then) says so and ends
                # with 1: that is its own answer.
                failure = "status %d" % status
            else:
                after = tree(work, aside | {"snaps"})
                changed = sorted(p for p in after if before.get(p) != after[p])
                if changed:
                    failure = "wrote outside the disk: " + changed[0]
            written = 0
            for d in drives:
                now = tree(os.path.join(work, d), set())
                written += sum(1 for p in now if disk_before[d].get(p) != now[p] and
                               not now[p][2])
                fault = disk_faults(program, media, disk_before[d], now, os.path.join(work, d))
                if fault and not failure:
                    failure = "disk %s: %s" % (d, fault)
            left = 0
            marker = "the program ended with "
            if marker in err:
                left = int(err.split(marker, 1)[1].split()[0])
            refused = err.count(" was not saved: ")
            return failure, status, left, err, written, refused, media
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def minimise(self, case, seed, lines, failure, budget_s):
        """Drops chunks of lines while the same kind of failure remains (ddmin)."""
        kind = failure.split(":")[0].split(" ")[0]
        deadline = time.monotonic() + budget_s
        keep_first = lines[:1] if case[0] == "menu" else []
        body = lines[len(keep_first):]
        chunk = max(1, len(body) // 2)
        while chunk >= 1 and time.monotonic() < deadline:
            i, shrunk = 0, False
            while i < len(body) and time.monotonic() < deadline:
                trial = body[:i] + body[i + chunk:]
                got = self.run(case, seed, keep_first + trial, "min")[0] if trial else None
                if got and got.split(":")[0].split(" ")[0] == kind:
                    body, shrunk = trial, True
                else:
                    i += chunk
            if not shrunk:
                chunk //= 2
        return keep_first + body

    def keep(self, case, seed, lines, failure, err):
        program, adapter, mouse, floppy, media = case
        name = "%s-%s-%s%s%s-seed%d" % (program, adapter, "mouse" if mouse else "nomouse",
                                        "-floppy" if floppy else "",
                                        "-" + media if media else "", seed)
        where = os.path.join(self.out, name)
        os.makedirs(where, exist_ok=True)
        with open(os.path.join(where, "soak.script"), "w") as f:
            f.write("\n".join(lines) + "\n")
        with open(os.path.join(where, "stderr.txt"), "w") as f:
            f.write(failure + "\n\n" + err)
        minimal = self.minimise(case, seed, lines, failure, self.args.minimise_seconds)
        with open(os.path.join(where, "minimal.script"), "w") as f:
            f.write("\n".join(minimal) + "\n")
        with open(os.path.join(where, "command.txt"), "w") as f:
            f.write("playdisk --headless --adapter %s%s %s%s --script minimal.script %s\n" % (
                adapter, "" if mouse else " --no-mouse",
                "--floppy DISK360/" + ",DISK360/".join(floppy) if floppy else "--disk DISK",
                "".join(" " + o for o in self.media_options(media, seed,
                                                              "A" if floppy else "C")[1]),
                program))
            if media in ("readonly", "realfull"):
                f.write("# on a %s disk (a private mount namespace)\n" % (
                    "read-only" if media == "readonly" else "small, nearly full"))
        return where

    def programs(self):
        """The programs this playdisk has."""
        have = []
        for program in PROGRAMS:
            if self.args.programs and program not in self.args.programs.split(","):
                continue
            p = subprocess.run([self.playdisk, "--headless", "--disk", self.disk, "--script",
                                "/dev/null", program], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
            if b"no program named" not in p.stderr:
                have.append(program)
        return have

    def main(self):
        jobs = []
        for program in self.programs():
            for adapter in ADAPTERS:
                runs = max(1, -(-self.args.inputs // LINES_PER_RUN))
                for r in range(runs):
                    # Alternate the mouse, and every other pair of runs uses the floppy set.
                    mouse = r % 2 == 0
                    floppy = self.floppy_set(program) if (r // 2) % 2 == 1 else []
                    media = MEDIA[(r // 4) % len(MEDIA)]
                    count = min(LINES_PER_RUN, self.args.inputs - r * LINES_PER_RUN)
                    seed = self.args.seed * 1_000_003 + len(jobs)
                    jobs.append(((program, adapter, mouse, tuple(floppy), media), seed, count))
        started = time.monotonic()
        results = collections.defaultdict(lambda: collections.Counter())
        failures = []

        def one(job):
            case, seed, count = job
            rng = random.Random(seed)
            lines = make_script(rng, count, len(case[3]), case[0])
            return job, lines, self.run(case, seed, lines, "run")

        with concurrent.futures.ThreadPoolExecutor(self.args.jobs) as pool:
            for done, (job, lines, (failure, status, left, err, written, refused, media)) in \
                    enumerate(pool.map(one, jobs), 1):
                case, seed, count = job
                if done % max(1, len(jobs) // 10) == 0:
                    print("soak: %d of %d runs, %d failed, %.0f s" % (
                        done, len(jobs), len(failures) + bool(failure),
                        time.monotonic() - started), file=sys.stderr, flush=True)
                row = results[(case[0], case[1])]
                row["runs"] += 1
                row["lines"] += len(lines)
                row["taken"] += len(lines) - left
                row["written"] += written
                row["refused"] += refused
                if media:
                    row[media + " runs"] += 1
                row["mouse runs" if case[2] else "keyboard runs"] += 1
                if case[3]:
                    row["floppy runs"] += 1
                row["status %s" % status] += 1
                if failure:
                    row["failures"] += 1
                    failures.append((job, lines, failure, err))
        for job, lines, failure, err in failures[:self.args.keep]:
            case, seed, count = job
            where = self.keep(case, seed, lines, failure, err)
            print("FAIL %s %s: %s -> %s" % (case[0], case[1], failure, where))
        print("soak: %d runs in %.0f s, seed %d" % (len(jobs), time.monotonic() - started,
                                                  self.args.seed))
        for (program, adapter), row in sorted(results.items()):
            statuses = " ".join("%s=%d" % (k[7:], v) for k, v in sorted(row.items())
                                if k.startswith("status "))
            print("  %-5s %-3s  %4d runs  %6d lines (%6d taken)  mouse %d, keyboard %d, floppy %d"
                  "  nearly full %d (real %d), write-protected %d, read-only %d"
                  "  files written %d, saves refused %d  statuses %s  failures %d" % (
                      program, adapter, row["runs"], row["lines"], row["taken"],
                      row["mouse runs"], row["keyboard runs"], row["floppy runs"],
                      row["space runs"] + row["realfull runs"], row["realfull runs"],
                      row["protect runs"], row["readonly runs"],
                      row["written"], row["refused"], statuses, row["failures"]))
        if not self.can_mount:
            print("soak: no private mount namespace here: the real read-only and small "
                  "disks were the machine's write-protected and nearly full ones")
        shutil.rmtree(self.work, ignore_errors=True)
        return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--playdisk", required=True)
    parser.add_argument("--disk", required=True)
    parser.add_argument("--disk360", default="")
    parser.add_argument("--inputs", type=int, default=1000,
                        help="script lines for each program on each adapter")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--out", default="soak-failures")
    parser.add_argument("--programs", default="",
                        help="menu,trace,orbit,inkpot,compass,ledger,phrase (default: all there are)")
    parser.add_argument("--keep", type=int, default=5, help="failing scripts to keep and minimise")
    parser.add_argument("--minimise-seconds", type=int, default=300)
    return Soak(parser.parse_args()).main()


if __name__ == "__main__":
    sys.exit(main())
