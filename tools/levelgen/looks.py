#!/usr/bin/env python3
"""Writes the scenery of each map's look into data/tables/looks.json, keeping its colours. Each
map's random seed and its lists of spots and colours come from data/tables/scenery.json.

    python3 tools/levelgen/looks.py [--check] [DATA_DIR]

--check writes nothing and fails when the table's scenery differs from what this writes.

The camera looks along +x at the diver, so the scenery stands beyond the water (x past every
pool of the map) and on the far horizon. Pieces are drawn only: no collider, nothing the body
can reach. "High" holds every piece; "Low" only the pieces marked big, for weak machines.
"""
import json
import os
import random
import sys

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


class Set:
    def __init__(self):
        self.pieces = []

    def add(self, name, mesh, pos, scale, color, rot=None, big=False):
        p = {"name": name, "mesh": mesh, "position": [round(v, 2) for v in pos],
             "scale": [round(v, 2) for v in scale], "color": list(color) + [255]}
        if rot:
            p["rotation"] = [round(v, 1) for v in rot]
        self.pieces.append((p, big))

    def sets(self):
        return [p for p, _ in self.pieces], [p for p, big in self.pieces if big]


def shade(c, r, k=14):
    return tuple(max(0, min(255, v + r.randint(-k, k))) for v in c)


def tree(s, r, name, x, z, big):
    h = r.uniform(2.2, 3.4)
    s.add(name + "Trunk", "cylinder", [x, h / 2, z], [0.5, h / 2, 0.5], (120, 84, 52), big=big)
    w = r.uniform(3.2, 4.6)
    s.add(name + "Crown", "sphere", [x, h + w * 0.4, z], [w, w * 0.9, w], shade((70, 150, 64), r),
          big=big)
    s.add(name + "Top", "sphere", [x + 0.4, h + w * 0.85, z - 0.3], [w * 0.6, w * 0.55, w * 0.6],
          shade((84, 166, 72), r))


def garden(r, t):
    s = Set()
    # Paving round the pool, a row of loungers and sunshades on it.
    for side, x in (("Far", 5.0), ("Near", -5.0)):
        s.add("Paving" + side, "box", [x, 0.11, 9], [1.4, 0.04, 34], (214, 206, 190), big=True)
    for i in range(4):
        z = 1 + 5.5 * i
        s.add("Lounger%d" % i, "box", [6.2, 0.35, z], [0.7, 0.18, 1.9], (246, 246, 240))
        s.add("Shade%dPole" % i, "cylinder", [6.9, 1.2, z + 1.5], [0.06, 1.2, 0.06], (230, 230, 230))
        s.add("Shade%d" % i, "cone", [6.9, 2.5, z + 1.5], [2.4, 0.5, 2.4],
              t["shadeColors"][i])
    # Clipped hedges in rows, with gaps, and a low one behind the paving.
    for i in range(7):
        z = -10 + 7 * i
        s.add("Hedge%d" % i, "box", [8.2, 0.6, z], [1.2, 1.2, 5.6], shade((52, 128, 56), r, 8),
              big=True)
    for i in range(5):
        z = -8 + 10 * i
        s.add("HedgeBack%d" % i, "box", [17, 0.9, z], [1.4, 1.8, 8.4], shade((46, 118, 50), r, 8),
              big=i % 2 == 0)
    # Flower beds along the hedge.
    for i in range(10):
        z = -8 + 4.4 * i
        s.add("Flowers%d" % i, "sphere", [9.4, 0.25, z], [1.1, 0.5, 1.6],
              r.choice(t["flowerColors"]))
    # Trees on the lawn beyond, and a house with a roof at the back.
    for i, (x, z) in enumerate(t["trees"]):
        tree(s, r, "Tree%d" % i, x, z, big=i % 2 == 0)
    s.add("House", "box", [40, 3.5, 14], [9, 7, 18], (236, 224, 200), big=True)
    s.add("HouseRoof", "box", [40, 7.4, 14], [6.6, 6.6, 18.6], (170, 80, 62), rot=[0, 0, 45],
          big=True)
    for i in range(3):
        s.add("Window%d" % i, "box", [35.45, 3.8, 8 + 6 * i], [0.1, 1.6, 1.6], (120, 170, 210))
    s.add("Chimney", "box", [41, 10, 9], [1.0, 2.4, 1.0], (150, 74, 60))
    for i in range(7):
        s.add("Woods%d" % i, "sphere", [70 + 6 * (i % 2), 4, -40 + 16 * i], [16, 12, 16],
              shade((64, 128, 70), r), big=True)
    return s


def harbour(r, t):
    s = Set()
    # Harbour water beyond the quay, a quay edge with bollards.
    s.add("HarbourWater", "box", [92, 0.12, 20], [160, 0.04, 240], (44, 96, 118), big=True)
    s.add("QuayEdge", "box", [12.3, 0.2, 20], [0.6, 0.2, 240], (200, 196, 180), big=True)
    for i in range(8):
        s.add("Bollard%d" % i, "cylinder", [11.6, 0.45, -12 + 6 * i], [0.35, 0.35, 0.35],
              (40, 44, 48))
    # Stacks of containers and crates on the quay.
    colours = t["containerColors"]
    for i in range(6):
        z = -9 + 6.5 * i
        for level in range(1 + (i * 7) % 3):
            s.add("Container%d_%d" % (i, level), "box", [9.2, 1.3 + 2.6 * level, z],
                  [2.4, 2.6, 6.0], shade(r.choice(colours), r, 10), big=level == 0)
    for i in range(6):
        s.add("Crate%d" % i, "box", [7.0, 0.6, -4 + 6.3 * i], [1.2, 1.2, 1.2], (176, 124, 70))
    # Two gantry cranes on the far quay with their booms out over the water.
    for i, z in enumerate(t["cranes"]):
        for leg, dz in (("A", -3), ("B", 3)):
            s.add("Crane%dLeg%s" % (i, leg), "box", [36, 13, z + dz], [1.0, 26, 1.0],
                  (232, 182, 34), big=True)
        s.add("Crane%dBeam" % i, "box", [36, 25.8, z], [1.6, 1.6, 7.8], (232, 182, 34), big=True)
        s.add("Crane%dBoom" % i, "box", [30, 25.8, z], [30, 1.1, 1.5], (232, 182, 34), big=True)
        s.add("Crane%dCab" % i, "box", [34, 23.6, z], [2.2, 2.2, 2.6], (240, 240, 236))
        s.add("Crane%dCable" % i, "box", [22, 19, z], [0.08, 13, 0.08], (40, 40, 40))
        s.add("Crane%dHook" % i, "box", [22, 12.2, z], [2.6, 0.6, 6], (200, 70, 50))
    # The far quay the cranes stand on, stacked with containers.
    s.add("FarQuay", "box", [38, 0.5, 10], [10, 1.0, 120], (150, 146, 138), big=True)
    for i in range(8):
        z = -30 + 8 * i
        for level in range(1 + i % 3):
            s.add("FarContainer%d_%d" % (i, level), "box", [40, 2.3 + 2.6 * level, z],
                  [2.4, 2.6, 6.0], shade(r.choice(colours), r, 10), big=level == 0)
    # A moored ship and a lighthouse on the far pier.
    s.add("ShipHull", "box", [26, 1.6, 6], [7, 4, 30], (56, 64, 86), big=True)
    s.add("ShipStripe", "box", [22.45, 2.4, 6], [0.1, 0.5, 30], (210, 60, 50))
    s.add("ShipBridge", "box", [26, 5.6, 16], [5, 4, 6], (236, 236, 232), big=True)
    s.add("ShipFunnel", "cylinder", [26, 8.8, 17], [1.2, 1.6, 1.2], (200, 64, 50))
    s.add("Pier", "box", [60, 0.6, -30], [40, 1.2, 3], (150, 146, 140))
    s.add("LighthouseTower", "cylinder", [78, 7, -30], [2.2, 7, 2.2], (240, 240, 236), big=True)
    s.add("LighthouseBand", "cylinder", [78, 9, -30], [2.25, 1.2, 2.25], (200, 50, 44))
    s.add("LighthouseLamp", "sphere", [78, 15, -30], [2.4, 2.4, 2.4], (250, 230, 150))
    for i in range(5):
        s.add("Warehouse%d" % i, "box", [110, 6, -50 + 28 * i], [20, 12, 24],
              shade(r.choice(t["warehouseColors"]), r), big=True)
    return s


def cliffs(r, t):
    s = Set()
    # The sea beyond the pool's reach, rock faces behind the board and stacks standing in it.
    s.add("Sea", "box", [112.4, 0.12, 20], [200, 0.04, 300], (34, 92, 140), big=True)
    s.add("Surf", "box", [13.4, 0.14, 20], [2, 0.04, 300], (206, 226, 236))
    rock = (150, 134, 116)
    for i in range(5):
        h = r.uniform(18, 30)
        s.add("FaceBack%d" % i, "box", [-2 + 10 * i, h / 2 - 1, -16 - r.uniform(0, 4)],
              [11, h, 12], shade(rock, r), rot=[0, r.uniform(-12, 12), 0], big=True)
    for i in range(4):
        h = r.uniform(6, 12)
        s.add("Ledge%d" % i, "box", [16 + 4 * i, h / 2 - 1, -9 + r.uniform(-1, 1)], [4, h, 5],
              shade(rock, r), rot=[0, r.uniform(-20, 20), 0])
    for i, (x, z, h) in enumerate(t["stacks"]):
        w = r.uniform(5, 8)
        s.add("Stack%d" % i, "box", [x, h / 2 - 1, z], [w, h, w * 1.1], shade(rock, r),
              rot=[0, r.uniform(0, 90), r.uniform(-4, 4)], big=True)
        s.add("Stack%dCap" % i, "sphere", [x, h - 1, z], [w * 0.9, 2, w], (96, 140, 80))
        s.add("Stack%dFoam" % i, "cylinder", [x, 0.15, z], [w * 0.8, 0.05, w * 0.8],
              (236, 244, 248))
    for i in range(4):
        s.add("Headland%d" % i, "sphere", [100 + 20 * i, 0, -60 + 50 * i], [60, 46, 40],
              shade((120, 112, 100), r), big=True)
    for i in range(6):
        s.add("Gull%d" % i, "box", [14 + 5 * i, 18 + 3 * (i % 3), -4 + 7 * i], [0.1, 0.1, 0.9],
              (250, 250, 250), rot=[0, 0, 20])
    return s


def city(r, t):
    s = Set()
    # The roof: a parapet beyond the pool, vents, a stair hut and a water tank.
    s.add("Parapet", "box", [9, 0.6, 20], [0.5, 1.0, 90], (186, 180, 172), big=True)
    for i in range(6):
        s.add("Vent%d" % i, "box", [6.6, 0.55, -6 + 6 * i], [1.4, 0.9, 1.4], (200, 204, 210))
        s.add("Vent%dFan" % i, "cylinder", [6.6, 1.05, -6 + 6 * i], [0.5, 0.08, 0.5], (90, 90, 96))
    s.add("StairHut", "box", [7.2, 1.5, 30], [2.6, 3, 3.4], (170, 160, 150))
    s.add("Antenna", "cylinder", [7.2, 5, 30], [0.08, 2, 0.08], (60, 60, 64))
    # A street below, seen past the roof edge, with its markings and cars.
    s.add("Street", "box", [13, 0.1, 20], [7, 0.04, 300], (62, 62, 66), big=True)
    for i in range(14):
        s.add("Lane%d" % i, "box", [13, 0.13, -30 + 8 * i], [0.2, 0.02, 3], (240, 220, 120))
    for i in range(5):
        s.add("Car%d" % i, "box", [11.8 + 2.4 * (i % 2), 0.7, -8 + 11 * i], [1.6, 1.2, 3.6],
              r.choice(t["carColors"]))
    # Rooftops of the blocks beyond the street, lower near, towers further off.
    for i, (x, z, h) in enumerate(t["blocks"]):
        c = shade(r.choice(t["blockColors"]), r, 10)
        s.add("Block%d" % i, "box", [x, h / 2 - 1, z], [11, h, 11], c, big=True)
        s.add("Block%dRoof" % i, "box", [x, h - 0.9, z], [11.4, 0.4, 11.4], (136, 136, 142))
        for k in range(int(h // 4)):
            s.add("Block%dWindows%d" % (i, k), "box", [x - 5.55, 1.8 + 4 * k, z], [0.1, 1.2, 9],
                  (160, 190, 216))
        if h < 12:
            s.add("Block%dTank" % i, "cylinder", [x + 2, h + 0.4, z - 2], [1.6, 1.0, 1.6],
                  (130, 100, 80))
    for i in range(6):
        s.add("Skyline%d" % i, "box", [110, 30, -70 + 30 * i], [20, 70 + 20 * (i % 3), 20],
              (176, 186, 200), big=True)
    return s


def western(r, t):
    s = Set()
    # Timber deck beside the pool, a fence, barrels and a water tower on its legs.
    s.add("Boardwalk", "box", [5.2, 0.12, 9], [2.4, 0.06, 34], (168, 118, 70), big=True)
    for i in range(17):
        s.add("Plank%d" % i, "box", [5.2, 0.16, -7 + 2 * i], [2.4, 0.02, 0.08], (120, 82, 48))
    for i in range(9):
        s.add("FencePost%d" % i, "box", [7.6, 0.7, -8 + 4.5 * i], [0.2, 1.4, 0.2], (130, 90, 54))
    s.add("FenceRail", "box", [7.6, 1.1, 10], [0.1, 0.16, 36], (140, 98, 60), big=True)
    s.add("FenceRail2", "box", [7.6, 0.6, 10], [0.1, 0.16, 36], (140, 98, 60))
    for i in range(4):
        s.add("Barrel%d" % i, "cylinder", [6.8, 0.5, 2 + 7 * i], [0.45, 0.5, 0.45], (150, 96, 52))
    for dx, dz in t["towerLegs"]:
        s.add("TowerLeg%g_%g" % (dx, dz), "box", [13 + dx, 4, 7 + dz], [0.3, 8, 0.3],
              (120, 80, 46), big=True)
    s.add("TowerTank", "cylinder", [13, 9.6, 7], [2.4, 1.8, 2.4], (150, 100, 58), big=True)
    s.add("TowerRoof", "cone", [13, 12.2, 7], [5.2, 1.4, 5.2], (110, 70, 40), big=True)
    s.add("TowerBand", "cylinder", [13, 9.0, 7], [2.45, 0.12, 2.45], (60, 50, 44))
    # A street of timber fronts beyond, the desert with cacti, dunes and mesas.
    for i in range(5):
        z = -10 + 11 * i
        h = r.uniform(4, 6)
        c = shade((170, 112, 66), r)
        s.add("House%d" % i, "box", [22, h / 2, z], [7, h, 9], c, big=True)
        s.add("House%dFront" % i, "box", [18.4, h / 2 + 1, z], [0.3, h + 2, 9.4], shade(c, r),
              big=True)
        s.add("House%dPorch" % i, "box", [17.6, 2.6, z], [1.6, 0.2, 9], (120, 84, 50))
        s.add("House%dDoor" % i, "box", [18.2, 1.1, z], [0.1, 2.2, 1.4], (80, 54, 34))
    for i in range(8):
        x, z = 30 + 7 * (i % 3), -14 + 8 * i
        h = r.uniform(1.6, 3)
        s.add("Cactus%d" % i, "capsule", [x, h, z], [0.8, h, 0.8], shade((80, 140, 76), r),
              big=i % 2 == 0)
        s.add("Cactus%dArm" % i, "capsule", [x, h * 1.2, z + 0.7], [0.5, 0.8, 0.5],
              shade((80, 140, 76), r))
    for i in range(5):
        s.add("Dune%d" % i, "sphere", [46 + 4 * i, -1, -30 + 20 * i], [30, 6, 18],
              shade((222, 184, 130), r))
    for i in range(4):
        h = r.uniform(16, 26)
        s.add("Mesa%d" % i, "box", [100 + 10 * i, h / 2, -60 + 45 * i], [40, h, 30],
              shade((196, 116, 76), r), big=True)
    return s


def ice(r, t):
    s = Set()
    # Dark water beyond the snow, floes drifting on it, drifts of snow and icebergs.
    s.add("DarkWater", "box", [104, 0.12, 20], [180, 0.04, 300], (22, 42, 62), big=True)
    s.add("IceEdge", "box", [14.3, 0.2, 20], [0.6, 0.16, 300], (200, 220, 236))
    for i, (x, z, w) in enumerate(t["floes"]):
        s.add("Floe%d" % i, "box", [x, 0.2, z], [w, 0.4, w * r.uniform(0.6, 1.2)],
              shade((232, 240, 248), r, 6), rot=[0, r.uniform(0, 90), 0], big=i % 2 == 0)
    for i in range(8):
        s.add("Drift%d" % i, "sphere", [7 + 1.2 * (i % 2), 0.1, -8 + 6 * i], [3, 1.2, 4],
              (246, 250, 255))
    s.add("Igloo", "sphere", [10, 0, 30], [4, 3.2, 4], (240, 246, 252), big=True)
    s.add("IglooDoor", "box", [8.2, 0.6, 30], [1.2, 1.2, 1.2], (60, 80, 100))
    for i, (x, z, h) in enumerate(t["bergs"]):
        s.add("Berg%d" % i, "cone", [x, h * 0.3, z], [h * 1.5, h * 0.6, h * 1.1], shade((214, 232, 244), r, 8),
              rot=[0, r.uniform(0, 60), 0], big=True)
        s.add("Berg%dFoot" % i, "box", [x, 0.6, z], [h * 0.8, 1.4, h * 0.7], (196, 220, 236),
              rot=[0, r.uniform(0, 60), 0])
    for i in range(4):
        s.add("Range%d" % i, "cone", [130, 20, -80 + 55 * i], [70, 44, 40], (226, 234, 244),
              big=True)
    return s


NOTE = ("tools/levelgen/looks.py writes every look's High and Low scenery from "
        "data/tables/scenery.json: edit that table or the generator for them; the rest of this "
        "file is kept by hand")

BUILDERS = {"Garden": garden, "Harbour": harbour, "Cliffs": cliffs, "City": city,
            "Western": western, "Ice": ice}


def read_scenery(path):
    """The scenery table: a row for every map that has a builder, each with its seed."""
    with open(path) as f:
        scenery = json.load(f)
    for name in BUILDERS:
        if "seed" not in scenery.get(name, {}):
            raise SystemExit("%s: %s.seed: missing" % (path, name))
    return scenery


def looks_text(path, scenery):
    """The look table's text with every map's scenery built again."""
    with open(path) as f:
        table = json.load(f)
    table.pop("generated", None)
    for name, build in BUILDERS.items():
        t = scenery[name]
        high, low = build(random.Random(t["seed"]), t).sets()
        look = table["looks"][name]
        look["High"], look["Low"] = high, low
    lines = ['{', '  "generated": %s,' % json.dumps(NOTE), '  "looks": {']
    maps = []
    for name, look in table["looks"].items():
        body = []
        for key, value in look.items():
            if isinstance(value, list) and value and isinstance(value[0], dict):
                items = ",\n".join("        " + json.dumps(p) for p in value)
                body.append('      "%s": [\n%s\n      ]' % (key, items))
            else:
                body.append('      "%s": %s' % (key, json.dumps(value)))
        maps.append('    "%s": {\n%s\n    }' % (name, ",\n".join(body)))
    lines.append(",\n".join(maps))
    lines += ['  }', '}']
    return "\n".join(lines) + "\n"


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    tables = os.path.join(args[0] if args else DATA, "tables")
    path = os.path.join(tables, "looks.json")
    text = looks_text(path, read_scenery(os.path.join(tables, "scenery.json")))
    if check:
        with open(path) as f:
            if f.read() == text:
                return 0
        print("%s: its scenery differs from what tools/levelgen/looks.py writes from "
              "data/tables/scenery.json" % path)
        return 1
    with open(path, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
