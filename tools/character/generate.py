#!/usr/bin/env python3
"""Generates the diver's look: the outfit, hair and hat variants (glTF figure files under
data/meshes/figures/character, written by gltf.py), the look asset data/profile/CharacterManager.json and the
entries of the item and trick lists (data/prefabs/*List.json) with their prices from the item table
data/tables/items.json (an outfit of price 0 is handed out only by chests and gifts). The looks'
colours, cuts, kinds, seeds and the bare figure's pieces come from the character table
data/tables/character.json.

Each kind is built from a few parameters per item (cut, length, volume, colour zones), so every
variant reads differently on the figure. Run from the repository root:
    python3 tools/character/generate.py [--check] [DATA_DIR]
--check writes nothing and names every file that differs from what the generator writes.
"""
import json
import os
import random
import sys

import gltf

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "data")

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
CHARACTER_TABLE = os.path.join("tables", "character.json")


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


def outfit_params(look, i):
    t = look["outfits"]
    fixed = {row["outfit"]: row for row in t["fixed"]}
    if i in fixed:
        return fixed[i]
    palette, cuts = look["palette"], list(t["cuts"])
    rnd = random.Random(t["seed"] + i)
    return {
        "cut": cuts[i % len(cuts)],
        "volume": round(1.0 + 0.04 * rnd.randint(0, 4), 2),
        "main": palette[(i * 7) % len(palette)],
        "trim": palette[(i * 7 + 3 + i // len(palette)) % len(palette)],
        "stripes": rnd.randint(0, 3),
    }


def outfit(look, i):
    p = outfit_params(look, i)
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


def hair_params(look, i):
    t = look["hairs"]
    starters = {row["hair"]: row for row in t["starters"]}
    if i in starters:
        return starters[i]
    rnd = random.Random(t["seed"] + i)
    cuts = t["cuts"]
    cut = cuts[i % len(cuts)]
    cut = t["starterOnlyCuts"].get(cut, cut)
    return {"cut": cut, "length": 1 + (i // len(cuts)) % 3,
            "volume": round(0.95 + 0.05 * rnd.randint(0, 4), 2)}


# Hair cuts, built on the head bone; every piece takes the hair material.
def hair(look, i):
    p = hair_params(look, i)
    cut, n, v = p["cut"], p["length"], p["volume"]
    cap = part("", "hair", "sphere", (0.262 * v, 0.17 * v, 0.272 * v), (0, 0.2, -0.012))
    ps = []
    if cut == "buzz":
        ps.append(part("", "hair", "sphere", (0.25, 0.14, 0.26), (0, 0.2, -0.012)))
    else:
        ps.append(cap)
    if cut == "crop":
        ps.append(part("", "hair", "sphere", (0.2 * v, 0.06, 0.08), (0, 0.245, 0.09), (-20, 0, 0)))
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
        for x in (-0.09, 0.09):
            ps.append(part("", "hair", "capsule", (0.045, 0.1 + 0.04 * n, 0.045),
                           (x, -0.02 - 0.04 * n, -0.1)))
    if cut == "ponytail":
        ps.append(part("", "hair", "sphere", (0.09, 0.09, 0.09), (0, 0.2, -0.15)))
        ps.append(part("", "hair", "capsule", (0.07, 0.05 + 0.03 * n, 0.07),
                       (0, 0.12 - 0.02 * n, -0.17)))
    if cut == "bun":
        ps.append(part("", "hair", "sphere", (0.1 + 0.02 * n, 0.1 + 0.02 * n, 0.1 + 0.02 * n),
                       (0, 0.3, -0.08)))
    if cut == "mohawk":
        ps.append(part("", "hair", "box", (0.04, 0.05 + 0.03 * n, 0.26), (0, 0.3, -0.01)))
    if cut == "spikes":
        for k in range(3 + n):
            x = -0.09 + 0.18 * k / (2 + n)
            ps.append(part("", "hair", "cone", (0.05, 0.06 + 0.02 * n, 0.05), (x, 0.3, 0.02),
                           (-15, 0, -x * 150)))
    if cut == "curls":
        for k in range(4 + 2 * n):
            a = k / (4 + 2 * n) * 6.2832
            import math
            ps.append(part("", "hair", "sphere", (0.09 * v, 0.09 * v, 0.09 * v),
                           (0.13 * math.cos(a), 0.2 + 0.05 * math.sin(a * 2), 0.13 * math.sin(a))))
    return {"parts": ps}


def hat_params(look, i):
    t, palette = look["hats"], look["palette"]
    kind = t["kinds"][(i - 1) % len(t["kinds"])]
    rnd = random.Random(t["seed"] + i)
    return {"kind": kind, "main": palette[(i * 4) % len(palette)],
            "trim": palette[(i * 5 + 4) % len(palette)], "height": 1.0 + 0.15 * rnd.randint(0, 3)}


def hat(look, i):
    if i == 0:
        return {"parts": []}, True
    p = hat_params(look, i)
    gold = look["hats"]["crownColor"]
    k, m, t, h = p["kind"], p["main"], p["trim"], p["height"]
    ps = []
    if k == "cap":
        ps += [part("", "hat", "sphere", (0.275, 0.2, 0.28), (0, 0.21, -0.01), color=m),
               part("", "hat", "cylinder", (0.22, 0.008, 0.16), (0, 0.235, 0.13), color=t)]
    elif k == "beanie":
        ps += [part("", "hat", "sphere", (0.28, 0.24 * h, 0.285), (0, 0.22, -0.01), color=m),
               part("", "hat", "cylinder", (0.285, 0.03, 0.29), (0, 0.2, -0.01), color=t)]
    elif k == "swimcap":
        ps += [part("", "hat", "sphere", (0.27, 0.21, 0.28), (0, 0.2, -0.015), color=m)]
    elif k == "bucket":
        ps += [part("", "hat", "cylinder", (0.36, 0.01, 0.36), (0, 0.22, 0), color=m),
               part("", "hat", "cylinder", (0.26, 0.06 * h, 0.26), (0, 0.27, 0), color=m)]
    elif k == "tophat":
        ps += [part("", "hat", "cylinder", (0.34, 0.01, 0.34), (0, 0.25, 0), color=m),
               part("", "hat", "cylinder", (0.22, 0.12 * h, 0.22), (0, 0.37, 0), color=m),
               part("", "hat", "cylinder", (0.225, 0.02, 0.225), (0, 0.28, 0), color=t)]
    elif k == "cowboy":
        ps += [part("", "hat", "cylinder", (0.46, 0.012, 0.4), (0, 0.25, 0), color=m),
               part("", "hat", "sphere", (0.25, 0.16 * h, 0.25), (0, 0.3, 0), color=m)]
    elif k == "crown":
        ps += [part("", "hat", "cylinder", (0.24, 0.05, 0.24), (0, 0.3, 0), color=gold)]
        for a in range(5):
            import math
            x, z = 0.1 * math.cos(a * 1.2566), 0.1 * math.sin(a * 1.2566)
            ps.append(part("", "hat", "cone", (0.05, 0.07 * h, 0.05), (x, 0.36, z),
                           color=gold))
    elif k == "headband":
        ps += [part("", "hat", "cylinder", (0.27, 0.035, 0.28), (0, 0.2, -0.01), color=m)]
    elif k == "visor":
        ps += [part("", "hat", "cylinder", (0.27, 0.03, 0.28), (0, 0.2, -0.01), color=m),
               part("", "hat", "cylinder", (0.22, 0.008, 0.14), (0, 0.2, 0.15), color=t)]
    elif k == "helmet":
        ps += [part("", "hat", "sphere", (0.3, 0.24, 0.31), (0, 0.19, -0.01), color=m),
               part("", "hat", "box", (0.03, 0.05, 0.3), (0, 0.31, -0.01), color=t)]
    elif k == "beret":
        ps += [part("", "hat", "sphere", (0.3, 0.09, 0.3), (0.03, 0.29, -0.02), (0, 0, -12),
                    color=m)]
    elif k == "party":
        ps += [part("", "hat", "cone", (0.14, 0.22 * h, 0.14), (0, 0.33, 0), color=m),
               part("", "hat", "sphere", (0.04, 0.04, 0.04), (0, 0.33 + 0.22 * h, 0), color=t)]
    return {"parts": ps}, k not in look["hats"]["hidingHair"]


def eyes(look, female):
    t = look["eyes"]
    return {"parts": table_parts(t["both"] + t["female" if female else "male"], "eyes")}


def skeleton(data):
    """{bone path: (position, rotation)} of the diver prefab's bones (Root and below), from the
    model root."""
    with open(os.path.join(data, "prefabs", "Diver.json")) as f:
        node = json.load(f)["root"]
    for name in ("Body", "Player"):
        node = next(c for c in node["children"] if c["name"] == name)
    bones = {}

    def walk(o, parent):
        path = parent + "/" + o["name"] if parent else o["name"]
        bones[path] = (o.get("position", [0, 0, 0]), o.get("rotation", [0, 0, 0]))
        for c in o.get("children", []):
            walk(c, path)

    walk(next(c for c in node["children"] if c["name"] == "Root"), "")
    return bones


def figure(obj, bones):
    """A figure file: the pieces on the prefab's skeleton when any piece rides on a bone."""
    rigged = any(p["bone"] for p in obj["parts"])
    return gltf.figure_glb(obj["parts"], obj.get("wearing"), bones if rigged else None)


def entry(prefab, name, components=None, icon=None):
    e = {"prefab": prefab, "name": name}
    if components:
        e["components"] = components
    if icon:
        e["overrides"] = [{"path": "Icon/Swatch", "component": "Image", "set": icon}]
    return e


ITEMS, LOOKS = ["items"], ["character"]


def note(tables):
    """The generated note on top of each file: what writes it from which tables."""
    names = " and ".join("data/tables/%s.json" % t for t in tables)
    return "tools/character/generate.py from %s: edit the %s, not this file" % (
        names, "tables" if len(tables) > 1 else "table")


def list_text(entries, tables, columns=3, cell=(240, 240), gap=(40, 20), extra=None):
    """A list's "Content": the entries in rows, top down; extra is one more component of it."""
    rows = (len(entries) + columns - 1) // columns
    for k, e in enumerate(entries):
        x = (k % columns - (columns - 1) / 2) * (cell[0] + gap[0])
        y = -(gap[1] + cell[1] / 2 + (k // columns) * (cell[1] + gap[1]))
        e.setdefault("overrides", []).insert(
            0, {"path": ".", "component": "RectTransform", "set": {"anchoredPosition": [x, y]}})
    height = gap[1] + rows * (cell[1] + gap[1])
    components = ['{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], '
                  '"pivot": [0.5, 1], "sizeDelta": [860, %d]}' % height]
    if extra:
        components.append(json.dumps(extra))
    return ('{\n  "generated": %s,\n  "root": {\n    "name": "Content",\n    "components": [\n'
            % json.dumps(note(tables)) +
            ",\n".join("      " + c for c in components) + '\n    ],\n    "children": [\n' +
            ",\n".join("      " + json.dumps(e) for e in entries) + "\n    ]\n  }\n}\n")


def read_look(data):
    """The character table, with every fixed row's cut checked against the cuts."""
    path = os.path.join(data, CHARACTER_TABLE)
    with open(path) as f:
        look = json.load(f)
    try:
        for key, at, cuts in (("outfits", "fixed", look["outfits"]["cuts"]),
                              ("hairs", "starters", look["hairs"]["cuts"])):
            for n, row in enumerate(look[key][at]):
                if row["cut"] not in cuts:
                    raise SystemExit("%s: %s.%s[%d].cut: unknown cut %s" %
                                     (path, key, at, n, json.dumps(row["cut"])))
    except KeyError as e:
        raise SystemExit("%s: missing field %s" % (path, e))
    return look


def read_prices(data, tricks, look):
    """The item table: each outfit's and hat's price and currency, each trick's price."""
    path = os.path.join(data, "tables", "items.json")
    with open(path) as f:
        table = json.load(f)
    counts = {key: look[key]["count"] for key in ("outfits", "hats")}
    for key, count in (("outfits", counts["outfits"]), ("hats", counts["hats"]),
                       ("tricks", len(tricks))):
        rows = table[key]
        if len(rows) != count:
            raise SystemExit("%s: %s: %d rows for %d items" % (path, key, len(rows), count))
        for n, row in enumerate(rows):
            at = key[:-1]
            want = tricks[n] if key == "tricks" else n
            if row.get(at) != want:
                raise SystemExit("%s: %s[%d].%s: expected %s, got %s" %
                                 (path, key, n, at, json.dumps(want), json.dumps(row.get(at))))
    return table


def outputs(data):
    """Every file this generator writes, by path under data: its bytes."""
    with open(os.path.join(data, "dive", "tricks.json")) as f:
        tricks = [t["name"] for t in json.load(f)["tricks"]]
    look = read_look(data)
    prices = read_prices(data, tricks, look)
    bones = skeleton(data)
    out = {}

    def put_figure(name, obj):
        out[os.path.join("meshes", "figures", "character", name + ".glb")] = figure(obj, bones)

    outfits, hairs, hats = [], [], []
    outfit_entries, hat_entries, hair_entries, trick_entries = [], [], [], []
    for i in range(look["outfits"]["count"]):
        mesh, with_hair = outfit(look, i)
        put_figure("Outfit%d" % i, mesh)
        outfits.append("character/Outfit%d" % i)
        row = prices["outfits"][i]
        outfit_entries.append(entry("ItemEntry", "Outfit (%d)" % (i + 1), [
            {"type": "OutfitStats", "withHair": with_hair, "price": row["price"],
             "diamond": row["diamond"]}],
            {"color": [255, 255, 255, 255], "sprite": "iconOutfit%d" % i}))
    for i in range(look["hairs"]["count"]):
        put_figure("Hair%d" % i, hair(look, i))
        hairs.append("character/Hair%d" % i)
    # What shows under a hat that hides the hair: a close cap.
    put_figure("HatHair0", {"parts": table_parts(look["hatHair"], "hair")})
    for i in range(look["hats"]["count"]):
        mesh, with_hair = hat(look, i)
        put_figure("Hat%d" % i, mesh)
        hats.append("character/Hat%d" % i)
        row = prices["hats"][i]
        comps = [{"type": "HatsStats", "withHair": with_hair, "price": row["price"],
                  "diamond": row["diamond"]}]
        icon = None if i == 0 else {"color": [255, 255, 255, 255], "sprite": "iconHat%d" % i}
        hat_entries.append(entry("ItemEntry" if i else "ItemEntryBare", "Hat (%d)" % (i + 1),
                                 comps, icon))
    put_figure("EyesMale", eyes(look, False))
    put_figure("EyesFemale", eyes(look, True))
    put_figure("Eyebrows", {"parts": table_parts(look["eyebrows"], "hair")})

    # The hair list shows the starter styles first.
    starters = [row["hair"] for row in look["hairs"]["starters"]]
    order = starters + [i for i in range(look["hairs"]["count"]) if i not in starters]
    for k, h in enumerate(order):
        hair_entries.append(entry("ItemEntry", "Hair (%d)" % (k + 1), None,
                                  {"color": [255, 255, 255, 255], "sprite": "iconHair%d" % h}))

    # The price text stays in the data, where validate measures its colour and fit.
    for n, name in enumerate(tricks):
        cost = prices["tricks"][n]["price"]
        trick_entries.append({
            "prefab": "TrickEntry", "name": name,
            "components": [{"type": "TricksStats", "price": cost}],
            "overrides": [
                {"path": "Icon", "component": "Image", "set": {"sprite": "iconTrick%d" % n}},
                {"path": "Text", "component": "Text", "set": {"text": name}},
                {"path": "Text (1)", "component": "Text", "set": {"text": "%d" % cost}}]})

    prefabs = os.path.join("prefabs", "%s.json")
    out[prefabs % "OutfitList"] = list_text(outfit_entries, ITEMS + LOOKS)
    out[prefabs % "HatList"] = list_text(hat_entries, ITEMS + LOOKS)
    out[prefabs % "HairList"] = list_text(hair_entries, LOOKS, extra={
        "type": "AppearanceIndex", "hairIndex": ["%d" % h for h in order]})
    out[prefabs % "TrickList"] = list_text(trick_entries, ITEMS, columns=1, cell=(800, 180))

    manager = {
        "generated": note(LOOKS),
        "hatHairs": ["character/HatHair0"],
        "hairs": hairs,
        "hats": hats,
        "outfits": outfits,
        "skinColor": [{"color": c + [255]} for c in look["skinColors"]],
        "hairColor": [{"color": c + [255]} for c in look["hairColors"]],
    }
    items = []
    for k, v in manager.items():
        if k in ("skinColor", "hairColor"):
            items.append('  "%s": [\n%s\n  ]' % (k, ",\n".join("    " + json.dumps(x) for x in v)))
        else:
            items.append('  "%s": %s' % (k, json.dumps(v)))
    out[os.path.join("profile", "CharacterManager.json")] = "{\n" + ",\n".join(items) + "\n}\n"
    # Outfits without a price are handed out only by chests and gifts.
    unpriced = [i for i, row in enumerate(prices["outfits"]) if row["price"] == 0]
    out[os.path.join("profile", "UnpricedOutfits.json")] = '{"generated": %s, "outfits": %s}\n' % (
        json.dumps(note(ITEMS)), json.dumps(unpriced))
    return {path: v.encode() if isinstance(v, str) else v for path, v in out.items()}


def main(argv):
    """Writes every file into DATA_DIR (the checkout's data/ by default); with --check writes
    nothing and names every file that differs."""
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    data = args[0] if args else DATA
    drift = []
    for path, content in outputs(data).items():
        full = os.path.join(data, path)
        if check:
            old = None
            if os.path.exists(full):
                with open(full, "rb") as f:
                    old = f.read()
            if old != content:
                drift.append(full)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(content)
    for path in drift:
        print("%s: differs from what tools/character/generate.py writes from data/tables/items.json"
              " and data/tables/character.json" % path)
    return 1 if drift else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
