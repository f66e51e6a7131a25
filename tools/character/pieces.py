"""The pieces of the diver's look variants: the bare figure, each outfit, hair and hat, and the
eyes, built from the character table's parameters onto the diver's bones (a piece is a bone, a
look slot, a mesh, its size, offset, rotation and colour)."""
import math
import random

# Bones, from the model root.
HIPS = "Root/Hips"
SPINE1 = HIPS + "/Spine_01"
SPINE3 = SPINE1 + "/Spine_02/Spine_03"
HEAD = SPINE3 + "/Neck/Head"
ARM = {s: SPINE3 + "/UpperArm" + s for s in "LR"}
FOREARM = {s: ARM[s] + "/Forearm" + s for s in "LR"}
HAND = {s: FOREARM[s] + "/Hand" + s for s in "LR"}
THIGH = {s: HIPS + "/Thigh" + s for s in "LR"}
SHIN = {s: THIGH[s] + "/Shin" + s for s in "LR"}
FOOT = {s: SHIN[s] + "/Foot" + s for s in "LR"}
# The character table's bone names; a sided bone maps each side to its path.
BONES = {"": "", "Hips": HIPS, "Spine1": SPINE1, "Head": HEAD, "UpperArm": ARM,
         "Forearm": FOREARM, "Hand": HAND, "Thigh": THIGH, "Shin": SHIN, "Foot": FOOT}

WHITE = [255, 255, 255, 255]


def r3(v):
    return [round(x, 4) for x in v]


def part(bone, slot, mesh, size, offset=(0, 0, 0), rotation=None, color=WHITE):
    p = {"bone": bone, "slot": slot, "mesh": mesh, "size": r3(size), "offset": r3(offset)}
    if rotation:
        p["rotation"] = r3(rotation)
    p["color"] = list(color) if len(color) == 4 else list(color) + [255]
    return p


def table_parts(rows, slot, side=None):
    """Pieces from character table rows; a sided bone takes the given side."""
    ps = []
    for row in rows:
        bone = BONES[row.get("bone", "")]
        ps.append(part(bone[side] if side else bone, slot, row["mesh"], row["size"],
                       row.get("offset", (0, 0, 0)), row.get("rotation"),
                       row.get("color", WHITE)))
    return ps


def body(look):
    """The bare figure; its "skin" pieces take the skin material."""
    ps = table_parts(look["body"], "skin")
    for s in "LR":
        ps += table_parts(look["bodyEachSide"], "skin", s)
    return ps


def draw(seed, i, attempt):
    """The random draws of item i; a later attempt draws anew (see generate.distinct)."""
    return random.Random(seed + i + 1000003 * attempt)


def outfit_params(look, i, attempt=0):
    t = look["outfits"]
    fixed = {row["outfit"]: row for row in t["fixed"]}
    if i in fixed:
        return fixed[i]
    palette, cuts = look["palette"], list(t["cuts"])
    rnd = draw(t["seed"], i, attempt)
    return {
        "cut": cuts[i % len(cuts)],
        "volume": round(1.0 + 0.04 * rnd.randint(0, 4), 2),
        "main": palette[(i * 7) % len(palette)],
        "trim": palette[(i * 7 + 3 + i // len(palette)) % len(palette)],
        "stripes": rnd.randint(0, 3),
    }


def outfit(look, i, attempt=0):
    p = outfit_params(look, i, attempt)
    cut = look["outfits"]["cuts"][p["cut"]]
    legs, sleeves, torso, hood = (cut[k] for k in ("legs", "sleeves", "torso", "hood"))
    v, main, trim = p["volume"], p["main"], p["trim"]
    ps = body(look)
    ps.append(part(HIPS, "outfit", "sphere", (0.36 * v, 0.25, 0.24 * v), (0, 0, 0), color=main))
    if torso == 1:
        ps.append(part(SPINE1, "outfit", "capsule", (0.39 * v, 0.08, 0.23 * v), (0, 0.16, 0),
                       color=main))
    if torso == 2:
        ps.append(part(HIPS, "outfit", "capsule", (0.31 * v, 0.16, 0.2 * v), (0, 0.17, 0),
                       color=main))
        ps.append(part(SPINE1, "outfit", "capsule", (0.385 * v, 0.18, 0.225 * v), (0, 0.11, 0),
                       color=main))
    for s in "LR":
        if legs >= 1:
            long = 0.1 if legs == 1 else 0.2
            ps.append(part(THIGH[s], "outfit", "capsule", (0.17 * v, long, 0.17 * v),
                           (0, -0.04 - long * 0.6, 0), color=main))
        if legs >= 3:
            ps.append(part(SHIN[s], "outfit", "capsule", (0.125 * v, 0.2, 0.125 * v),
                           (0, -0.2, 0), color=main))
        if sleeves >= 1:
            ps.append(part(ARM[s], "outfit", "capsule", (0.125 * v, 0.1 if sleeves == 1 else 0.16,
                                                        0.125 * v), (0, -0.1, 0), color=main))
        if sleeves >= 2:
            ps.append(part(FOREARM[s], "outfit", "capsule", (0.105 * v, 0.13, 0.105 * v),
                           (0, -0.13, 0), color=main))
    # Trim zones: a waist band, then chest stripes, then cuffs.
    if p["stripes"] >= 1:
        ps.append(part(HIPS, "outfit", "cylinder", (0.35 * v, 0.015, 0.235 * v), (0, 0.06, 0),
                       color=trim))
    if p["stripes"] >= 2 and torso == 2:
        ps.append(part(SPINE1, "outfit", "cylinder", (0.395 * v, 0.02, 0.235 * v), (0, 0.14, 0),
                       color=trim))
    if p["stripes"] >= 3 and legs >= 1:
        for s in "LR":
            ps.append(part(THIGH[s], "outfit", "cylinder", (0.18 * v, 0.012, 0.18 * v),
                           (0, -0.04 - (0.1 if legs == 1 else 0.2) * 1.1, 0), color=trim))
    if hood:
        ps.append(part(HEAD, "outfit", "sphere", (0.28, 0.3, 0.29), (0, 0.15, -0.015), color=main))
        ps.append(part(HEAD, "skin", "sphere", (0.19, 0.2, 0.05), (0, 0.12, 0.125)))
    return {"parts": ps}, not hood


def hair_params(look, i, attempt=0):
    t = look["hairs"]
    starters = {row["hair"]: row for row in t["starters"]}
    if i in starters:
        return starters[i]
    rnd = draw(t["seed"], i, attempt)
    cuts = t["cuts"]
    cut = cuts[i % len(cuts)]
    cut = t["starterOnlyCuts"].get(cut, cut)
    return {"cut": cut, "length": 1 + (i // len(cuts)) % 3,
            "volume": round(0.95 + 0.05 * rnd.randint(0, 4), 2)}


# Hair cuts, built on the head bone; every piece takes the hair material. Every cut shows its
# length and volume from the front, where the icon looks from.
def hair(look, i, attempt=0):
    p = hair_params(look, i, attempt)
    cut, n, v = p["cut"], p["length"], p["volume"]
    cap = part("", "hair", "sphere", (0.262 * v, 0.17 * v, 0.272 * v), (0, 0.2, -0.012))
    ps = []
    if cut == "buzz":
        w = 0.5 + 0.5 * v
        ps.append(part("", "hair", "sphere", (0.25 * w, 0.12 + 0.015 * n, 0.26 * w),
                       (0, 0.2, -0.012)))
    else:
        ps.append(cap)
    if cut == "crop":
        ps.append(part("", "hair", "sphere", (0.2 * v, 0.05 + 0.01 * n, 0.08),
                       (0, 0.25 - 0.005 * n, 0.09), (-20, 0, 0)))
    if cut in ("bob", "long", "sidepart", "braids"):
        back = 0.06 + 0.05 * n
        ps.append(part("", "hair", "capsule", (0.26 * v, back, 0.1), (0, 0.17 - back * 0.6, -0.09)))
    if cut == "long":
        for x in (-0.12, 0.12):
            ps.append(part("", "hair", "capsule", (0.06, 0.08 + 0.05 * n, 0.08),
                           (x, 0.08 - 0.03 * n, -0.03)))
    if cut == "sidepart":
        ps.append(part("", "hair", "sphere", (0.14, 0.07, 0.2), (0.06, 0.26, 0.04), (0, 0, -15)))
    if cut == "braids":
        # Beside the neck, where they show from the front as well.
        for x in (-0.13, 0.13):
            ps.append(part("", "hair", "capsule", (0.045, 0.1 + 0.04 * n, 0.045),
                           (x, -0.02 - 0.04 * n, -0.04)))
    if cut == "ponytail":
        ps.append(part("", "hair", "sphere", (0.09, 0.09, 0.09), (0, 0.2, -0.15)))
        ps.append(part("", "hair", "capsule", (0.07, 0.05 + 0.03 * n, 0.07),
                       (0, 0.12 - 0.02 * n, -0.17)))
    if cut == "bun":
        ps.append(part("", "hair", "sphere", (0.1 + 0.02 * n, 0.1 + 0.02 * n, 0.1 + 0.02 * n),
                       (0, 0.3, -0.08)))
    if cut == "mohawk":
        # Standing on the crown, so a longer one rises higher.
        tall = 0.05 + 0.03 * n
        ps.append(part("", "hair", "box", (0.04, tall, 0.26), (0, 0.27 + tall / 2, -0.01)))
    if cut == "spikes":
        for k in range(3 + n):
            x = -0.09 + 0.18 * k / (2 + n)
            ps.append(part("", "hair", "cone", (0.05, 0.06 + 0.02 * n, 0.05), (x, 0.3, 0.02),
                           (-15, 0, -x * 150)))
    if cut == "curls":
        for k in range(4 + 2 * n):
            a = k / (4 + 2 * n) * 6.2832
            ps.append(part("", "hair", "sphere", (0.09 * v, 0.09 * v, 0.09 * v),
                           (0.13 * math.cos(a), 0.2 + 0.05 * math.sin(a * 2), 0.13 * math.sin(a))))
    return {"parts": ps}


def hat_params(look, i, attempt=0):
    t, palette = look["hats"], look["palette"]
    kinds = list(t["shapes"])
    kind = kinds[(i - 1) % len(kinds)]
    rnd = draw(t["seed"], i, attempt)
    return {"kind": kind, "main": palette[(i * 4) % len(palette)],
            "trim": palette[(i * 5 + 4) % len(palette)], "height": 1.0 + 0.15 * rnd.randint(0, 3)}


def hat(look, i, attempt=0):
    """A hat from its kind's shape rows: a "tall" row grows with the hat's height, a "rise" row
    sits that much higher per height, an "around" row is repeated round the crown."""
    if i == 0:
        return {"parts": []}, True
    t = look["hats"]
    p = hat_params(look, i, attempt)
    h = p["height"]
    colors = {"main": p["main"], "trim": p["trim"], "gold": t["gold"]}
    ps = []
    for row in t["shapes"][p["kind"]]:
        sx, sy, sz = row["size"]
        size = (sx, sy * h if row.get("tall") else sy, sz)
        x, y, z = row["offset"]
        if "rise" in row:
            y = y + row["rise"] * h
        spots = [(x, z)]
        if "around" in row:
            a = row["around"]
            spots = [(a["radius"] * math.cos(k * a["step"]), a["radius"] * math.sin(k * a["step"]))
                     for k in range(a["count"])]
        for x, z in spots:
            ps.append(part("", "hat", row["mesh"], size, (x, y, z), row.get("rotation"),
                           colors[row["color"]]))
    return {"parts": ps}, p["kind"] not in t["hidingHair"]


def eyes(look, female):
    t = look["eyes"]
    return {"parts": table_parts(t["both"] + t["female" if female else "male"], "eyes")}
