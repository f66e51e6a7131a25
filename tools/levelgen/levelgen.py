#!/usr/bin/env python3
"""Writes the level rows data/levels/<Scene>.json from the goal table and the board table.

    python3 tools/levelgen/levelgen.py [--check] [--steps] [DATA_DIR] [SCENE=HEIGHT ...]

With SCENE=HEIGHT arguments only those rows are written, each with its board at that height
(tools/levelgen/boardsearch.py tries heights this way). --check writes nothing and names every
level file that differs from what the tables give; --steps names every board step of more than
MAX_STEP between neighbouring levels that the board table does not explain.

data/tables/boards.json gives every level its design stat level and board (height, length) and
every map its pool's width and depth; the water is sized for the landings, and the obstacles stand
where a dive of the design stat level descends, the rings sized by the table's ringScale (or the
level's own) and the cones coneSpacing apart; data/tables/placements.json gives each obstacle's
height, or how far past the descent it stands, and the sizes of the floors, cone ground and wall. A level's own groundZ puts its ground obstacles
(lantern, ice cream, trash, bin, barrel) where a replayed dive comes down, and its `lanterns`
(count, spacing) makes its lamp a row, its `duckShort` puts the duck that far short of the descent
(2 m unless it says) and its `pipeHeights` stand its pipes (one at 1.4 m unless it says). The
classic Garden rows that the dive tests play keep the table's classic pool.
"""
import json
import math
import os
import sys

G = 9.81


def launch(stat):
    """Vertical take-off speed and forward speed of a middle-length aim, by stat level."""
    k = (stat - 1) / 11.0
    return 9.2 + 2.0 * k, 2.2 + 0.4 * k


def air_time(stat, height, to_y=0.0):
    vy, _ = launch(stat)
    y0 = height + 0.92
    return (vy + math.sqrt(vy * vy + 2 * G * (y0 - to_y))) / G


def descent_z(stat, height, y):
    """Where a middle-length aim passes height y on its way down."""
    _, vz = launch(stat)
    return 0.14 + vz * air_time(stat, height, y)


def kinds(row):
    return [s["kind"] for s in row["slots"]]


def obstacles(row, stat, height, water, walled, classic, cone_spacing, ring, board,
              obstacle_table, placements):
    scene = row["scene"]
    ks = kinds(row)
    flags = row["flags"]
    cx, cz, width, length = water
    zd = descent_z(stat, height, 1.5)
    out = []
    heights, floor = placements["heights"], placements["floorScale"]

    def ground(kind):
        """Where a ground obstacle stands: the level's groundZ, measured where a replayed dive
        of a middle aim comes down, or a little past the ballistic estimate."""
        return board.get("groundZ", zd + placements["pastDescent"][kind])

    def flying(kind, name=None, scale=None):
        """An obstacle at its height where a middle aim passes it."""
        y = heights[name or kind]
        add(kind, [0, y, descent_z(stat, height, y)], name or kind, scale)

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

    rings = obstacle_table["ringChallenges"]
    setters = obstacle_table["flagSetters"]
    if scene in rings["twoRings"]:
        links = rings["twoRings"][scene]
        for name in ("Ring", "Ring (1)"):
            prefab = "RingChallenge" if links[name] == "childRing" else "RingChallengeInner"
            flying(prefab, name, [ring] * 3)
    elif scene in rings["centreOnParent"]:
        flying("RingChallengeInner", "Hoop", [ring] * 3)
    elif scene in rings["centreOnChildRing"]:
        flying("RingChallenge", "Hoop", [ring] * 3)
    if "flightRing" in ks:
        flying("FlightRing", scale=[ring] * 3)
    if "flightCrate" in ks:
        flying("Crate")
    if "flightDuck" in ks:
        # Short of where the bins and baskets stand, so a shorter aim reaches it first.
        y = heights["Duck"]
        add("Duck", [0, y, descent_z(stat, height, y) -
                     board.get("duckShort", placements["duckShort"])], "Duck")
    if "flightLantern" in ks:
        # A row of lamps along the flight takes in a hand's spread of aims.
        lanterns = board.get("lanterns", {})
        count = lanterns.get("count", 1)
        for i in range(count):
            z = ground("Lantern") + (i - (count - 1) / 2) * lanterns.get(
                "spacing", placements["lanternSpacing"])
            add("Lantern", [0, 0, z], "Lantern" if i == 0 else "Lantern (%d)" % i)
    if "flightIceCream" in ks:
        add("IceCream", [0, 0, ground("IceCream")], "IceCream")
    if "flightWreckingBall" in ks:
        add("WreckingBall", [0, heights["WreckingBall"], zd], "WreckingBall")
    if "throughDonut" in flags:
        flying("Donut")
    if scene in setters["PipeTrigger"]:
        pipes = board.get("pipeHeights", [heights["Pipe"]])
        for i, y in enumerate(pipes):
            add("Pipe", [0, y, descent_z(stat, height, y)],
                "Pipe (%d)" % (i + 1) if len(pipes) > 1 else "Pipe")
    if scene in setters["TrashTrigger"]:
        add("Trash", [0, 0, ground("Trash")], "Trash")
    if scene in setters["TrashCollider"]:
        add("TrashBin", [0, 0, ground("TrashBin")], "TrashBin")
    if scene in setters["BasketCollider"]:
        flying("Basket")
        if "crashBasket" in ks:
            flying("Wall", "Floor", floor)
    if scene in setters["TireTrigger"]:
        flying("Tire")
        flying("Wall", "Floor", floor)
    if "inBarell" in flags:
        add("Barrel", [0, 0, ground("Barrel")], "Barrel")
    cone = next((s for s in row["slots"] if s["kind"] == "cones"), None)
    if cone:
        count = int(cone["value"])
        spacing = cone_spacing  # close enough that a crash into the group knocks them all
        cones = placements["cones"]
        y = heights["Cone"]
        z0 = descent_z(stat, height, y)
        add("Wall", [0, cones["groundHeight"], z0 + cones["groundPast"]], "ConeGround",
            [width, cones["groundHeightScale"], cones["groundLength"]])
        cols = min(count, cones["perRow"])
        for i in range(count):
            r, c = divmod(i, cols)
            add("Cone", [round((c - (cols - 1) / 2) * spacing, 2), y, z0 + r * spacing],
                "Cone (%d)" % i)
    if scene in walled or ("crash" in ks and scene not in classic and not any(
            o["kind"] in ("Wall", "Lantern", "IceCream", "Trash", "TrashBin", "Barrel") for o in out)):
        wall = placements["wall"]
        z = wall["classicZ"] if scene in classic else zd + wall["pastDescent"]
        add("Wall", [cx, wall["height"], z], "Obstacle", [width, wall["heightScale"],
                                                          wall["thickness"]])
    return out


def level_row(row, board, boards, obstacle_table, placements):
    """The level file's object for one goal row and its board row."""
    scene = row["scene"]
    pool = boards["maps"][row["map"]]
    classic = boards["classic"]
    stat, height = board["stat"], board["height"]
    if scene in classic["scenes"]:
        w = classic["water"]
        water = (w["center"][0], w["center"][1], w["size"][0], w["size"][1])
        depth = w["depth"]
    else:
        far = max(15.0, 1.9 * descent_z(stat, height, 0.0) + 4.0)
        water = (0.0, round((far - 3.0) / 2.0, 2), float(pool["waterWidth"]), round(far + 3.0, 2))
        depth = pool["waterDepth"]
    level = {
        "look": row["map"],
        "statLevel": stat,
        "board": {"height": height, "length": board["length"]},
        "water": {"center": [water[0], water[1]], "size": [water[2], water[3]], "depth": depth},
    }
    obs = obstacles(row, stat, height, water, boards["walled"], classic["scenes"],
                    boards["coneSpacing"], board.get("ringScale", boards["ringScale"]),
                    board, obstacle_table, placements)
    if obs:
        level["obstacles"] = obs
    return level


NOTE = ("tools/levelgen/levelgen.py from data/tables/goals.json, boards.json, obstacles.json and "
        "placements.json: edit the tables, not this file")


def level_text(level):
    """A level file's text: its generated note, then one line per field, one per obstacle."""
    body = ['    "%s": %s' % (key, json.dumps(level[key]))
            for key in ("look", "statLevel", "board", "water")]
    if "obstacles" in level:
        body.append('    "obstacles": [\n' +
                    ",\n".join("      " + json.dumps(o) for o in level["obstacles"]) + "\n    ]")
    return "\n".join(['{', '  "generated": %s,' % json.dumps(NOTE), '  "level": {',
                      ",\n".join(body), '  }', '}']) + "\n"


def levels(data, tried=None):
    """Every level file the tables give, by scene: its text. With tried (scene: height) only
    those scenes, each with its board at that height."""
    goals = json.load(open(os.path.join(data, "tables", "goals.json")))["levels"]
    boards = json.load(open(os.path.join(data, "tables", "boards.json")))
    obstacle_table = json.load(open(os.path.join(data, "tables", "obstacles.json")))
    placements = json.load(open(os.path.join(data, "tables", "placements.json")))
    by_scene = {b["scene"]: b for b in boards["levels"]}
    out = {}
    for row in goals:
        scene = row["scene"]
        if tried and scene not in tried:
            continue
        board = dict(by_scene[scene])
        if tried:
            board["height"] = tried[scene]
        out[scene] = level_text(level_row(row, board, boards, obstacle_table, placements))
    return out


MAX_STEP = 8.0  # metres of board between neighbouring levels of a map, unless a goal needs more


def step_problems(data):
    """Steps of more than MAX_STEP between neighbouring levels that the board table does not
    explain, and design stats that fall along a map."""
    goals = json.load(open(os.path.join(data, "tables", "goals.json")))["levels"]
    boards = json.load(open(os.path.join(data, "tables", "boards.json")))
    by_scene = {b["scene"]: b for b in boards["levels"]}
    problems = []
    last = {}
    for row in goals:
        b = by_scene[row["scene"]]
        prev = last.get(row["map"])
        last[row["map"]] = b
        if not prev:
            continue
        step = abs(b["height"] - prev["height"])
        high = b if b["height"] > prev["height"] else prev
        if step > MAX_STEP and high["scene"] not in boards["steps"]:
            problems.append("%s to %s: the board steps %.1f m, and steps in boards.json does not "
                            "say which goal of %s needs it" % (prev["scene"], b["scene"], step,
                                                               high["scene"]))
        if b["stat"] < prev["stat"]:
            problems.append("%s: design stat %d is below %s's %d" % (b["scene"], b["stat"],
                                                                     prev["scene"], prev["stat"]))
    return problems


def main(argv):
    check = "--check" in argv
    steps = "--steps" in argv
    args = [a for a in argv if "=" not in a and a not in ("--check", "--steps")]
    data = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    tried = {a.split("=")[0]: float(a.split("=")[1]) for a in argv if "=" in a}
    drift = []
    for scene, text in levels(data, tried).items():
        path = os.path.join(data, "levels", scene + ".json")
        if check:
            old = open(path).read() if os.path.exists(path) else None
            if old != text:
                drift.append(path)
            continue
        with open(path, "w") as f:
            f.write(text)
    for path in drift:
        print("%s: differs from what tools/levelgen/levelgen.py writes from data/tables "
              "(goals.json, boards.json, obstacles.json, placements.json)" % path)
    problems = step_problems(data) if steps else []
    for p in problems:
        print("%s: %s" % (os.path.join(data, "tables", "boards.json"), p))
    return 1 if drift or problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
