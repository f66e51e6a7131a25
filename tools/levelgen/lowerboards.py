#!/usr/bin/env python3
"""Searches boards lower: for each level named, the lowest board (in 0.5 m steps, down to the
floor) at which the star search still finds every star of the level.

    python3 tools/levelgen/lowerboards.py [--jobs N] [--floor METRES] [--timeout SECONDS]
                                          [--bin STARSEARCH] SCENE ...

Each try writes the level's row at one height into a scratch copy of data/ (levelgen.py
SCENE=HEIGHT) and runs the star search on that level alone. The heights tried are halved between
the floor and today's board, so a level costs a handful of searches. A try that finds every star
ends early; one that misses a star plays every dive, which a timeout cuts short (as a miss).
Prints one line per level: its board today, the lowest height found, and the stars missed at the
highest height that failed.
Nothing in data/ changes: put the heights found into SEARCHED_HEIGHT of levelgen.py.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor, as_completed

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
DATA = os.path.join(ROOT, "data")
TIMEOUT = None  # seconds a try may take; one without an answer by then counts as missing stars


def board_of(scene):
    with open(os.path.join(DATA, "levels", scene + ".json")) as f:
        return json.load(f)["level"]["board"]["height"]


def stars_missed(scene, height, starsearch):
    """The star keys the search cannot find with the board at this height; empty when none."""
    scratch = tempfile.mkdtemp(prefix="lowerboards-")
    try:
        for entry in os.listdir(DATA):
            if entry != "levels":
                os.symlink(os.path.abspath(os.path.join(DATA, entry)), os.path.join(scratch, entry))
        os.mkdir(os.path.join(scratch, "levels"))
        subprocess.run(["python3", os.path.join(HERE, "levelgen.py"), scratch,
                        "%s=%s" % (scene, height)], check=True)
        search = subprocess.Popen([starsearch, "--level", scene, "--data", scratch, "--jobs", "1"],
                                  stdout=subprocess.PIPE, text=True, start_new_session=True)
        try:
            out = search.communicate(timeout=TIMEOUT)[0]
        except subprocess.TimeoutExpired:
            os.killpg(search.pid, signal.SIGKILL)  # the search and the worker it forked
            search.communicate()
            return ["(no answer in %d s)" % TIMEOUT]
        return [line.split()[3] for line in out.splitlines() if line.endswith("NOT FOUND")]
    finally:
        shutil.rmtree(scratch)


def lowest(scene, floor, starsearch):
    good = board_of(scene)
    bad, missed = floor - 0.5, []
    while good - bad > 0.5:
        mid = bad + round(good - bad) / 2  # halfway, on the half metre
        mid = min(max(mid, bad + 0.5), good - 0.5)
        m = stars_missed(scene, mid, starsearch)
        if m:
            bad, missed = mid, m
        else:
            good = mid
    return scene, board_of(scene), good, bad, missed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--floor", type=float, default=3.0)
    ap.add_argument("--timeout", type=int, help="seconds a try may take before it counts as failed")
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "bin", "starsearch"))
    ap.add_argument("scenes", nargs="+")
    a = ap.parse_args()
    global TIMEOUT
    TIMEOUT = a.timeout
    with ThreadPoolExecutor(a.jobs) as pool:
        jobs = [pool.submit(lowest, s, a.floor, a.bin) for s in a.scenes]
        for j in as_completed(jobs):
            scene, was, now, bad, missed = j.result()
            why = "at %.1f m misses %s" % (bad, " ".join(missed)) if missed else ""
            print("%-10s %5.1f -> %5.1f  %s" % (scene, was, now, why), flush=True)


main()
