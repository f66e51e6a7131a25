"""Binary glTF 2.0 (.glb) files of the game's figures and static meshes.

A figure is a node tree: the skeleton's bones (named as in the diver prefab, at their rest
places) with the figure's pieces as child nodes. A piece node carries its shape as its mesh (the
mesh's name is the shape the game draws), its size as its scale, its offset and rotation, its
colour as its material, and in "extras" its look slot and variant. What each slot wears is in the
scene's "extras". The meshes hold the unit shapes, so modelling tools show the figure as the game
does.
"""
import json
import math
import struct

FLOAT, UINT16, UINT32 = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


def euler_quat(degrees):
    """[x, y, z, w] of Euler degrees: yaw (y), then pitch (x), then roll (z)."""
    def axis(a, i):
        h = math.radians(a) / 2
        v = [0.0, 0.0, 0.0, math.cos(h)]
        v[i] = math.sin(h)
        return v

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return [aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz]

    q = mul(mul(axis(degrees[1], 1), axis(degrees[0], 0)), axis(degrees[2], 2))
    n = math.sqrt(sum(c * c for c in q))
    return [round(c / n, 7) for c in q]


def _ring(radius, y, segments):
    return [(radius * math.cos(2 * math.pi * k / segments), y,
             -radius * math.sin(2 * math.pi * k / segments)) for k in range(segments)]


def _lathe(profile, segments=16):
    """A solid of revolution around y from (radius, y) points, bottom to top; normals outward."""
    pos, nrm, idx = [], [], []
    for r, y in profile:
        for (x, _, z) in _ring(1.0, 0.0, segments):
            pos.append((r * x, y, r * z))
    for i, (r, y) in enumerate(profile):
        lo = profile[max(i - 1, 0)]
        hi = profile[min(i + 1, len(profile) - 1)]
        dr, dy = hi[0] - lo[0], hi[1] - lo[1]
        ny, nr = -dr, dy
        length = math.hypot(nr, ny) or 1.0
        for (x, _, z) in _ring(1.0, 0.0, segments):
            nrm.append((nr / length * x, ny / length, nr / length * z))
    for i in range(len(profile) - 1):
        for k in range(segments):
            a, b = i * segments + k, i * segments + (k + 1) % segments
            c, d = a + segments, b + segments
            idx += [a, b, d, a, d, c]
    return pos, nrm, idx


def _capped(profile, segments=16):
    """A lathe closed by flat discs where the profile ends off the axis."""
    pos, nrm, idx = _lathe(profile, segments)
    for end, ny in ((profile[0], -1.0), (profile[-1], 1.0)):
        if end[0] <= 0.0:
            continue
        centre = len(pos)
        pos.append((0.0, end[1], 0.0))
        nrm.append((0.0, ny, 0.0))
        ring = [(x, end[1], z) for (x, _, z) in _ring(end[0], 0.0, segments)]
        first = len(pos)
        pos += ring
        nrm += [(0.0, ny, 0.0)] * segments
        for k in range(segments):
            a, b = first + k, first + (k + 1) % segments
            idx += [centre, b, a] if ny < 0 else [centre, a, b]
    return pos, nrm, idx


def _sphere_profile(radius, y0, y1, rings, centre):
    return [(radius * math.sin(t), centre + radius * -math.cos(t))
            for t in (math.pi * (y0 + (y1 - y0) * i / rings) for i in range(rings + 1))]


def _box():
    pos, nrm, idx = [], [], []
    for axis in range(3):
        for sign in (-1.0, 1.0):
            n = [0.0, 0.0, 0.0]
            n[axis] = sign
            u, v = [(axis + 1) % 3, (axis + 2) % 3]
            base = len(pos)
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis], p[u], p[v] = 0.5 * sign, 0.5 * a, 0.5 * b
                pos.append(tuple(p))
                nrm.append(tuple(n))
            idx += [base, base + 1, base + 2, base, base + 2, base + 3] if sign > 0 else \
                [base, base + 2, base + 1, base, base + 3, base + 2]
    return pos, nrm, idx


def unit_shape(name):
    """The game's shape of that name at its default size, or None for a name that is no shape."""
    if name == "box":
        return _box()
    if name == "sphere":
        return _lathe(_sphere_profile(0.5, 0.0, 1.0, 10, 0.0))
    if name == "capsule":
        return _lathe(_sphere_profile(0.5, 0.0, 0.5, 5, -0.5) + _sphere_profile(0.5, 0.5, 1.0, 5, 0.5))
    if name == "cylinder":
        return _capped([(0.5, -1.0), (0.5, 1.0)])
    if name == "cone":
        return _capped([(0.5, -0.5), (0.0, 0.5)])
    return None


class _Builder:
    def __init__(self):
        self.gltf = {"asset": {"version": "2.0", "generator": "tools/character/generate.py"},
                     "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [],
                     "accessors": [], "bufferViews": [], "buffers": []}
        self.bin = bytearray()

    def view(self, data, target):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.gltf["bufferViews"].append({"buffer": 0, "byteOffset": len(self.bin),
                                         "byteLength": len(data), "target": target})
        self.bin += data
        return len(self.gltf["bufferViews"]) - 1

    def vectors(self, vs):
        data = b"".join(struct.pack("<3f", *v) for v in vs)
        # The bounds of what is stored: the float32 values themselves.
        stored = [struct.unpack("<3f", data[i:i + 12]) for i in range(0, len(data), 12)]
        self.gltf["accessors"].append({
            "bufferView": self.view(data, ARRAY_BUFFER), "componentType": FLOAT,
            "count": len(vs), "type": "VEC3",
            "min": [min(v[i] for v in stored) for i in range(3)],
            "max": [max(v[i] for v in stored) for i in range(3)]})
        return len(self.gltf["accessors"]) - 1

    def indices(self, idx):
        kind, fmt = (UINT16, "<H") if max(idx) < 65535 else (UINT32, "<I")
        data = b"".join(struct.pack(fmt, i) for i in idx)
        self.gltf["accessors"].append({"bufferView": self.view(data, ELEMENT_ARRAY_BUFFER),
                                       "componentType": kind, "count": len(idx), "type": "SCALAR"})
        return len(self.gltf["accessors"]) - 1

    def node(self, node, parent=None):
        self.gltf["nodes"].append(node)
        i = len(self.gltf["nodes"]) - 1
        if parent is None:
            self.gltf["scenes"][0]["nodes"].append(i)
        else:
            self.gltf["nodes"][parent].setdefault("children", []).append(i)
        return i

    def glb(self):
        if self.bin:
            self.gltf["buffers"] = [{"byteLength": len(self.bin)}]
        # An empty figure (no hat) has no nodes; glTF keeps no empty lists.
        if not self.gltf["scenes"][0]["nodes"]:
            del self.gltf["scenes"][0]["nodes"]
        for key in ("nodes", "meshes", "accessors", "bufferViews", "buffers", "materials", "skins"):
            if key in self.gltf and not self.gltf[key]:
                del self.gltf[key]
        text = json.dumps(self.gltf, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        binary = bytes(self.bin) + b"\0" * (-len(self.bin) % 4)
        chunks = struct.pack("<II", len(text), 0x4E4F534A) + text
        if binary:
            chunks += struct.pack("<II", len(binary), 0x004E4942) + binary
        return struct.pack("<III", 0x46546C67, 2, 12 + len(chunks)) + chunks


def figure_glb(parts, wearing=None, skeleton=None):
    """parts: dicts with bone (a path, "" for the root), slot, variant, mesh, size, offset,
    rotation (Euler degrees), color (bytes). skeleton: {bone path: (translation, rotation)} of
    every bone the parts may ride on, parents before children."""
    b = _Builder()
    b.gltf["materials"] = []
    bones = {}
    for path, (translation, rotation) in (skeleton or {}).items():
        parent, _, name = path.rpartition("/")
        node = {"name": name}
        if any(translation):
            node["translation"] = list(translation)
        if any(rotation):
            node["rotation"] = euler_quat(rotation)
        bones[path] = b.node(node, bones[parent] if parent else None)
    joints = list(bones.values())
    shapes, materials, meshes = {}, {}, {}
    for p in parts:
        colour = tuple(p.get("color", (255, 255, 255, 255)))
        if colour not in materials:
            m = {"name": "#%02x%02x%02x%02x" % colour, "pbrMetallicRoughness": {
                "baseColorFactor": [c / 255 for c in colour], "metallicFactor": 0.0,
                "roughnessFactor": 1.0}}
            if colour[3] < 255:
                m["alphaMode"] = "BLEND"
            b.gltf["materials"].append(m)
            materials[colour] = len(b.gltf["materials"]) - 1
        shape = p["mesh"]
        if shape not in shapes:
            geometry = unit_shape(shape)
            if geometry is None:
                raise ValueError("no unit shape \"%s\"" % shape)
            pos, nrm, idx = geometry
            shapes[shape] = {"POSITION": b.vectors(pos), "NORMAL": b.vectors(nrm)}, b.indices(idx)
        key = (shape, materials[colour])
        if key not in meshes:
            attributes, indices = shapes[shape]
            b.gltf["meshes"].append({"name": shape, "primitives": [
                {"attributes": attributes, "indices": indices, "material": materials[colour]}]})
            meshes[key] = len(b.gltf["meshes"]) - 1
        node = {"name": p["slot"] + ("/" + p["variant"] if p.get("variant") else ""),
                "mesh": meshes[key], "scale": list(p["size"])}
        if any(p.get("offset", ())):
            node["translation"] = list(p["offset"])
        if p.get("rotation") and any(p["rotation"]):
            node["rotation"] = euler_quat(p["rotation"])
        extras = {"slot": p["slot"]}
        if p.get("variant"):
            extras["variant"] = p["variant"]
        node["extras"] = extras
        if p["bone"] and p["bone"] not in bones:
            raise ValueError("no bone \"%s\" in the skeleton" % p["bone"])
        b.node(node, bones[p["bone"]] if p["bone"] else None)
    if joints:
        b.gltf["skins"] = [{"name": "Skeleton", "joints": joints, "skeleton": joints[0]}]
    if wearing:
        b.gltf["scenes"][0]["extras"] = {"wearing": dict(wearing)}
    return b.glb()


def mesh_glb(name, vertices, triangles):
    """A static triangle mesh, its vertices stored as the float32 values they parse to."""
    b = _Builder()
    flat = [i for t in triangles for i in t]
    b.gltf["meshes"].append({"name": name, "primitives": [
        {"attributes": {"POSITION": b.vectors(vertices)}, "indices": b.indices(flat)}]})
    b.node({"name": name, "mesh": 0})
    return b.glb()
