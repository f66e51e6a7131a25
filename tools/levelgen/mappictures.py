#!/usr/bin/env python3
"""Draws one picture per map along its levels: the board height and design stat level
(data/tables/boards.json) and the tolerance of every star's witness (data/tables/witnesses.json),
as docs/levels/<Map>-difficulty.svg.

    python3 tools/levelgen/mappictures.py [DATA_DIR] [OUT_DIR]
"""
import json
import math
import os
import sys

from economy import map_order

W, LEFT, RIGHT = 900, 60, 60
TOP, MID, LOW, BOTTOM = 40, 250, 290, 400  # board panel TOP..MID, tolerance panel LOW..BOTTOM
H = BOTTOM + 40


def picture(map_, rows, boards, tolerances):
    n = len(rows)
    step = (W - LEFT - RIGHT) / n
    top_m = max(10, 10 * math.ceil(max(boards[r["scene"]]["height"] for r in rows) / 10))

    def x(i):
        return LEFT + step * (i + 0.5)

    def y_height(m):
        return MID - (MID - TOP) * m / top_m

    def y_stat(s):
        return MID - (MID - TOP) * s / 12

    def y_tol(t):
        return BOTTOM - (BOTTOM - LOW) * t

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'font-family="DejaVu Sans, sans-serif" font-size="11">' % (W, H),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="20" font-size="15" font-weight="bold">%s</text>' % (LEFT, map_),
           '<text x="%d" y="20" fill="#3b6ea8">board height (m)</text>' % (LEFT + 90),
           '<text x="%d" y="20" fill="#d9822b">design stat level</text>' % (LEFT + 210),
           '<text x="%d" y="20">tolerance of each star (share of jittered dives that earn '
           'it)</text>' % (LEFT + 330)]
    for m in range(0, top_m + 1, max(5, top_m // 5)):
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#ddd"/>' %
                   (LEFT, W - RIGHT, y_height(m), y_height(m)))
        out.append('<text x="%d" y="%.1f" text-anchor="end" fill="#3b6ea8">%d</text>' %
                   (LEFT - 6, y_height(m) + 4, m))
    for s in (0, 3, 6, 9, 12):
        out.append('<text x="%d" y="%.1f" fill="#d9822b">%d</text>' %
                   (W - RIGHT + 6, y_stat(s) + 4, s))
    for t in (0, 0.5, 1):
        dash = ' stroke-dasharray="4 3"' if t == 0.5 else ""
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#bbb"%s/>' %
                   (LEFT, W - RIGHT, y_tol(t), y_tol(t), dash))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%.1f</text>' %
                   (LEFT - 6, y_tol(t) + 4, t))
    stat_path = []
    for i, r in enumerate(rows):
        b = boards[r["scene"]]
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#8fb3dd">'
                   '<title>%s: %.1f m</title></rect>' %
                   (x(i) - step * 0.35, y_height(b["height"]), step * 0.7,
                    MID - y_height(b["height"]), r["scene"], b["height"]))
        stat_path.append("%s%.1f,%.1f" % ("M" if i == 0 else "L", x(i) - step / 2, y_stat(b["stat"])))
        stat_path.append("L%.1f,%.1f" % (x(i) + step / 2, y_stat(b["stat"])))
        for slot, (t, robust) in enumerate(tolerances.get(r["scene"], [])):
            colour = "#2e8b57" if robust else "#c0392b"
            out.append('<circle cx="%.1f" cy="%.1f" r="3" fill="%s"><title>%s star %d: %.2f'
                       '</title></circle>' % (x(i) + (slot - 2) * step * 0.12, y_tol(t), colour,
                                               r["scene"], slot, t))
        if (i + 1) % 5 == 0 or i == 0:
            out.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' %
                       (x(i), BOTTOM + 16, r["level"]))
    out.append('<path d="%s" fill="none" stroke="#d9822b" stroke-width="2"/>' % "".join(stat_path))
    out.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % (W // 2, BOTTOM + 32))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main(argv):
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    data = argv[0] if argv else os.path.join(root, "data")
    out_dir = argv[1] if len(argv) > 1 else os.path.join(root, "docs", "levels")
    goals = json.load(open(os.path.join(data, "tables", "goals.json")))["levels"]
    boards = {b["scene"]: b for b in json.load(open(os.path.join(data, "tables",
                                                                  "boards.json")))["levels"]}
    tolerances = {}
    for w in json.load(open(os.path.join(data, "tables", "witnesses.json")))["witnesses"]:
        robust = w.get("person", True) and w.get("replayed", True) and w["tolerance"] >= 0.5
        tolerances.setdefault(w["scene"], {})[w["slot"]] = (w["tolerance"], robust)
    tolerances = {s: [t[k] for k in sorted(t)] for s, t in tolerances.items()}
    for map_ in map_order(data):
        rows = sorted((r for r in goals if r["map"] == map_), key=lambda r: r["level"])
        with open(os.path.join(out_dir, map_ + "-difficulty.svg"), "w") as f:
            f.write(picture(map_, rows, boards, tolerances))


if __name__ == "__main__":
    main(sys.argv[1:])
