#!/usr/bin/env python3
"""Whole-process figures of the headless game beside their anchor, in one run.

  bench/process_figures.py [BUILD_DIR]

- the first frame of `diver run --scene Launch`, against an empty program linked against the
  same outside libraries (bench_empty_program): wall and CPU time per process, median of the runs;
- the first frame of `diver run --scene Menu` against Launch's, CPU time, and its peak memory;
- the peak memory (maximum resident set) of a whole Garden01 dive, and of the empty program.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 15


def run(argv):
    """Wall seconds, peak resident kilobytes and CPU seconds of one process."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed")
    return wall, usage.ru_maxrss, usage.ru_utime + usage.ru_stime


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    diver = os.path.join(build, "bin", "diver")
    empty = [os.path.join(build, "bin", "bench_empty_program")]
    with tempfile.TemporaryDirectory() as tmp:
        prefs = os.path.join(tmp, "prefs.sqlite")
        launch = [diver, "run", "--scene", "Launch", "--frames", "1", "--prefs", prefs]
        menu = [diver, "run", "--scene", "Menu", "--frames", "1", "--prefs", prefs]
        dive = [diver, "run", "--scene", "Garden01", "--input", "tap@5 tap@30 hold@45-120",
                "--until-result", "--prefs", prefs]
        run(launch)  # warm the file cache
        run(menu)
        first, anchor, menus = [], [], []
        for _ in range(RUNS):
            first.append(run(launch))
            anchor.append(run(empty))
            menus.append(run(menu))

        def med(runs, i):
            return statistics.median(r[i] for r in runs)

        t_first, t_anchor = med(first, 0), med(anchor, 0)
        print(f"first frame of Launch, whole process: {t_first * 1e3:7.1f} ms")
        print(f"empty program, same libraries:        {t_anchor * 1e3:7.1f} ms")
        print(f"ratio:                                 {t_first / t_anchor:7.2f}x")
        c_first, c_anchor, c_menu = med(first, 2), med(anchor, 2), med(menus, 2)
        print(f"CPU of Launch's first frame:          {c_first * 1e3:7.1f} ms")
        print(f"CPU of the empty program:             {c_anchor * 1e3:7.1f} ms")
        print(f"ratio:                                 {c_first / c_anchor:7.2f}x")
        print(f"CPU of Menu's first frame:            {c_menu * 1e3:7.1f} ms")
        print(f"ratio to Launch's:                     {c_menu / c_first:7.2f}x")
        print(f"peak memory of Menu's first frame:    {med(menus, 1) / 1024:7.1f} MB")
        peak = max(run(dive)[1] for _ in range(3))
        base = run(empty)[1]
        print(f"peak memory of a whole Garden01 dive:  {peak / 1024:7.1f} MB")
        print(f"peak memory of the empty program:      {base / 1024:7.1f} MB")
        print(f"ratio:                                 {peak / base:7.2f}x")


if __name__ == "__main__":
    main()
