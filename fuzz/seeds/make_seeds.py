#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Hand-made seed files for the fuzz targets: make_seeds.py OUTDIR.

Writes OUTDIR/<target>/<name> for fuzz_ilbm, fuzz_lzgk_picture,
fuzz_lzss_decode, fuzz_script, fuzz_dos_paths, fuzz_trace_files,
fuzz_high_scores, fuzz_settings, fuzz_phrase_files and
fuzz_phrase_long_words and
fuzz_voice_clip."""
import os
import struct
import sys


def chunk(ident, data):
    out = ident + struct.pack(">I", len(data)) + data
    return out + (b"\0" if len(data) & 1 else b"")


def form(*chunks):
    body = b"ILBM" + b"".join(chunks)
    return b"FORM" + struct.pack(">I", len(body)) + body


def bmhd(width, height, planes):
    return chunk(b"BMHD", struct.pack(">HHhhBBBBHBBhh", width, height, 0, 0, planes, 0, 1, 0,
                                      0, 10, 11, width, height))


def cmap(colours):
    return chunk(b"CMAP", bytes(c for rgb in colours for c in rgb))


def byterun_row(row):
    """ByteRun1: repeats for three or more equal bytes, copies otherwise."""
    out, i = bytearray(), 0
    while i < len(row):
        same = 1
        while i + same < len(row) and same < 128 and row[i + same] == row[i]:
            same += 1
        if same >= 3:
            out += bytes([(1 - same) & 0xFF, row[i]])
            i += same
            continue
        start = i
        while i < len(row) and i - start < 128:
            if i + 2 < len(row) and row[i] == row[i + 1] == row[i + 2]:
                break
            i += 1
        out += bytes([i - start - 1]) + bytes(row[start:i])
    return bytes(out)


def body(rows, row_bytes, pattern):
    data = b"".join(byterun_row(bytes(pattern(r, c) for c in range(row_bytes)))
                    for r in range(rows))
    return chunk(b"BODY", data)


STANDARD = [(0, 0, 170), (0, 170, 0), (170, 0, 0), (255, 255, 85), (85, 85, 85), (1, 2, 3)]


def ilbm_seeds():
    stripes = lambda r, c: (r * 7 + c) & 0xFF if c % 9 else 0
    plain = lambda r, c: 0x55 if (r // 8) % 2 else 0
    cga = form(bmhd(320, 200, 2), cmap(STANDARD[:4]), body(200, 80, stripes))
    ega = form(bmhd(320, 200, 4), cmap(STANDARD), chunk(b"CRNG", b"\1\2\3"),
               body(800, 40, plain))
    hgc = form(bmhd(720, 348, 1), body(348, 90, stripes))
    # A row whose last run crosses into the next row, and a body cut short.
    crossing = form(bmhd(320, 200, 2), chunk(b"BODY", bytes([0x85, 0xAA]) * 6000))
    cut = cga[:len(cga) - 500]
    # A chunk size that points far past the end before the BODY.
    huge = form(bmhd(320, 200, 2), b"ANNO" + struct.pack(">I", 0x7FFFFFF0), body(4, 80, plain))
    return {"cga.ilbm": cga, "ega.ilbm": ega, "hgc.ilbm": hgc, "crossing.ilbm": crossing,
            "cut.ilbm": cut, "huge_chunk.ilbm": huge, "cmap_only.ilbm":
            form(bmhd(1, 1, 1), cmap(STANDARD + [(255, 255, 255)] * 12))}


def lzss_zeros(count):
    """A stream of `count` zero bytes: one literal, then copies of the window."""
    out, produced = bytearray(), 0
    items = [b"\0"]
    produced = 1
    while produced < count:
        n = min(18, count - produced)
        if n < 3:
            items.append(b"\0")
            produced += 1
            continue
        p = 4078
        items.append(bytes([p & 0xFF, ((p >> 4) & 0xF0) | (n - 3)]))
        produced += n
    for i in range(0, len(items), 8):
        group = items[i:i + 8]
        flags = sum(1 << k for k, it in enumerate(group) if len(it) == 1)
        out.append(flags)
        for it in group:
            out += it
    return bytes(out)


def lzgk_seeds():
    cga = lzss_zeros(16000)
    ega = lzss_zeros(32000)
    return {
        "cga.lz": b"LZGK" + struct.pack("<H", 16000) + cga,
        "ega.lz": b"LZGK" + struct.pack("<H", 32000) + ega,
        "small_header.lz": b"LZGK" + struct.pack("<H", 100) + ega,
        "header_only.lz": b"LZGK\x80\x3e",
        "short.lz": b"LZGK\x80",
        "not_lzgk.lz": b"LZGX" + struct.pack("<H", 16000) + cga,
        "literals.lz": b"LZGK" + struct.pack("<H", 16000) + (b"\xff" + b"ABCDEFGH") * 40,
    }


def lzss_raw_seeds():
    # Two capacity bytes, then the stream.
    return {"zeros": struct.pack("<H", 16000) + lzss_zeros(16000),
            "too_small": struct.pack("<H", 10) + lzss_zeros(200),
            "half_pair": struct.pack("<H", 100) + b"\x00\x01"}


def script_seeds():
    return {
        "all.txt": b"\x02# every command\nkey Enter F1 a\ntype Hello, world!\nmouse 10 20\n"
                   b"click 639 199\ndown right\nup\nwait 1500\nsnap shot.png\ntext screen.txt\n"
                   b"disk 2\n",
        "bad_key.txt": b"\x00key Foo\n",
        "crlf.txt": b"\x01wait 5\r\n  \r\ntype  two  blanks\r\nclick 0 0\r\n",
        "ranges.txt": b"\x00mouse 640 0\nwait -1\n",
    }


def settings_seeds():
    return {
        "all.conf": b"# set up for Anna\ncolour_look = crt\nmono_look = amber\nscale = 3\n"
                    b"volume = 40 ; quiet\nmute = yes\nfullscreen = on\nkiosk = yes\nmouse = ask\n",
        "bad.conf": b"volume = loud\n  indented = 1\n[section]\nscale = 2\nno equals\n\xef\xbb\xbfx=y\n",
        "crlf.conf": b"\xef\xbb\xbfscale=2\r\nmouse : no\r\n;comment\r\nvolume = 5\r\nvolume = 6\r\n",
    }


def dos_seeds():
    def lines(*items):
        return b"\n".join(bytes([op]) + path for op, path in items)
    return {
        "open.txt": lines((0, b"C:\\README.TXT"), (0, b"readme.txt"), (0, b"C:\\GAMES\\PIC.EGA"),
                          (0, b"D:LINKPIC.EGA")),
        "escape.txt": lines((0, b"..\\..\\OUTSIDE\\SECRET.TXT"), (0, b"C:\\LNKFILE.TXT"),
                            (3, b"C:\\UP"), (3, b"LINKOUT"), (2, b"C:\\ABSLINK\\*.*"),
                            (0, b"/tmp/x"), (1, b"..\\NEAR.TXT")),
        "write.txt": lines((1, b"C:\\NEW.TXT"), (1, b"C:\\GAMES\\SUB\\NEW"), (1, b"LNKFILE.TXT"),
                           (1, b"C:\\"), (1, b"C:\\GAMES")),
        "search.txt": lines((2, b"C:\\*.*"), (2, b"C:\\GAMES\\*.*"), (2, b"D:\\G?M*.*"),
                            (2, b"*"), (2, b"C:\\LINKIN\\SUB\\*.DAT")),
        "cd.txt": lines((3, b"GAMES"), (3, b"SUB"), (3, b"..\\..\\.."), (3, b"D:\\GAMES\\SUB"),
                        (5, b"\x03"), (3, b"\\"), (5, b"\x02")),
        "split.txt": lines((4, b"C:\\GAMES\\PIC.EGA"), (4, b"A:" + b"\\LONGDIR" * 20 + b"\\X.Y"),
                           (4, b"..\\*.PI?"), (4, b"name.longextension")),
    }


def trace_file_seeds():
    """The drawing program's files after a display-kind byte (0 CGA, 1 EGA, 2
    Hercules): pictures of each kind's length, and macro files with names,
    steps of every type, a macro playing itself and another one, and a count
    past the store."""
    pictures = {
        "cga.pic": b"\0" + struct.pack("<I", 4321) + bytes(range(256)) * 64,
        "ega.pic": b"\1" + struct.pack("<I", 4321) + struct.pack("<HH", 34, 200) +
                   bytes(range(256)) * 125 + bytes(2),
        "hgc.pic": b"\2" + struct.pack("<I", 4321) + bytes([0x55, 0xAA]) * 16350,
    }
    table, store = bytearray(540), bytearray(8000)
    for k in range(20):
        name = ("macro %d" % (k + 1)).ljust(8).encode()
        table[k * 27 + 4:k * 27 + 12] = name
    steps = [(1, 3), (2, 0), (3, 1), (4, 0), (9, 40), (11, 90), (10, 20), (12, 45), (14, 1),
             (9, 999), (1, 200), (14, 0)]
    for k, count in ((0, len(steps)), (1, 2)):
        table[k * 27 + 13:k * 27 + 23] = struct.pack("<hhhhh", 100, 100, 3, 0, count)
    for i, (t, v) in enumerate(steps):
        store[i * 4:i * 4 + 4] = struct.pack("<hh", t, v)
    store[400:408] = struct.pack("<hhhh", 14, 0, 9, 10)  # slot 1 plays slot 0
    macros = struct.pack("<I", 1234) + bytes(table) + bytes(store)
    bad = bytearray(macros)
    bad[4 + 21:4 + 23] = struct.pack("<h", 30000)  # a count past the store
    bad[4 + 27 + 4:4 + 27 + 13] = b"NONAMEEND"     # no terminating 0
    return dict(pictures, **{"macros.mac": b"\1" + macros, "bad.mac": b"\0" + bytes(bad),
                             "short.mac": b"\2" + macros[:700]})


def high_score_seeds():
    """A display-kind byte, the game's score (32-bit), then the high-score
    file: an empty table, a full one the score enters in the middle of,
    names without their ends, a short file and a long one."""
    def table(scores, names):
        return (b"".join(struct.pack("<i", v) for v in scores) +
                b"".join(n.ljust(14, b"\0")[:14] for n in names))
    full = table([800, 700, 600, 500, 400, 300, 200, 100], [b"ANNA", b"BEN", b"CLEO", b"DAN",
                                                           b"EVE", b"FIN", b"GUS", b"HAL"])
    return {
        "empty.dat": b"\1" + struct.pack("<i", 50) + table([0] * 8, [b""] * 8),
        "middle.dat": b"\0" + struct.pack("<i", 450) + full,
        "unended.dat": b"\2" + struct.pack("<i", 1000) + table([-1] * 8, [b"X" * 14] * 8),
        "short.dat": b"\1" + struct.pack("<i", 10) + full[:40],
        "long.dat": b"\0" + struct.pack("<i", -5) + full + full,
    }


def phrase_seeds():
    """Words files: a byte-order mark and each kind of bad line; pictures
    named by file, good and refused (a drive, a folder, a device)."""
    return {
        "bom.txt": b"\xef\xbb\xbfCAT 0\r\nCATS 123\r\nF 2\r\n> A. B.\r\nDOG\0 3\r\n"
                   b"> THE CAT IS ON THE MAT.\r\n",
        "named.txt": b"ZEBRA ZEBRA.IFF\r\nyak yak\r\nOWL MY-OWL_1.LBM\r\nEMU C:EMU.IFF\r\n"
                     b"GNU ..\\INKPOT\\GNU.IFF\r\nAPE CON\r\nELK ABCDEFGHI.IFF\r\n"
                     b"COW A.B.C\r\n> THE ZEBRA AND THE YAK.\r\n",
        "page.txt": b"MY ZEBRA\r\n\r\n\r\n\r\n[PICTURE ZEBRA.IFF]\r\n",
    }


def long_words_seeds():
    """fuzz_phrase_long_words' inputs: OFFSET HEAD_LENGTH HEAD TAIL, the tail
    laid OFFSET bytes before the 65536 bytes PHRASE reads: a word line cut by
    the limit ("CATS 12" read as "CATS 1", which must be skipped), one whose
    line end falls just past it (the line is whole), a CR LF split by it."""
    head = b"\xef\xbb\xbfCAT 0\r\n> THE CAT IS ON THE MAT.\r\n"

    def laid(offset, tail):
        return bytes([offset, len(head)]) + head + tail
    return {
        "cut.bin": laid(6, b"CATS 12\r\nSUN 1\r\n"),
        "whole.bin": laid(7, b"CATS 12\r\nSUN 1\r\n"),
        "split.bin": laid(8, b"CATS 12\r\nSUN 1\r\n"),
    }


def voice_clip_seeds():
    """Clips: a small good one, one of an odd sample count, a name that is
    not its file's, one cut a byte short, and one of the version that ends
    in a check."""
    def clip(name, samples, codes):
        return (b"PDVC" + bytes([1, len(name)]) + struct.pack("<HIhBB", 8000, samples, 0, 0, 0) +
                name + codes)

    def checked(name, samples, codes):
        body = b"PDVC" + bytes([2, len(name)]) + struct.pack("<HIhBB", 8000, samples, 0, 0, 0) + name + codes
        crc = 0xFFFF
        for b in body:
            crc ^= b << 8
            for _ in range(8):
                crc = ((crc << 1) ^ 0x1021) & 0xFFFF if crc & 0x8000 else (crc << 1) & 0xFFFF
        return body + struct.pack("<H", crc)
    return {
        "checked.bin": checked(b"cat", 8, bytes([0x17, 0x71, 0x88, 0x0F])),
        "good.bin": clip(b"cat", 8, bytes([0x17, 0x71, 0x88, 0x0F])),
        "odd.bin": clip(b"a", 5, bytes([0x34, 0x43, 0x07])),
        "long_name.bin": clip(b"seventeen", 2, bytes([0x77])),
        "cut.bin": clip(b"dog", 8, bytes([0x11, 0x22, 0x33])),
    }


def main():
    out = sys.argv[1]
    for target, seeds in (("fuzz_ilbm", ilbm_seeds()), ("fuzz_lzgk_picture", lzgk_seeds()),
                          ("fuzz_lzss_decode", lzss_raw_seeds()), ("fuzz_script", script_seeds()),
                          ("fuzz_dos_paths", dos_seeds()), ("fuzz_trace_files", trace_file_seeds()),
                          ("fuzz_high_scores", high_score_seeds()),
                          ("fuzz_settings", settings_seeds()),
                          ("fuzz_phrase_files", phrase_seeds()),
                          ("fuzz_phrase_long_words", long_words_seeds()),
                          ("fuzz_voice_clip", voice_clip_seeds())):
        os.makedirs(os.path.join(out, target), exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(out, target, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
