#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The soak's checker (disk_faults) on small disks: legitimate saves pass,
wherever the child put them, and each wrong write is named."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak  # noqa: E402

PICTURE = b"FORM" + (120 - 8).to_bytes(4, "big") + b"ILBM" + bytes(108)
PAGE = b"THE CAT\r\n\r\n[PICTURE 3]\r\n"
LISTED = ("suite 0 1 phrase/words.txt\nteacher 0 1 phrase/words2.txt\n"
          "suite 0 1 inkpot/screen.ega\ndata 0 144 orbit/qzhigh.dat\n")


class disk_checker(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="soak-checker-")
        for d in ("phrase", "inkpot", "orbit", "trace"):
            os.makedirs(os.path.join(self.root, d))
        self.put(soak.SHIPPED_LIST, LISTED.encode())
        self.put("phrase/words.txt", b"CAT 1\r\n")
        self.put("inkpot/screen.ega", b"x")
        self.put("orbit/qzhigh.dat", bytes(144))
        self.before = soak.tree(self.root, set())

    def tearDown(self):
        import shutil
        shutil.rmtree(self.root, ignore_errors=True)

    def put(self, path, data):
        with open(os.path.join(self.root, path), "wb") as f:
            f.write(data)

    def judge(self, program, media=""):
        return soak.disk_faults(program, media, self.before, soak.tree(self.root, set()),
                                self.root)

    def test_legitimate_saves_pass_in_any_folder(self):
        cases = [
            ("inkpot", "cat.iff", PICTURE),           # A:\ root, as typed
            ("inkpot", "trace/cat.iff", PICTURE),
            ("menu", "dog.iff", PICTURE),
            ("phrase", "mine.txt", PAGE),
            ("phrase", "inkpot/mine.txt", PAGE),
            ("trace", "house.xyz", bytes(32704)),      # TRACE keeps a typed extension
            ("orbit", "orbit/qzhigh.dat", b"\x01" * 144),
            ("phrase", "phrase/stars.dat", b"PHRS" + bytes(36)),
            ("phrase", "phrase/words.log", b"Line 3 skipped\r\n"),
        ]
        for program, path, data in cases:
            with self.subTest(path=path, program=program):
                self.setUp()
                self.put(path, data)
                self.assertIsNone(self.judge(program))

    def test_wrong_writes_are_named(self):
        cases = [
            ("phrase", "phrase/words.txt", PAGE, "shipped"),
            ("menu", "inkpot/screen.ega", PICTURE, "shipped"),
            ("trace", "orbit/qzhigh.dat", bytes(144), "shipped"),
            ("inkpot", "cat.txt", PICTURE, "extension"),
            ("phrase", "mine.pg", PAGE, "extension"),
            ("phrase", "stars.dat", b"PHRS" + bytes(36), "never saves"),  # not by its whole path
            ("inkpot", "cut.iff", PICTURE[:-2], "never saves"),
            ("trace", "short.pic", bytes(100), "short"),
            ("inkpot", soak.SHIPPED_LIST, b"", "list"),
        ]
        for program, path, data, words in cases:
            with self.subTest(path=path, program=program):
                self.setUp()
                self.put(path, data)
                fault = self.judge(program)
                self.assertIsNotNone(fault)
                self.assertIn(words, fault)

    def test_nothing_may_change_on_a_disk_that_takes_no_saves(self):
        self.put("cat.iff", PICTURE)
        self.assertIn("takes no saves", self.judge("inkpot", "protect"))


if __name__ == "__main__":
    unittest.main()
