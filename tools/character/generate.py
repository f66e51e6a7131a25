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
import sys

import gltf
from pieces import eyes, hair, hat, outfit, table_parts

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "data")

CHARACTER_TABLE = os.path.join("tables", "character.json")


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
    """The character table, with every fixed row's cut checked against the cuts and every hat
    row's colour against the hat colours."""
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
        for kind, rows in look["hats"]["shapes"].items():
            for n, row in enumerate(rows):
                if row["color"] not in ("main", "trim", "gold"):
                    raise SystemExit("%s: hats.shapes.%s[%d].color: expected main, trim or gold, "
                                     "got %s" % (path, kind, n, json.dumps(row["color"])))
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


def distinct(kind, count, fixed, build):
    """build(i, attempt) for every item of a kind, the fixed ones first: an item that comes out
    as an earlier one is drawn again, so no two items of a kind look the same."""
    made, seen = {}, set()
    for i in sorted(range(count), key=lambda i: i not in fixed):
        for attempt in range(100):
            item = build(i, attempt)
            key = json.dumps(item, sort_keys=True)
            if key not in seen:
                break
        else:
            raise SystemExit("%s %d: every draw looks like an earlier %s" % (kind, i, kind))
        seen.add(key)
        made[i] = item
    return [made[i] for i in range(count)]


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
    fixed = [row["outfit"] for row in look["outfits"]["fixed"]]
    for i, (mesh, with_hair) in enumerate(distinct(
            "outfit", look["outfits"]["count"], fixed, lambda i, a: outfit(look, i, a))):
        put_figure("Outfit%d" % i, mesh)
        outfits.append("character/Outfit%d" % i)
        row = prices["outfits"][i]
        outfit_entries.append(entry("ItemEntry", "Outfit (%d)" % (i + 1), [
            {"type": "OutfitStats", "withHair": with_hair, "price": row["price"],
             "diamond": row["diamond"]}],
            {"color": [255, 255, 255, 255], "sprite": "iconOutfit%d" % i}))
    fixed = [row["hair"] for row in look["hairs"]["starters"]]
    for i, mesh in enumerate(distinct("hair", look["hairs"]["count"], fixed,
                                      lambda i, a: hair(look, i, a))):
        put_figure("Hair%d" % i, mesh)
        hairs.append("character/Hair%d" % i)
    # What shows under a hat that hides the hair: a close cap.
    put_figure("HatHair0", {"parts": table_parts(look["hatHair"], "hair")})
    for i, (mesh, with_hair) in enumerate(distinct("hat", look["hats"]["count"], [0],
                                                   lambda i, a: hat(look, i, a))):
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
