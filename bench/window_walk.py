#!/usr/bin/env python3
"""Frame times of a scripted menu walk in the window, beside the walk's own median frame.

  xvfb-run -a python3 bench/window_walk.py [BUILD_DIR] [REPS] [DATA_DIR]

Each repetition starts the menu in a window, opens the map list at frame 60 and the Western
list at frame 120, and closes at frame 180 (`--input`, `--frames`, `--frame-times`). It prints
the worst of the three frames from each opening on, the first frame, the median frame of the
walk, and how many frames after the first two missed a 60 Hz refresh with the worst of them;
then the medians over the repetitions.
"""
import os
import statistics
import subprocess
import sys
import tempfile

MAP_AT, LIST_AT, FRAMES = 60, 120, 180
# The first two frames make the window's shaders and first pictures; the rest should each fit
# one refresh.
SETTLED, REFRESH_MS = 2, 1000 / 60
WALK = (f"tap@{MAP_AT}:Canvas/MapButton "
        f'tap@{LIST_AT}:"Canvas/MapMenu/Label/MapLabel/ScrollRect/Content/Map (5)"')


def walk(diver, tmp, data):
    times = os.path.join(tmp, "times.txt")
    extra = ["--data", data] if data else []
    subprocess.run([diver, *extra, "--scene", "Menu", "--prefs", ":memory:", "--set", "GraphicsQuestion=1",
                    "--set", "Gender=1", "--input", WALK, "--frames", str(FRAMES),
                    "--frame-times", times], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    with open(times) as f:
        ms = [float(line) for line in f]
    # Frame F is line F - 1; an event acts in its own frame.
    later = ms[SETTLED:]
    return (ms[0], max(ms[MAP_AT - 1:MAP_AT + 2]), max(ms[LIST_AT - 1:LIST_AT + 2]),
            statistics.median(ms), sum(t > REFRESH_MS for t in later), max(later))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    reps = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    data = sys.argv[3] if len(sys.argv) > 3 else None
    diver = os.path.join(build, "bin", "diver")
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        print(f"   first  map list  Western list  median frame  late after {SETTLED}"
              f"  worst after {SETTLED} (ms)")
        for _ in range(reps):
            rows.append(walk(diver, tmp, data))
            print("  %6.1f  %8.1f  %12.1f  %12.1f  %12d  %13.1f" % rows[-1])
    med = [statistics.median(r[i] for r in rows) for i in range(6)]
    print("median  %6.1f  %8.1f  %12.1f  %12.1f  %12.1f  %13.1f" % tuple(med))
    print(f"opening ÷ median frame: map list {med[1] / med[3]:.2f}x, Western list "
          f"{med[2] / med[3]:.2f}x")


if __name__ == "__main__":
    main()
