#!/usr/bin/env python3
"""Writes the level rows data/levels/<Scene>.json from the goal table and a few numbers per map.

    python3 tools/levelgen/levelgen.py [DATA_DIR] [SCENE=HEIGHT ...]

With SCENE=HEIGHT arguments only those rows are written, each with its board at that height
(tools/levelgen/lowerboards.py tries heights this way).

Each row is derived: the design stat level rises through the map; the board is as high as the
level's flip and score goals need at that stat level; the water is sized for the landings; the
obstacles stand where a dive of the design stat level descends. The existing Garden rows that
the dive tests play keep the classic 3 m board and 8 x 18 m pool.
"""
import json
import math
import os
import sys

ARGS = [a for a in sys.argv[1:] if "=" not in a]
DATA = ARGS[0] if ARGS else os.path.join(os.path.dirname(__file__), "..", "..", "data")
TRIED = {a.split("=")[0]: float(a.split("=")[1]) for a in sys.argv[1:] if "=" in a}
G = 9.81

# look, first and last design stat level, water width and depth
MAPS = {
    "Garden": (1, 1, 8, 3),
    "Harbour": (2, 5, 12, 4),
    "Cliffs": (4, 8, 24, 6),
    "City": (6, 10, 8, 3),
    "Western": (7, 11, 7, 3),
    "Ice": (9, 12, 10, 5),
}
CLASSIC = {"Garden01", "Garden02", "Garden03", "Garden04", "Garden06"}
WALLED = {"Garden04"}
# Metres more board where the star search found a goal out of reach of the model above.
EXTRA_HEIGHT = {"Garden09": 3, "Garden15": 3, "Garden25": 4, "Garden29": 4, "Western26": 3,
                "Ice14": 3, "Ice15": 3, "Ice16": 3, "Ice17": 3, "Ice19": 3, "Ice22": 3,
                "Ice23": 3, "Ice29": 3, "Ice30": 3}

# Boards lowered where the model below asks more than the goals need: at these heights the star
# search (tools/starsearch) still finds every star of the level.
SEARCHED_HEIGHT = {"Garden09": 3.5, "Garden10": 6.0, "Garden11": 3.0, "Garden12": 6.5,
                   "Garden13": 7.0, "Garden14": 7.0, "Garden15": 3.5, "Garden16": 7.5,
                   "Garden17": 3.0, "Garden18": 14.0, "Garden19": 3.0, "Garden20": 6.0,
                   "Garden21": 7.0, "Garden22": 14.0, "Garden23": 6.0, "Garden24": 7.5,
                   "Garden25": 12.0, "Garden26": 7.5, "Garden27": 14.0, "Garden28": 14.0,
                   "Garden29": 7.5, "Garden30": 14.5, "Garden31": 24.0, "Harbour01": 3.0,
                   "Harbour02": 6.0, "Harbour03": 22.5, "Harbour04": 5.5, "Harbour05": 23.5,
                   "Harbour06": 13.0, "Harbour07": 6.5, "Harbour08": 13.5, "Harbour09": 33.0,
                   "Harbour10": 13.5, "Harbour11": 6.5, "Harbour12": 5.0, "Harbour13": 43.5,
                   "Harbour14": 5.0, "Harbour15": 5.0, "Harbour16": 5.0, "Harbour17": 20.5,
                   "Harbour18": 19.5, "Harbour19": 10.5, "Harbour20": 10.5, "Harbour21": 10.5,
                   "Harbour22": 3.5, "Harbour23": 9.0, "Harbour24": 22.5, "Harbour25": 6.5,
                   "Harbour26": 3.5, "Harbour27": 9.5, "Harbour28": 4.0, "Harbour29": 3.5,
                   "Harbour30": 22.5, "Harbour31": 9.5, "Harbour32": 4.5, "Cliffs01": 3.5,
                   "Cliffs02": 8.0, "Cliffs03": 9.5, "Cliffs04": 13.5, "Cliffs05": 4.0,
                   "Cliffs06": 23.5, "Cliffs07": 6.5, "Cliffs08": 9.5, "Cliffs09": 25.5,
                   "Cliffs10": 7.5, "Cliffs11": 14.0, "Cliffs12": 7.5, "Cliffs13": 16.5,
                   "Cliffs14": 16.5, "Cliffs15": 3.0, "Cliffs16": 21.5, "Cliffs17": 5.0,
                   "Cliffs18": 11.0, "Cliffs19": 11.0, "Cliffs20": 10.5, "Cliffs21": 6.5,
                   "Cliffs22": 11.0, "Cliffs23": 15.0, "Cliffs24": 14.5, "Cliffs25": 18.0,
                   "Cliffs26": 5.0, "Cliffs27": 20.0, "Cliffs28": 5.0, "Cliffs30": 12.5,
                   "Cliffs31": 3.0, "Cliffs32": 3.5, "City01": 6.5, "City02": 34.0, "City03": 3.5, "City04": 25.0,
                   "City05": 21.5, "City06": 21.5, "City07": 25.0, "City08": 5.0, "City09": 5.0,
                   "City10": 24.0, "City11": 20.5, "City12": 17.5, "City13": 4.0, "City14": 20.5,
                   "City15": 10.0, "City16": 12.0, "City17": 8.0, "City18": 14.0, "City19": 3.0,
                   "City20": 18.0, "City21": 13.5, "City22": 8.5, "City23": 20.0, "City24": 4.0,
                   "City25": 14.0, "City26": 3.0, "City27": 3.0, "City28": 7.0, "City29": 3.0,
                   "City30": 13.0, "City31": 19.0, "Western01": 4.0, "Western02": 5.0,
                   "Western03": 4.5, "Western04": 5.0, "Western05": 5.0, "Western06": 5.5,
                   "Western07": 5.0, "Western09": 4.0, "Western10": 4.0, "Western11": 4.5,
                   "Western12": 7.5, "Western13": 4.5, "Western14": 8.5, "Western15": 8.5,
                   "Western16": 3.0, "Western17": 3.0, "Western18": 3.0, "Western19": 9.5,
                   "Western20": 10.0, "Western21": 3.0, "Western22": 9.5, "Western23": 19.0,
                   "Western24": 14.0, "Western25": 6.0, "Western26": 6.0, "Western27": 6.0,
                   "Western28": 18.0, "Western29": 6.0, "Western30": 6.0, "Western31": 3.0,
                   "Western32": 6.0, "Ice01": 3.0, "Ice02": 3.0, "Ice03": 3.0, "Ice04": 3.0,
                   "Ice05": 3.0, "Ice06": 3.0, "Ice07": 3.0, "Ice08": 3.0, "Ice09": 3.0, "Ice10": 7.0,
                   "Ice11": 3.0, "Ice12": 4.0, "Ice13": 3.0, "Ice14": 6.0, "Ice15": 6.0,
                   "Ice16": 6.0, "Ice17": 6.0, "Ice18": 6.0, "Ice19": 6.0, "Ice20": 3.0,
                   "Ice21": 3.0, "Ice22": 3.0, "Ice23": 3.0, "Ice24": 6.0, "Ice25": 3.0,
                   "Ice27": 3.5, "Ice28": 6.0, "Ice29": 3.0, "Ice30": 5.0}


def launch(stat):
    """Vertical take-off speed and forward speed of a middle-length aim, by stat level."""
    k = (stat - 1) / 11.0
    return 9.2 + 2.0 * k, 2.2 + 0.4 * k


def air_time(stat, height, to_y=0.0):
    vy, _ = launch(stat)
    y0 = height + 0.92
    return (vy + math.sqrt(vy * vy + 2 * G * (y0 - to_y))) / G


def spin_rate(stat):
    """Flips per second of a held spin, from 2.5 flips (stat 1) to 4 (stat 12) off 3 m."""
    k = (stat - 1) / 11.0
    return (2.5 + 1.5 * k) / (air_time(stat, 3.0) - 0.3)


def capacity(stat, height):
    t = air_time(stat, height)
    flips = spin_rate(stat) * (t - 0.3)
    score = 60 * t + 250 * math.floor(2 * flips) + 100 * 6
    return flips, score


def board_height(row, stat):
    flips_needed, score_needed = 0.0, 0
    for s in row["slots"]:
        if s["kind"] in ("flips", "backflipFlips"):
            flips_needed = max(flips_needed, s["value"])
        if s["kind"] == "score":
            score_needed = max(score_needed, s["value"])
    h = 3.0
    while h < 60:
        flips, score = capacity(stat, h)
        if flips >= flips_needed + 0.25 and score >= score_needed:
            return h
        h += 0.5
    return h


def descent_z(stat, height, y):
    """Where a middle-length aim passes height y on its way down."""
    _, vz = launch(stat)
    return 0.14 + vz * air_time(stat, height, y)


def kinds(row):
    return [s["kind"] for s in row["slots"]]


def obstacles(row, stat, height, water):
    scene = row["scene"]
    ks = kinds(row)
    flags = row["flags"]
    cx, cz, width, length = water
    zd = descent_z(stat, height, 1.5)
    out = []

    def add(kind, pos, name=None, scale=None, rot=None):
        o = {"kind": kind}
        if name:
            o["name"] = name
        o["position"] = [round(v, 2) for v in pos]
        if rot:
            o["rotation"] = rot
        if scale:
            o["scale"] = scale
        out.append(o)

    obstacle_table = json.load(open(os.path.join(DATA, "tables", "obstacles.json")))
    rings = obstacle_table["ringChallenges"]
    setters = obstacle_table["flagSetters"]
    if scene in rings["twoRings"]:
        links = rings["twoRings"][scene]
        for i, (name, link) in enumerate((("Ring", links["Ring"]), ("Ring (1)", links["Ring (1)"]))):
            prefab = "RingChallenge" if link == "childRing" else "RingChallengeInner"
            y = 4.0 if i == 0 else 1.6
            add(prefab, [0, y, descent_z(stat, height, y)], name, [1.6, 1.6, 1.6])
    elif scene in rings["centreOnParent"]:
        add("RingChallengeInner", [0, 2.4, descent_z(stat, height, 2.4)], "Hoop", [1.6, 1.6, 1.6])
    elif scene in rings["centreOnChildRing"]:
        add("RingChallenge", [0, 2.4, descent_z(stat, height, 2.4)], "Hoop", [1.6, 1.6, 1.6])
    if "flightRing" in ks:
        add("FlightRing", [0, 1.4, descent_z(stat, height, 1.4)], "FlightRing", [1.6, 1.6, 1.6])
    if "flightCrate" in ks:
        add("Crate", [0, 3.2, descent_z(stat, height, 3.2)], "Crate")
    if "flightDuck" in ks:
        # Short of where the bins and baskets stand, so a shorter aim reaches it first.
        add("Duck", [0, 0.45, descent_z(stat, height, 0.45) - (4.0 if scene == "Garden26" else 2.0)],
            "Duck")
    if "flightLantern" in ks:
        add("Lantern", [0, 0, zd + 0.6], "Lantern")
    if "flightIceCream" in ks:
        add("IceCream", [0, 0, zd + 0.6], "IceCream")
    if "flightWreckingBall" in ks:
        add("WreckingBall", [0, 9.0, zd], "WreckingBall")
    if "throughDonut" in flags:
        add("Donut", [0, 1.8, descent_z(stat, height, 1.8)], "Donut")
    for pipe_scene in setters["PipeTrigger"]:
        if pipe_scene == scene:
            if scene == "Harbour28":
                add("Pipe", [0, 4.0, descent_z(stat, height, 4.0)], "Pipe (1)")
                add("Pipe", [0, 1.4, descent_z(stat, height, 1.4)], "Pipe (2)")
            else:
                add("Pipe", [0, 1.4, descent_z(stat, height, 1.4)], "Pipe")
    if scene in setters["TrashTrigger"]:
        add("Trash", [0, 0, zd + 0.5], "Trash")
    if scene in setters["TrashCollider"]:
        add("TrashBin", [0, 0, zd + 0.5], "TrashBin")
    if scene in setters["BasketCollider"]:
        add("Basket", [0, 2.2, descent_z(stat, height, 2.2)], "Basket")
        if "crashBasket" in ks:
            add("Wall", [0, 0.8, descent_z(stat, height, 0.8)], "Floor", [3.5, 0.4, 3.5])
    if scene in setters["TireTrigger"]:
        add("Tire", [0, 2.2, descent_z(stat, height, 2.2)], "Tire")
        add("Wall", [0, 0.8, descent_z(stat, height, 0.8)], "Floor", [3.5, 0.4, 3.5])
    if "inBarell" in flags:
        add("Barrel", [0, 0, zd + 0.5], "Barrel")
    cone = next((s for s in row["slots"] if s["kind"] == "cones"), None)
    if cone:
        count = int(cone["value"])
        z0 = descent_z(stat, height, 0.6)
        add("Wall", [0, 0.3, z0 + 1.0], "ConeGround", [width, 0.6, 5.0])
        cols = 5 if count > 5 else count
        for i in range(count):
            r, c = divmod(i, cols)
            add("Cone", [round((c - (cols - 1) / 2) * 0.7, 2), 0.6, z0 + r * 0.7], "Cone (%d)" % i)
    if scene in WALLED or ("crash" in ks and scene not in CLASSIC and not any(
            o["kind"] in ("Wall", "Lantern", "IceCream", "Trash", "TrashBin", "Barrel") for o in out)):
        z = 8.2 if scene in CLASSIC else zd + 3.5
        add("Wall", [cx, 1.2, z], "Obstacle", [width, 2, 0.6])
    return out


def main():
    goals = json.load(open(os.path.join(DATA, "tables", "goals.json")))["levels"]
    counts = {}
    for row in goals:
        counts[row["map"]] = max(counts.get(row["map"], 0), row["level"])
    for row in goals:
        scene, map_ = row["scene"], row["map"]
        if TRIED and scene not in TRIED:
            continue
        first, last, width, depth = MAPS[map_]
        n, total = row["level"], counts[map_]
        stat = first + (last - first) * (n - 1) // max(1, total - 1)
        if scene in CLASSIC:
            height, water = 3.0, (0.0, 6.0, 8.0, 18.0)
        else:
            height = TRIED.get(scene, SEARCHED_HEIGHT.get(
                scene, board_height(row, stat) + EXTRA_HEIGHT.get(scene, 0)))
            far = max(15.0, 1.9 * descent_z(stat, height, 0.0) + 4.0)
            water = (0.0, round((far - 3.0) / 2.0, 2), float(width), round(far + 3.0, 2))
        level = {
            "look": map_,
            "statLevel": stat,
            "board": {"height": height, "length": 4.8},
            "water": {"center": [water[0], water[1]], "size": [water[2], water[3]],
                      "depth": depth if scene not in CLASSIC else 3},
        }
        obs = obstacles(row, stat, height, water)
        if obs:
            level["obstacles"] = obs
        lines = ['{', '  "level": {']
        body = []
        for key in ("look", "statLevel", "board", "water"):
            body.append('    "%s": %s' % (key, json.dumps(level[key])))
        if obs:
            body.append('    "obstacles": [\n' + ",\n".join("      " + json.dumps(o) for o in obs) + "\n    ]")
        lines.append(",\n".join(body))
        lines += ['  }', '}']
        with open(os.path.join(DATA, "levels", scene + ".json"), "w") as f:
            f.write("\n".join(lines) + "\n")


main()
