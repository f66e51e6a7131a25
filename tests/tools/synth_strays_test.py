#!/usr/bin/env python3
"""synth --check on a temporary copy of the sound table and the sounds folder: a file there that
no row of the table makes fails the check, named by its path, whether it was never made or its
row was taken out of the table; the untouched copy passes.

    synth_strays_test.py SYNTH DATA_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SYNTH = DATA = None


def without_row(name):
    def change(data):
        path = os.path.join(data, "tables", "sounds.json")
        with open(path) as f:
            table = json.load(f)
        table["sounds"] = [row for row in table["sounds"] if row["name"] != name]
        with open(path, "w") as f:
            json.dump(table, f)
    return change


def with_file(name):
    def change(data):
        with open(os.path.join(data, "sounds", name), "wb") as f:
            f.write(b"RIFF")
    return change


class StrayFiles(unittest.TestCase):
    def check(self, change):
        with tempfile.TemporaryDirectory() as data:
            os.mkdir(os.path.join(data, "tables"))
            shutil.copy(os.path.join(DATA, "tables", "sounds.json"),
                        os.path.join(data, "tables"))
            shutil.copytree(os.path.join(DATA, "sounds"), os.path.join(data, "sounds"))
            if change:
                change(data)
            run = subprocess.run([SYNTH, "--check", data], capture_output=True, text=True)
            lines = [line.replace(data, "DATA") for line in run.stderr.splitlines()]
            return run.returncode, lines

    def test_untouched_copy_passes(self):
        self.assertEqual(self.check(None), (0, []))

    def test_stray_file_is_named(self):
        cases = [
            ("never made", with_file("old.wav"), "old.wav"),
            ("row taken out", without_row("gift"), "gift.wav"),
            ("long clip kept as wav", with_file("music.wav"), "music.wav"),
        ]
        for name, change, stray in cases:
            with self.subTest(name):
                self.assertEqual(self.check(change), (1, [
                    "synth: DATA/sounds/%s is made by no row of the sound table" % stray]))


if __name__ == "__main__":
    SYNTH, DATA = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
