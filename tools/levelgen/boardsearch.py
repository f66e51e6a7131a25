#!/usr/bin/env python3
"""Searches boards: for each level named, the lowest board (in 0.5 m steps, from the floor up to
the ceiling) at which the star search finds a person's witness for every star of the level.

    python3 tools/levelgen/boardsearch.py [--jobs N] [--floor METRES] [--ceiling METRES]
                                          [--timeout SECONDS] [--bin STARSEARCH] [--write]
                                          SCENE ...

Each try writes the level's row at one height into a scratch copy of data/ (levelgen.py
SCENE=HEIGHT) and runs the star search on that level alone. A level whose board today misses a
star is tried higher, --raise-by metres at a time (--missing: it is known to miss one), until
every star is found; then the heights between the highest miss and the lowest find are halved
(--no-halving keeps the first find). A try that finds every star ends early; one that
misses a star plays every dive, which a timeout cuts short (as a miss).
Prints one line per level: its board today, the board found, and the stars missed at the highest
height that failed. --write puts the boards found into data/tables/boards.json; then run
levelgen.py and search the witnesses of those levels again.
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
BOARDS = os.path.join(DATA, "tables", "boards.json")


def board_of(scene):
    with open(BOARDS) as f:
        return next(b for b in json.load(f)["levels"] if b["scene"] == scene)["height"]


def stars_missed(scene, height, starsearch, timeout):
    """The star keys without a person's witness with the board at this height; empty when none."""
    scratch = tempfile.mkdtemp(prefix="boardsearch-")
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
            out = search.communicate(timeout=timeout)[0]
        except subprocess.TimeoutExpired:
            os.killpg(search.pid, signal.SIGKILL)  # the search and the worker it forked
            search.communicate()
            return ["(no answer in %d s)" % timeout]
        missed = [line.split()[3] for line in out.splitlines() if " MISSING" in line]
        if not missed and search.returncode != 0:
            return ["(the search failed: exit %d)" % search.returncode]
        return missed
    finally:
        shutil.rmtree(scratch)


def lowest(scene, floor, ceiling, starsearch, timeout, raise_by, known_miss, halve):
    """(scene, board today, board found or None, highest miss, its stars missed)."""
    was = board_of(scene)
    good, bad, missed = was, floor - 0.5, []
    m = ["(known)"] if known_miss else stars_missed(scene, was, starsearch, timeout)
    while m:
        bad, missed = good, m
        if good >= ceiling:
            return scene, was, None, bad, missed
        good = min(ceiling, good + raise_by)
        m = stars_missed(scene, good, starsearch, timeout)
    while halve and good - bad > 0.5:
        mid = bad + round(good - bad) / 2  # halfway, on the half metre
        mid = min(max(mid, bad + 0.5), good - 0.5)
        m = stars_missed(scene, mid, starsearch, timeout)
        if m:
            bad, missed = mid, m
        else:
            good = mid
    return scene, was, good, bad, missed


def write_boards(found):
    """Puts the boards found (scene: height) into the board table, one level a line."""
    with open(BOARDS) as f:
        text = f.read()
    lines = text.split("\n")
    for i, line in enumerate(lines):
        for scene, height in found.items():
            if line.strip().startswith('{"scene": "%s",' % scene):
                row = json.loads(line.strip().rstrip(","))
                row["height"] = float(height)
                lines[i] = line[:len(line) - len(line.lstrip())] + json.dumps(row) + (
                    "," if line.rstrip().endswith(",") else "")
    with open(BOARDS + ".new", "w") as f:  # tries still running read the table meanwhile
        f.write("\n".join(lines))
    os.replace(BOARDS + ".new", BOARDS)


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--floor", type=float, default=3.0)
    ap.add_argument("--ceiling", type=float, default=60.0)
    ap.add_argument("--timeout", type=int, help="seconds a try may take before it counts as failed")
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "bin", "starsearch"))
    ap.add_argument("--write", action="store_true", help="put the boards found into boards.json")
    ap.add_argument("--raise-by", type=float, default=4.0, help="metres a missing level goes up")
    ap.add_argument("--missing", action="store_true",
                    help="the levels are known to miss a star today: start one step higher")
    ap.add_argument("--no-halving", action="store_true",
                    help="keep the first board that finds every star")
    ap.add_argument("scenes", nargs="+")
    a = ap.parse_args(argv)
    with ThreadPoolExecutor(a.jobs) as pool:
        jobs = [pool.submit(lowest, s, a.floor, a.ceiling, a.bin, a.timeout, a.raise_by, a.missing,
                            not a.no_halving) for s in a.scenes]
        for j in as_completed(jobs):
            scene, was, now, bad, missed = j.result()
            why = "at %.1f m misses %s" % (bad, " ".join(missed)) if missed else ""
            shown = "%5.1f" % now if now is not None else " none"
            print("%-10s %5.1f -> %s  %s" % (scene, was, shown, why), flush=True)
            if now is not None and now != was and a.write:
                write_boards({scene: now})  # as each level ends, so a cut run keeps its finds


if __name__ == "__main__":
    main()
